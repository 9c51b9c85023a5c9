#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Transform;
}

namespace tervane {

class Entity;

/// The one attach rule of every accessory: hang the entity on its owner at the first descendant
/// bearing the point's name, and sit exactly on that point once attached.
class AccessoryAttach {
public:
    AccessoryAttach() = delete;

    /// The path below the owner of its first descendant named `pointName`; empty (the owner's root)
    /// when none bears it or it is the owner's own name.
    static std::string PointPath(engine::Transform* owner, const std::string& pointName);
    /// Asks the entity manager to attach `accessory` under entity `ownerId` at `pointName`; nothing
    /// when the owner is not shown.
    static void Attach(Entity& accessory, int32_t ownerId, const std::string& pointName);
    /// Local position zero, rotation identity, scale one.
    static void SitOnPoint(engine::Transform* transform);
};

}  // namespace tervane
