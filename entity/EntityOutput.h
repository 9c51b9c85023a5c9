#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "entity/EntityOutputType.h"

#include <cstdint>

namespace tervane {

/// A marker on a collider object so that triggers can tell what touched them: the transform of
/// the object the collider belongs to, the kind of thing it is, and a number set on the asset.
class EntityOutput final : public engine::Component {
public:
    EntityOutput() = default;
    EntityOutput(engine::Transform* owner, EntityOutputType outputType, int32_t id)
        : m_Owner(owner), m_OutputType(outputType), m_Id(id) {}

    engine::Transform* Owner() const { return m_Owner.Get(); }
    EntityOutputType OutputType() const { return m_OutputType; }
    int32_t Id() const { return m_Id; }

    void SetOwner(engine::Transform* owner) { m_Owner = owner; }
    void SetOutputType(EntityOutputType outputType) { m_OutputType = outputType; }
    void SetId(int32_t id) { m_Id = id; }

private:
    engine::Handle<engine::Transform> m_Owner;
    EntityOutputType m_OutputType = EntityOutputType::Null;
    int32_t m_Id = 0;
};

}  // namespace tervane
