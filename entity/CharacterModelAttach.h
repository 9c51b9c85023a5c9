#pragma once

#include <cstdint>
#include <string>

namespace tervane {

class Entity;

/// The attach step the model entities share: find the owner, the path of its named descendant,
/// and attach there (at the owner's root when there is no such descendant).
class CharacterModelAttach {
public:
    CharacterModelAttach() = delete;
    static void AttachToOwner(Entity* model, int32_t ownerId, const std::string& attachPoint);
};

}  // namespace tervane
