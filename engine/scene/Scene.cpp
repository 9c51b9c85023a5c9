/*
 * Builds a scene, which owns its root objects through unique_ptr, and copies out raw pointers to
 * them that go stale once a root is destroyed.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"

namespace engine {

Scene::Scene(World& world, std::string name, int handle)
    : m_World(&world), m_Name(std::move(name)), m_Handle(handle) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(m_Roots.size());
    for (const auto& root : m_Roots) {
        roots.push_back(root.get());
    }
    return roots;
}

}  // namespace engine
