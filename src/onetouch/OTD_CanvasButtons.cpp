/*
 * Passes the button's type as a plain number to OTD_GameController::ButtonClicked, which switches
 * on it; without a controller the click does nothing.
 */
#include "onetouch/OTD_CanvasButtons.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

void OTD_CanvasButtons::ClickButton() {
    if (OTD_GameController* gc = gameController.get()) gc->ButtonClicked(static_cast<int>(thisButtonType));
}

void OTD_CanvasButtons::Reset() {
    // Fills the reference ahead of play, since ClickButton does not search for it.
    gameController = platform::GameObject::FindObjectOfType<OTD_GameController>(true);
}

void OTD_CanvasButtons::Reflect(platform::ComponentBuilder<OTD_CanvasButtons>& r) {
    platform::EnumNames<OTD_GameController::ButtonType>("menu restart nextLevel pause resume");
    r.FIELD(thisButtonType);
    r.FIELD(gameController);
    r.METHOD(ClickButton);
    r.METHOD(Reset);
}
