/*
 * Registers the nine one-touch component types with the platform's reflection in a single call.
 */
#include "onetouch/Register.h"

#include "onetouch/OTD_CanvasButtons.h"
#include "onetouch/OTD_ChangeGearStart.h"
#include "onetouch/OTD_CollidedWithThis.h"
#include "onetouch/OTD_CollisionControl.h"
#include "onetouch/OTD_GameController.h"
#include "onetouch/OTD_Level.h"
#include "onetouch/OTD_LevelController.h"
#include "onetouch/OTD_ParkingFinalDestination.h"
#include "onetouch/OTD_SteeringWheel.h"
#include "platform/core/Reflection.h"

// isOTM2X and isOTMSkip are RewardFlags, reset by the services' hook.
void RegisterOneTouchTypes() {
    // A new one-touch component has to be added to this list, and its header to the includes
    // above, since the list names each type as a template argument.
    platform::RegisterTypes<OTD_Level, OTD_LevelController, OTD_GameController, OTD_CanvasButtons,
                            OTD_SteeringWheel, OTD_ChangeGearStart, OTD_CollidedWithThis, OTD_CollisionControl,
                            OTD_ParkingFinalDestination>();
}
