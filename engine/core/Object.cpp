/*
 * Gives each object a shared token, nulled on destruction so handles expire.
 */
#include "engine/core/Object.h"

namespace engine {

Object::Object() : m_Control(std::make_shared<Control>(Control{this})) {}

Object::~Object() { m_Control->object = nullptr; }

}  // namespace engine
