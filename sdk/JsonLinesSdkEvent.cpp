#include "sdk/JsonLinesSdkEvent.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <chrono>
#include <fstream>

namespace tervane {

void JsonLinesSdkEvent::MissionBegin(const std::string& str) {
    Write("MissionBegin", str, {}, nullptr);
}

void JsonLinesSdkEvent::MissionCompleted(const std::string& str) {
    Write("MissionCompleted", str, {}, nullptr);
}

void JsonLinesSdkEvent::MissionFailed(const std::string& str0, const std::string& str1) {
    Write("MissionFailed", str0, str1, nullptr);
}

void JsonLinesSdkEvent::MissionCustom(const std::string& str0,
                                      const std::map<std::string, std::string>& parameters) {
    Write("MissionCustom", str0, {}, &parameters);
}

void JsonLinesSdkEvent::Write(const std::string& event, const std::string& mission, const std::string& reason,
                              const std::map<std::string, std::string>* parameters) {
    nlohmann::json line;
    line["time"] = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
    line["event"] = event;
    line["mission"] = mission;
    if (event == "MissionFailed") {
        line["reason"] = reason;
    }
    if (parameters != nullptr) {
        line["parameters"] = *parameters;
    }
    std::ofstream out(m_File, std::ios::app);
    out << line.dump() << '\n';
    out.flush();
    // Analytics never stop the game: a file that cannot be written is reported once.
    if (!out && !m_Failed) {
        m_Failed = true;
        spdlog::warn("Analytics: cannot append to '{}'", m_File.string());
    }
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
    spdlog::info("Analytics: mission {} with {} parameters", str0, parameters.size());
}

}  // namespace tervane
