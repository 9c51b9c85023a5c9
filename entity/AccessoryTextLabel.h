#pragma once

#include <string>

namespace tervane {

/// The 3D text an accessory text writes to, implemented by the text component on its root object.
class AccessoryTextLabel {
public:
    virtual ~AccessoryTextLabel() = default;

    virtual void SetText(const std::string& text) = 0;
};

}  // namespace tervane
