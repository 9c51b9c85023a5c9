#pragma once

#include "engine/scene/Component.h"
#include "sdk/ISdkEvent.h"
#include "sdk/JsonLinesFile.h"

#include <filesystem>
#include <map>
#include <string>

namespace tervane {

/// An analytics sink that appends one JSON object per report to a file ("analytics.jsonl" in the
/// data directory): the time, the event, the mission and its reason or parameters.
class JsonLinesSdkEvent final : public engine::Component, public ISdkEvent {
public:
    explicit JsonLinesSdkEvent(std::filesystem::path file) : m_File(std::move(file)) {}

    void MissionBegin(const std::string& str) override;
    void MissionCompleted(const std::string& str) override;
    void MissionFailed(const std::string& str0, const std::string& str1) override;
    void MissionCustom(const std::string& str0,
                       const std::map<std::string, std::string>& parameters) override;

    const std::filesystem::path& File() const { return m_File.Path(); }

private:
    JsonLinesFile m_File;
};

/// An analytics sink that writes every report to the log.
class LogSdkEvent final : public engine::Component, public ISdkEvent {
public:
    void MissionBegin(const std::string& str) override;
    void MissionCompleted(const std::string& str) override;
    void MissionFailed(const std::string& str0, const std::string& str1) override;
    void MissionCustom(const std::string& str0,
                       const std::map<std::string, std::string>& parameters) override;
};

}  // namespace tervane
