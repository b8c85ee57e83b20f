/*
 * Switches one camera object off and on again and destroys the listed scenery, skipping unset
 * references; destruction has no way back here, unlike the camera switch.
 */
#include "level/OptimizationOTD.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"

void OptimizationOTD::DisableThese() {
    if (Camera) Camera->SetActive(false);
}

void OptimizationOTD::EnableThese() {
    if (Camera) Camera->SetActive(true);
}

void OptimizationOTD::DestroyThese() {
    for (const auto& go : ToDestroy)
        if (go) platform::Destroy(go.get());
}

void OptimizationOTD::Reflect(platform::ComponentBuilder<OptimizationOTD>& r) {
    r.FIELD(_gameManager);
    r.FIELD(ToDestroy);
    r.FIELD(Camera);
    r.METHOD(DisableThese);
    r.METHOD(EnableThese);
    r.METHOD(DestroyThese);
}
