#pragma once

#include "framework/component/GameFrameworkComponent.h"
#include "sdk/ISdkEvent.h"

#include <map>
#include <string>
#include <vector>

namespace tervane {

/// The analytics fan-out: every mission report goes to every sink found below this component's
/// object when it was initialised.
class SDKComponent final : public framework::GameFrameworkComponent {
public:
    /// Collects the sinks on this object and its active descendants, depth-first (launch, once).
    void Initialize();

    void MissionBegin(const std::string& str);
    void MissionCompleted(const std::string& str);
    void MissionFailed(const std::string& str0, const std::string& str1);
    void MissionCustom(const std::string& str0, const std::map<std::string, std::string>& parameters);

    const std::vector<ISdkEvent*>& Sinks() const { return m_SdkEvents; }

private:
    std::vector<ISdkEvent*> m_SdkEvents;
    bool m_Initialized = false;
};

}  // namespace tervane
