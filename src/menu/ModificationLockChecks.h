// A lock icon of the modification shop that hides itself, each time it is
// shown, when its item is already bought for the stored selected vehicle.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "store/ModificationType.h"

class ModificationLockChecks : public platform::Behaviour {
public:
    CARPARK_REFLECT(ModificationLockChecks);

    ModificationType _modType = ModificationType::Rims;
    int lockIndex = 0;

    void OnEnable() override;
};
