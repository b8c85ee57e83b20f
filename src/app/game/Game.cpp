#include "app/game/Game.h"

#include "level/Register.h"
#include "menu/Register.h"
#include "platform/Platform.h"
#include "puzzle/Register.h"
#include "services/Register.h"
#include "store/Register.h"
#include "traffic/Register.h"
#include "vehicle/Register.h"

namespace carpark {

void RegisterGame() {
    platform::InstallEngine();
    RegisterStoreTypes();
    RegisterServicesTypes();
    RegisterLevelTypes();
    RegisterTrafficTypes();
    RegisterMenuTypes();
    RegisterBootTypes();
    RegisterVehicleTypes();
    Velkor_slidebox::RegisterPuzzleTypes();
}

}  // namespace carpark
