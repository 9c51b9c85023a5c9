#pragma once

#include "ui/UGuiForm.h"

namespace tervane {

/// A form with only the base behaviour (fade in, fade out, depth): the settings form and the test
/// banner strip.
class PlainForm final : public UGuiForm {};

}  // namespace tervane
