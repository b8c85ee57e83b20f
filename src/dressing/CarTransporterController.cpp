/*
 * Fires animator triggers and shows the buttons that fit the state just asked for. The button
 * handlers and the integer entry point all end in ChangeState, which does both. Through the
 * buttons only one part opens at a time: opening it hides both open buttons and leaves its own
 * close button, and closing brings both open buttons back.
 */
#include "dressing/CarTransporterController.h"

#include "platform/core/Reflection.h"

using State = CarTransporterController::TransporterState;

namespace {

void Set(const platform::Ref<platform::GameObject>& button, bool shown) {
    if (button) button->SetActive(shown);
}

}  // namespace

// These must match the animator's trigger names exactly.
const char* CarTransporterController::TriggerName(State state) {
    switch (state) {
        case State::OpenTop: return "OpenTop";
        case State::CloseTop: return "CloseTop";
        case State::OpenBottom: return "OpenBottom";
        case State::CloseBottom: return "CloseBottom";
    }
    return "";
}

void CarTransporterController::Inititate() {
    if (controllerCanvas) controllerCanvas->SetActive(true);
    Set(OpenTopButton, true);
    Set(OpenBottomButton, true);
    Set(CloseTopButton, false);
    Set(CloseBottomButton, false);
}

void CarTransporterController::TopButton(bool open) { ChangeState(open ? State::OpenTop : State::CloseTop); }

void CarTransporterController::BottomButton(bool open) {
    ChangeState(open ? State::OpenBottom : State::CloseBottom);
}

void CarTransporterController::ChangeStateTo(int state) {
    // Other numbers are ignored, since the cast would give a state without a trigger name.
    if (state < 0 || state > 3) return;
    ChangeState(static_cast<State>(state));
}

void CarTransporterController::ChangeState(State state) {
    // The buttons change at once, without waiting for the animation.
    if (animatorController) animatorController->SetTrigger(TriggerName(state));
    const bool closed = state == State::CloseTop || state == State::CloseBottom;
    Set(OpenTopButton, closed);
    Set(OpenBottomButton, closed);
    Set(CloseTopButton, state == State::OpenTop);
    Set(CloseBottomButton, state == State::OpenBottom);
}

void CarTransporterController::Reflect(platform::ComponentBuilder<CarTransporterController>& r) {
    platform::EnumNames<State>("OpenTop CloseTop OpenBottom CloseBottom");
    r.FIELD(animatorController);
    r.FIELD(OpenTopButton);
    r.FIELD(CloseTopButton);
    r.FIELD(OpenBottomButton);
    r.FIELD(CloseBottomButton);
    r.FIELD(controllerCanvas);
    r.FIELD(currentTransporterState);
    r.METHOD(Inititate);
    r.METHOD(TopButton);
    r.METHOD(BottomButton);
    r.METHOD(ChangeStateTo);
}
