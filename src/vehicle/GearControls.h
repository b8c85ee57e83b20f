// The level's gear controls over the vehicle controller.
//
// GearSettingRD marks the semi-automatic reverse/drive selector: while it is
// shown the player's car takes drive or reverse from it (the car's
// semi-automatic flag), switched on half a second after it appears.
// GearboxController animates the gear display from the controller's gear label
// and hides the manual gear panel while the gearbox shifts by itself.
// ChangeReverseForwardGear flips the two-position forward/reverse bar.
#pragma once

#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

class GearSettingRD : public platform::Behaviour {
public:
    CARPARK_REFLECT(GearSettingRD);

    static constexpr float kDelay = 0.5f;

    void OnEnable() override;
    void OnDisable() override;
    void SemiAutoOn();
};

class GearboxController : public platform::Behaviour {
public:
    CARPARK_REFLECT(GearboxController);

    platform::Ref<platform::Animator> animatorController;
    platform::Ref<platform::Text> gearLabel;
    std::string oldNum;
    bool lastCheck = false;
    platform::Ref<platform::CanvasGroup> canvasGroup;

    void Start() override;
    void Update() override;
};

class ChangeReverseForwardGear : public platform::Behaviour {
public:
    CARPARK_REFLECT(ChangeReverseForwardGear);

    platform::Ref<platform::Scrollbar> gearChangeScrol;

    void ChangeGear();
};
