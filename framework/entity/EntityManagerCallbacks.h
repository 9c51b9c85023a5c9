#pragma once

#include "framework/core/UserData.h"

#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace framework {

class EntityGroup;
class EntityLogic;

/// A show that completed: the entity has had OnShow.
struct ShowEntitySuccessInfo {
    EntityLogic* entity = nullptr;  ///< valid during the call; keep the id, not the pointer
    int entityId = 0;
    std::type_index logicType = typeid(void);
    std::string assetName;
    std::string groupName;
    float durationSeconds = 0.0f;  ///< from ShowEntity to the end of OnShow
    UserData userData;
};

/// A show that did not happen; nothing of it is left in the manager or the world.
struct ShowEntityFailureInfo {
    int entityId = 0;
    std::type_index logicType = typeid(void);
    std::string assetName;
    std::string groupName;
    std::string errorMessage;  ///< names the entity, the asset and the reason (file, field path, ...)
    UserData userData;
};

/// A shown entity that has been hidden (after its OnHide); not reported for the manager's own shutdown.
struct HideEntityCompleteInfo {
    int entityId = 0;
    std::string assetName;
    EntityGroup* group = nullptr;
    UserData userData;
};

/// What the EntityManager calls to report on shows and hides, inside its Update (shows) or the hide
/// call; any may be empty.
struct EntityManagerCallbacks {
    std::function<void(const ShowEntitySuccessInfo&)> showSuccess;
    std::function<void(const ShowEntityFailureInfo&)> showFailure;
    std::function<void(const HideEntityCompleteInfo&)> hideComplete;
};

}  // namespace framework
