#include "store/Register.h"

#include "platform/core/Reflection.h"
#include "store/ModificationType.h"

void RegisterStoreTypes() {
    // Scene files name the modification kind of a shop item by name.
    platform::EnumNames<ModificationType>("Camber Paints Rims");
}
