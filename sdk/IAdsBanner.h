#pragma once

namespace tervane {

/// A banner provider: one strip along the bottom of the screen.
class IAdsBanner {
public:
    virtual ~IAdsBanner() = default;
    /// Shows the banner (the first time, a moment after launch).
    virtual void M_FirstShowBanner() = 0;
    /// Takes the banner down.
    virtual void M_DestroyBanner() = 0;
};

}  // namespace tervane
