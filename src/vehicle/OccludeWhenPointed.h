// On a scene object that may stand between the camera and the car: swaps
// its material for the "Transparent" one while the camera's volume holds it.
// An object whose material something else already changed is left alone.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

class OccludeWhenPointed : public platform::MonoBehaviour {
public:
    CARPARK_REFLECT(OccludeWhenPointed);
    bool m_Switched = false;
    float m_OcclusionTime = 0.1f;
    float _Timer = 0.0f;
    std::shared_ptr<platform::Material> m_StartMat;
    std::shared_ptr<platform::Material> m_Transparent;
    platform::Ref<platform::MeshRenderer> m_Renderer;

    void Start() override;
    void ChangeMatAlpha();
    void ReturnMat();
};
