// A panel button of the one-touch level: its click hands its button number
// to the controller.
#pragma once

#include "onetouch/OTD_GameController.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class OTD_CanvasButtons : public platform::Behaviour {
public:
    CARPARK_REFLECT(OTD_CanvasButtons);
    OTD_GameController::ButtonType thisButtonType = OTD_GameController::ButtonType::menu;
    platform::Ref<OTD_GameController> gameController;

    void ClickButton();
    // The editing aid: the scene's controller.
    void Reset();
};
