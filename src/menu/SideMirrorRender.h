// The mirror button: shows or hides the mirror view.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class SideMirrorRender : public platform::MonoBehaviour {
public:
    CARPARK_REFLECT(SideMirrorRender);
    platform::Ref<platform::GameObject> RenderUI;

    void ShowReverseRender();
};
