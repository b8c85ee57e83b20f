// A gate whose arm swings open while something is in its trigger: entry turns
// the arm to `open`, exit back to `close` (local Euler angles), 2 s each way.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

class ParkingGate : public platform::Behaviour {
public:
    CARPARK_REFLECT(ParkingGate);
    static constexpr float kSwingTime = 2.0f;
    platform::Ref<platform::GameObject> DandatoOpen;
    platform::Vector3 open;
    platform::Vector3 close;

    void OnTriggerEnter(platform::Collider* other) override;
    void OnTriggerExit(platform::Collider* other) override;
    void OnDestroy() override;

private:
    void Swing(platform::Vector3 to);
    platform::Tween swing_;
};
