#pragma once

#include "framework/component/GameFrameworkComponent.h"
#include "sdk/ISdkAdsIncome.h"
#include "sdk/ISdkEvent.h"

#include <map>
#include <string>
#include <vector>

namespace tervane {

/// The analytics fan-out: every mission report goes to every sink found below this component's
/// object when it was initialised; ad-revenue reports go to the one ad-income sink attached.
class SDKComponent final : public framework::GameFrameworkComponent {
public:
    /// Collects the sinks on this object and its active descendants, depth-first (launch, once).
    void Initialize();

    /// Attaches the ad-revenue sink (which must outlive this component); null detaches it.
    void SetAdsIncome(ISdkAdsIncome* adsIncome) { m_SdkAdsIncome = adsIncome; }

    void MissionBegin(const std::string& str);
    void MissionCompleted(const std::string& str);
    void MissionFailed(const std::string& str0, const std::string& str1);
    void MissionCustom(const std::string& str0, const std::map<std::string, std::string>& parameters);

    /// An ad was shown: forwarded to the ad-income sink, if one is attached.
    void AdsShow(const std::string& firmId, const std::string& placementId);
    /// An ad was touched: forwarded to the ad-income sink, if one is attached.
    void AdsClick(const std::string& firmId, const std::string& placementId);

    const std::vector<ISdkEvent*>& Sinks() const { return m_SdkEvents; }

private:
    std::vector<ISdkEvent*> m_SdkEvents;
    ISdkAdsIncome* m_SdkAdsIncome = nullptr;
    bool m_Initialized = false;
};

}  // namespace tervane
