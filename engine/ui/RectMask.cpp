/*
 * Holds the out-of-line destructor; the class adds no state of its own to Behaviour.
 */
#include "engine/ui/RectMask.h"

namespace engine::ui {

RectMask::~RectMask() = default;

}  // namespace engine::ui
