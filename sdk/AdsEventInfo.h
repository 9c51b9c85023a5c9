#pragma once

#include <cstdint>
#include <string>

namespace tervane {

/// What an ad request carries for the provider's own reports: the level it was asked on and the
/// item it pays for, when the caller knows them.
struct AdsEventInfo {
    int32_t m_Level = 0;
    std::string m_Item;
};

}  // namespace tervane
