/*
 * Turns each ad report into a flat record of two fields and leaves the time stamp, writing and
 * write failures to JsonLinesFile.
 */
#include "sdk/JsonLinesAdsIncome.h"

namespace tervane {

void JsonLinesAdsIncome::AdsShow(const std::string& firmId, const std::string& placementId) {
    m_File.Append("AdsShow", {{"firm", firmId}, {"placement", placementId}});
}

void JsonLinesAdsIncome::AdsClick(const std::string& firmId, const std::string& placementId) {
    m_File.Append("AdsClick", {{"firm", firmId}, {"placement", placementId}});
}

}  // namespace tervane
