/*
 * Registers the trigger, hint, gate and tutorial component types in a single call, which
 * RegisterLevelTypes makes after the taxi types and before those of the device tier. Unlike the
 * parking registration it adds no reset hook, so a static added to one of these types would need
 * its own reset.
 */
#include "level/RegisterTriggers.h"

#include "level/AICarParked.h"
#include "level/AutoLevelClr.h"
#include "level/BarrierCollider.h"
#include "level/BrakeCollider.h"
#include "level/CannotParkHere.h"
#include "level/CarBlueprint.h"
#include "level/GateCollider.h"
#include "level/LevelClearCollider.h"
#include "level/NextLevelLoader.h"
#include "level/ParkingGate.h"
#include "level/ParkingSensor.h"
#include "level/ReverseParkPopup.h"
#include "level/SteerControlSelector.h"
#include "level/TextGenOnCollider.h"
#include "level/TutorialEngine.h"
#include "platform/core/Reflection.h"

void RegisterTriggerTypes() {
    platform::RegisterTypes<LevelClearCollider, AutoLevelClr, AICarParked, CannotParkHere, ReverseParkPopup,
                            CarBlueprint, ParkingGate, ParkingSensor, BarrierCollider, GateCollider,
                            TextGenOnCollider, SteerControlSelector, TutorialEngine, BrakeCollider,
                            NextLevelLoader>();
}
