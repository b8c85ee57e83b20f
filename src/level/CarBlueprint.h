// A bay's outline swap: while the player's car is inside, the `ToOFF` objects
// hide and `ToON` shows; leaving puts them back.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

class CarBlueprint : public platform::Behaviour {
public:
    CARPARK_REFLECT(CarBlueprint);
    std::vector<platform::Ref<platform::GameObject>> ToOFF;
    platform::Ref<platform::GameObject> ToON;

    void OnTriggerEnter(platform::Collider* other) override;
    void OnTriggerExit(platform::Collider* other) override;

private:
    void Show(bool inside);
};
