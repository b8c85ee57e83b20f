#include "store/Register.h"

#include "platform/core/Reflection.h"
#include "store/ModificationType.h"

void RegisterStoreTypes() {
    // Scene files name the modification kind of a shop item by name.
    platform::TypeRegistry::Enum<ModificationType>({
        {"Camber", ModificationType::Camber},
        {"Paints", ModificationType::Paints},
        {"Rims", ModificationType::Rims},
    });
}
