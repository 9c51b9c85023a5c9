/*
 * Reads the pool and its root through engine handles, so instances destroyed while pooled are not
 * counted and a destroyed root gives null.
 */
#include "framework/entity/EntityGroup.h"

#include "engine/scene/GameObject.h"
#include "framework/entity/EntityLogic.h"

namespace framework {

int EntityGroup::GetPooledInstanceCount() const {
    int count = 0;
    for (const PooledInstance& instance : m_Pool) {
        count += instance.logic ? 1 : 0;
    }
    return count;
}

engine::Transform* EntityGroup::GetInstanceRoot() const {
    engine::GameObject* root = m_Root.Get();
    return root ? root->GetTransform() : nullptr;
}

}  // namespace framework
