#pragma once

#include "engine/scene/Behaviour.h"

namespace engine::ui {

/// Clips the graphics on its object and below to the screen bounds of its rect, for drawing and for
/// pointer hits alike. Masks nest by intersection; a canvas that overrides sorting starts unclipped.
class RectMask final : public Behaviour {
public:
    ~RectMask() override;
};

}  // namespace engine::ui
