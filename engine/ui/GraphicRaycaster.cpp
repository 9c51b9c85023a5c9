/*
 * Holds the out-of-line destructor; the class adds no state of its own to Behaviour.
 */
#include "engine/ui/GraphicRaycaster.h"

namespace engine::ui {

GraphicRaycaster::~GraphicRaycaster() = default;

}  // namespace engine::ui
