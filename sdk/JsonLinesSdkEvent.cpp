/*
 * Gives mission reports two forms: JSON records appended through JsonLinesFile, and plain log
 * lines. Neither sink keeps state between reports, checks their order or pairs a begin with an
 * end, so whatever the caller sends is recorded as it comes.
 */
#include "sdk/JsonLinesSdkEvent.h"

#include <spdlog/spdlog.h>

namespace tervane {

void JsonLinesSdkEvent::MissionBegin(const std::string& str) {
    m_File.Append("MissionBegin", {{"mission", str}});
}

void JsonLinesSdkEvent::MissionCompleted(const std::string& str) {
    m_File.Append("MissionCompleted", {{"mission", str}});
}

void JsonLinesSdkEvent::MissionFailed(const std::string& str0, const std::string& str1) {
    m_File.Append("MissionFailed", {{"mission", str0}, {"reason", str1}});
}

void JsonLinesSdkEvent::MissionCustom(const std::string& str0,
                                      const std::map<std::string, std::string>& parameters) {
    // The map stays nested under its own key, so a parameter named "time" or "mission" cannot
    // overwrite the record's own field.
    m_File.Append("MissionCustom", {{"mission", str0}, {"parameters", parameters}});
}

void LogSdkEvent::MissionBegin(const std::string& str) {
    spdlog::info("Analytics: mission begin {}", str);
}

void LogSdkEvent::MissionCompleted(const std::string& str) {
    spdlog::info("Analytics: mission completed {}", str);
}

void LogSdkEvent::MissionFailed(const std::string& str0, const std::string& str1) {
    spdlog::info("Analytics: mission failed {} ({})", str0, str1);
}

void LogSdkEvent::MissionCustom(const std::string& str0,
                                const std::map<std::string, std::string>& parameters) {
    // Only the number of parameters is logged; their names and values are left out.
    spdlog::info("Analytics: mission {} with {} parameters", str0, parameters.size());
}

}  // namespace tervane
