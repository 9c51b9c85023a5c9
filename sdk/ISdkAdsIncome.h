#pragma once

#include <string>

namespace tervane {

/// The ad-revenue sink: one report per ad shown and per ad touched.
class ISdkAdsIncome {
public:
    virtual ~ISdkAdsIncome() = default;
    /// An ad of `firmId`'s network was shown for `placementId`.
    virtual void AdsShow(const std::string& firmId, const std::string& placementId) = 0;
    /// An ad of `firmId`'s network was touched for `placementId`.
    virtual void AdsClick(const std::string& firmId, const std::string& placementId) = 0;
};

}  // namespace tervane
