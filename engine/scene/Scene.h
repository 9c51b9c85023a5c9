#pragma once

#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

/// A named set of root objects that is loaded and unloaded as a whole. Owned by the World, which
/// creates scenes with World::CreateScene and ends them with World::UnloadScene.
class Scene final : public Object {
public:
    ~Scene() override;

    /// The name given at creation.
    const std::string& GetName() const { return m_Name; }

    /// A number unique among the scenes of one world for its whole life; the persistent scene has 0.
    int GetHandle() const { return m_Handle; }

    /// True until the scene starts unloading.
    bool IsLoaded() const { return !m_Unloading; }

    /// True for the world's one scene that is never unloaded.
    bool IsPersistent() const { return m_Handle == 0; }

    /// The world that owns the scene.
    World* GetWorld() const { return m_World; }

    /// Number of root objects.
    int GetRootCount() const { return static_cast<int>(m_Roots.size()); }

    /// The root objects, in order.
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class GameObject;
    friend class Transform;
    friend class World;

    Scene(World& world, std::string name, int handle);

    World* m_World;
    std::string m_Name;
    int m_Handle;
    bool m_Unloading = false;
    std::vector<std::unique_ptr<GameObject>> m_Roots;
};

}  // namespace engine
