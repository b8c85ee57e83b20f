// The car transporter's deck buttons: each opens or closes one deck by firing
// the truck animator's trigger of that name, and while a deck is open only
// its close button is offered.
#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class CarTransporterController : public platform::Behaviour {
public:
    CARPARK_REFLECT(CarTransporterController);
    // The names are also the animator's trigger names.
    enum class TransporterState { OpenTop = 0, CloseTop = 1, OpenBottom = 2, CloseBottom = 3 };

    platform::Ref<platform::Animator> animatorController;
    platform::Ref<platform::GameObject> OpenTopButton;
    platform::Ref<platform::GameObject> CloseTopButton;
    platform::Ref<platform::GameObject> OpenBottomButton;
    platform::Ref<platform::GameObject> CloseBottomButton;
    platform::Ref<platform::GameObject> controllerCanvas;
    TransporterState currentTransporterState = TransporterState::CloseTop;

    void Inititate();
    void TopButton(bool open);
    void BottomButton(bool open);
    void ChangeState(TransporterState state);
    // The same from a scene event, by the state's number.
    void ChangeStateTo(int state);

    static const char* TriggerName(TransporterState state);
};
