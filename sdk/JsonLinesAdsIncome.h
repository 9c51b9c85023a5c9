#pragma once

#include "engine/scene/Component.h"
#include "sdk/ISdkAdsIncome.h"
#include "sdk/JsonLinesFile.h"

#include <filesystem>
#include <string>

namespace tervane {

/// The ad-revenue sink: appends one JSON object per ad shown or touched ("AdsShow", "AdsClick", with
/// the network and the placement) to the analytics file.
class JsonLinesAdsIncome final : public engine::Component, public ISdkAdsIncome {
public:
    explicit JsonLinesAdsIncome(std::filesystem::path file) : m_File(std::move(file)) {}

    void AdsShow(const std::string& firmId, const std::string& placementId) override;
    void AdsClick(const std::string& firmId, const std::string& placementId) override;

private:
    JsonLinesFile m_File;
};

}  // namespace tervane
