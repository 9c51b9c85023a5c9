/*
 * Forwards run and be-hit requests to the CharacterFeed on the same object, looked up afresh for
 * each request rather than cached.
 */
#include "enemy/EnemyFeed.h"

#include "engine/scene/GameObject.h"
#include "player/CharacterFeed.h"

namespace tervane {

CharacterFeed* EnemyFeed::Feed() const {
    return GetGameObject()->GetComponent<CharacterFeed>();
}

void EnemyFeed::PlayRun() {
    if (auto* feed = Feed()) {
        feed->PlayRun();
    }
}

void EnemyFeed::PlayBeHit() {
    if (auto* feed = Feed()) {
        feed->PlayBeHit();
    }
}

}  // namespace tervane
