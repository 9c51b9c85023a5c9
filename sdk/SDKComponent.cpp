/*
 * Passes each report on synchronously, in the order the sinks were collected. Initialize has to
 * run first: until then the sink list is empty and mission reports are dropped. The sinks are held
 * as plain pointers and not owned, so they must stay alive as long as reports are sent.
 */
#include "sdk/SDKComponent.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace tervane {

void SDKComponent::Initialize() {
    if (m_Initialized) {
        return;
    }
    m_Initialized = true;
    // The list is taken once, so a sink added or activated later gets no reports.
    for (engine::Component* component : GetGameObject()->GetComponentsInChildren<engine::Component>(false)) {
        // ISdkEvent is not a Component base, so the sink is found by a run-time cross-cast.
        if (auto* sink = dynamic_cast<ISdkEvent*>(component)) {
            m_SdkEvents.push_back(sink);
        }
    }
}

void SDKComponent::MissionBegin(const std::string& str) {
    for (ISdkEvent* sink : m_SdkEvents) {
        sink->MissionBegin(str);
    }
}

void SDKComponent::MissionCompleted(const std::string& str) {
    for (ISdkEvent* sink : m_SdkEvents) {
        sink->MissionCompleted(str);
    }
}

void SDKComponent::MissionFailed(const std::string& str0, const std::string& str1) {
    for (ISdkEvent* sink : m_SdkEvents) {
        sink->MissionFailed(str0, str1);
    }
}

void SDKComponent::MissionCustom(const std::string& str0,
                                 const std::map<std::string, std::string>& parameters) {
    for (ISdkEvent* sink : m_SdkEvents) {
        sink->MissionCustom(str0, parameters);
    }
}

void SDKComponent::AdsShow(const std::string& firmId, const std::string& placementId) {
    if (m_SdkAdsIncome != nullptr) {
        m_SdkAdsIncome->AdsShow(firmId, placementId);
    }
}

void SDKComponent::AdsClick(const std::string& firmId, const std::string& placementId) {
    if (m_SdkAdsIncome != nullptr) {
        m_SdkAdsIncome->AdsClick(firmId, placementId);
    }
}

}  // namespace tervane
