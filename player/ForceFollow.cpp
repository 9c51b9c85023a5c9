/*
 * Trails a followed transform on physics steps, easing the position but copying the rotation
 * outright. Nothing moves until both Init and Start have run, or once the followed transform is
 * gone.
 */
#include "player/ForceFollow.h"

#include "engine/scene/Transform.h"

namespace tervane {

void ForceFollow::Init(engine::Transform* follow, const glm::vec3& offset, const glm::quat& rotate) {
    followTrans = follow;
    followOffset = offset;
    followRotate = rotate;
}

void ForceFollow::Start() {
    cachedTrans = GetTransform();
}

void ForceFollow::FixedUpdate() {
    auto* follow = followTrans.Get();
    if (follow == nullptr || cachedTrans == nullptr) {
        return;
    }
    const glm::vec3 target = follow->GetPosition() + follow->TransformVector(followOffset);
    const glm::vec3 position = cachedTrans->GetPosition();
    // A gap of 10 shrinks to 7, then 4.9, if the target rests.
    cachedTrans->SetPosition(position + (target - position) * FollowFactor);
    cachedTrans->SetRotation(follow->GetRotation() * followRotate);
}

}  // namespace tervane
