/*
 * Brings up the engine and then registers the types of each game folder through that folder's own
 * function. The engine comes first and the store next; a new folder's call goes after the ones it
 * builds on.
 */
#include "app/game/Game.h"

#include "dressing/Register.h"
#include "level/Register.h"
#include "menu/Register.h"
#include "onetouch/Register.h"
#include "platform/Platform.h"
#include "puzzle/Register.h"
#include "race/Register.h"
#include "services/Register.h"
#include "store/Register.h"
#include "traffic/Register.h"
#include "vehicle/Register.h"
#include "vehicle/RegisterCameraAids.h"

namespace carpark {

void RegisterGame() {
    platform::InstallEngine();
    RegisterStoreTypes();
    RegisterServicesTypes();
    RegisterLevelTypes();
    RegisterTrafficTypes();
    RegisterRaceTypes();
    RegisterMenuTypes();
    RegisterBootTypes();
    RegisterVehicleTypes();
    RegisterCameraAidTypes();
    RegisterDressingTypes();
    RegisterOneTouchTypes();
    Velkor_slidebox::RegisterPuzzleTypes();
}

}  // namespace carpark
