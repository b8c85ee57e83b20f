// The gearbox mode's displays and toggles. Each one reads the stored mode and
// applies it to the vehicle controller whenever its object becomes active,
// and after every change it makes.
//
// GearGameplay: the gearbox button of a level; its manual gear lever panel
// takes touches in manual mode only.
// ToggleGear: the toggle of the settings, with the mode's picture and label.
// GearBoxCheck: a display of three objects, the mode's one shown.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class GearGameplay : public platform::Behaviour {
public:
    CARPARK_REFLECT(GearGameplay);

    platform::Ref<platform::CanvasGroup> ManualGear;
    int oldIndex = 1;

    void OnEnable() override;
    void ChangeGear();

private:
    void Refresh();
};

class ToggleGear : public platform::Behaviour {
public:
    CARPARK_REFLECT(ToggleGear);

    platform::Ref<platform::Image> gearboxImage;
    platform::Ref<platform::Text> gearText;
    std::shared_ptr<platform::Sprite> manualSprite;
    std::shared_ptr<platform::Sprite> semiSprite;
    std::shared_ptr<platform::Sprite> AutoSprite;
    int oldIndex = 1;

    void OnEnable() override;
    void GearChange();
    void SetGear(int index);

private:
    void Refresh();
};

class GearBoxCheck : public platform::Behaviour {
public:
    CARPARK_REFLECT(GearBoxCheck);

    platform::Ref<platform::GameObject> manualSprite;
    platform::Ref<platform::GameObject> semiSprite;
    platform::Ref<platform::GameObject> AutoSprite;
    int oldIndex = 1;

    void OnEnable() override;
    void GearboxGUI();
};
