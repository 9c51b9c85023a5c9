#pragma once

#include <map>
#include <string>

namespace tervane {

/// An analytics sink: receives every mission report of the game.
class ISdkEvent {
public:
    virtual ~ISdkEvent() = default;
    virtual void MissionBegin(const std::string& str) = 0;
    virtual void MissionCompleted(const std::string& str) = 0;
    virtual void MissionFailed(const std::string& str0, const std::string& str1) = 0;
    virtual void MissionCustom(const std::string& str0, const std::map<std::string, std::string>& parameters) = 0;
};

}  // namespace tervane
