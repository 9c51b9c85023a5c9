/*
 * Obtains both event objects from the event component, so the registry must be filled before
 * either Create is called.
 */
#include "flow/GameStartEventArgs.h"

#include "flow/GameEntry.h"
#include "framework/component/ServiceComponents.h"

namespace tervane {

GameStartEventArgs* GameStartEventArgs::Create() {
    return GameEntry::Event()->Acquire<GameStartEventArgs>();
}

GameEndEventArgs* GameEndEventArgs::Create() {
    return GameEntry::Event()->Acquire<GameEndEventArgs>();
}

}  // namespace tervane
