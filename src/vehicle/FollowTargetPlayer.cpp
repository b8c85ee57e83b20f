/*
 * FindPlayer replaces target after the delay, even one set in the scene. While target is empty the
 * follower stays put. Only the position is copied, so it does not turn with the car.
 */
#include "vehicle/FollowTargetPlayer.h"

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

namespace {
constexpr float kFindDelay = 1.0f;  // the level has placed the car by then
}  // namespace

void FollowTargetPlayer::Start() {
    Invoke(&FollowTargetPlayer::FindPlayer, kFindDelay);
}

void FollowTargetPlayer::FindPlayer() {
    target = platform::Ref<platform::GameObject>(platform::GameObject::FindWithTag("Player"));
}

void FollowTargetPlayer::LateUpdate() {
    if (target) transform()->SetPosition(target->transform()->position() + offset);
}

void FollowTargetPlayer::Reflect(platform::ComponentBuilder<FollowTargetPlayer>& r) {
    r.FIELD(target);
    r.FIELD(offset);
    r.METHOD(FindPlayer);
}
