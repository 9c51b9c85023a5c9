#pragma once

#include "ui/UGuiForm.h"

namespace tervane {

/// A form with only the base behaviour (fade in, fade out, depth): the tutorial hint, and the
/// forms whose own logic is still to come.
class PlainForm final : public UGuiForm {};

}  // namespace tervane
