// A turntable that stands on its own: spins the current car, slides the row
// of cars so the current one comes in front, and pages through the row.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"

class CarRotate : public platform::Behaviour {
public:
    CARPARK_REFLECT(CarRotate);
    // Degrees per second.
    float rotateSpeed = 10.0f;
    platform::Ref<platform::Text> CarNameUI;
    platform::Ref<platform::Transform> root;
    std::vector<platform::Ref<platform::GameObject>> cars;
    int currentCar = 0;
    // Where root started.
    platform::Vector3 position;

    void Start() override;
    void Update() override;

    void Right();
    void Left();
    // The argument is not used; the current car is currentCar.
    void ActiveCurrentCar(int current);
};
