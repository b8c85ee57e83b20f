#include "app/game/Game.h"

#include "level/Register.h"
#include "menu/Register.h"
#include "onetouch/Register.h"
#include "platform/Platform.h"
#include "puzzle/Register.h"
#include "services/Register.h"
#include "store/Register.h"

namespace carpark {

void RegisterGame() {
    platform::InstallEngine();
    RegisterStoreTypes();
    RegisterServicesTypes();
    RegisterLevelTypes();
    RegisterMenuTypes();
    RegisterBootTypes();
    RegisterOneTouchTypes();
    Velkor_slidebox::RegisterPuzzleTypes();
}

}  // namespace carpark
