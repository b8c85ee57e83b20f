/*
 * Checks one item, given by _modType and lockIndex, in the store at every enable. It only hides
 * its object, so showing the icon again is left to other code.
 */
#include "menu/ModificationLockChecks.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "store/PlayerPrefsManager.h"

using P = PlayerPrefsManager;

void ModificationLockChecks::Reflect(platform::ComponentBuilder<ModificationLockChecks>& r) {
    platform::EnumNames<ModificationType>("Camber Paints Rims");
    r.FIELD(_modType).FIELD(lockIndex);
}

void ModificationLockChecks::OnEnable() {
    if (P::GetUnlockedModification(_modType, P::GetSelectedVehicle(), lockIndex)) gameObject()->SetActive(false);
}
