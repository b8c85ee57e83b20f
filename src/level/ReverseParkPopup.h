// The "park in reverse" hint of a level: it goes 6 s after the level starts.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class ReverseParkPopup : public platform::Behaviour {
public:
    CARPARK_REFLECT(ReverseParkPopup);
    static constexpr float kShowFor = 6.0f;
    platform::Ref<platform::GameObject> reverseParkImage;

    void Start() override;
    void HidePopup();
};
