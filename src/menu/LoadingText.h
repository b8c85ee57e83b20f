// The percentage label of a loading bar: follows the fill of the bar's image,
// which the scene loader drives.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class LoadingText : public platform::Behaviour {
public:
    CARPARK_REFLECT(LoadingText);
    platform::Ref<platform::Image> Load;
    platform::Ref<platform::Text> Loadingtext;

    void Update() override;
};
