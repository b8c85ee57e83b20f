/*
 * Compares the yaw of the player's object with that of the parking spot, and counts health down
 * from 3 with a panel animation. The player is looked up by tag one second after Start, and the
 * direction check depends on that reference. ReducePlayerHealth starts the animation and schedules
 * StopAnim to end it.
 */
#include "level/ParkingDirectionChecker.h"

#include <cmath>
#include <string>

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenAnimation.h"

void ParkingDirectionChecker::Start() {
    counter = 3;
    Invoke(&ParkingDirectionChecker::FindPlayer, 1.0f);
}

void ParkingDirectionChecker::FindPlayer() {
    _playerRef = platform::GameObject::FindWithTag("Player");
}

bool ParkingDirectionChecker::IsParkingCorrect() {
    // Until both objects are known the direction counts as correct and the prompt stays as it was.
    if (!_playerRef || !_finalParking) return true;
    float d = std::fabs(_playerRef->transform()->eulerAngles().y - _finalParking->transform()->eulerAngles().y);
    // The raw difference can pass through 0: yaws of 350 and 10 give 340, which is really 20
    // degrees apart and correct. Exactly 90 or 270 is wrong.
    bool wrong = d >= 90.0f && d <= 270.0f;
    if (WrongDirection) WrongDirection->SetActive(wrong);
    return !wrong;
}

void ParkingDirectionChecker::PromptMsgOff() {
    if (WrongDirection) WrongDirection->SetActive(false);
}

void ParkingDirectionChecker::ReducePlayerHealth() {
    counter -= 1;
    if (HealthPanel)
        if (auto* anim = HealthPanel->GetComponent<platform::TweenAnimation>()) anim->DORestart();
    // The first loss takes the counter from 3 to 2 and shows "2/3".
    if (HealthText) HealthText->text = std::to_string(counter) + "/3";
    Invoke(&ParkingDirectionChecker::StopAnim, 3.0f);
}

void ParkingDirectionChecker::StopAnim() {
    if (!HealthPanel) return;
    if (auto* anim = HealthPanel->GetComponent<platform::TweenAnimation>()) {
        anim->DORewind();
        anim->DOPause();
    }
}

void ParkingDirectionChecker::Reflect(platform::ComponentBuilder<ParkingDirectionChecker>& r) {
    r.FIELD(_finalParking);
    r.FIELD(_playerRef);
    r.FIELD(WrongDirection);
    r.FIELD(HealthPanel);
    r.FIELD(HealthText);
    r.METHOD(PromptMsgOff);
    r.METHOD(ReducePlayerHealth);
    r.METHOD(StopAnim);
    r.METHOD(FindPlayer);
}
