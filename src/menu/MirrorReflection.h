// A planar mirror: the renderer on this object shows, through its
// material's "_ReflectionTex", what each camera looking at it would see
// reflected in the plane through the object along its up direction.
//
// For every camera about to draw the mirror, a hidden reflection camera of
// that camera renders the mirrored view into a square texture, its near
// plane turned into the mirror plane (an oblique projection) so that
// nothing behind the mirror shows in it. One mirror renders at a time: a
// mirror seen in another's reflection pass is not rendered again inside it.
// The pass is skipped when nothing reads its picture (a run without a
// drawing backend and without visibility reads), so headless runs draw no
// reflections.
#pragma once

#include <map>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderTexture.h"

class MirrorReflection : public platform::MonoBehaviour, public platform::WillRenderObjectReceiver {
public:
    CARPARK_REFLECT(MirrorReflection);
    bool m_DisablePixelLights = true;
    int m_TextureSize = 256;
    float m_ClipPlaneOffset = 0.07f;
    int m_ReflectLayers = -1;

    struct ReflectionCamera {
        platform::Ref<platform::Camera> viewer;        // gone when the viewing camera is
        std::unique_ptr<platform::GameObject> object;  // outside every scene
        platform::Camera* camera = nullptr;
    };
    // By viewing camera's instance id.
    std::map<int, ReflectionCamera> m_ReflectionCameras;
    std::shared_ptr<platform::RenderTexture> m_ReflectionTexture;
    int m_OldReflectionTextureSize = 0;
    // Set while any mirror renders its reflection.
    static inline bool s_InsideRendering = false;

    void OnWillRenderObject() override;
    void OnDisable() override;

    // The reflection of space in the plane n.x + d = 0 (n of unit length).
    static platform::Matrix4x4 CalculateReflectionMatrix(platform::Vector4 plane);
    // The mirror plane in `camera`'s space, moved m_ClipPlaneOffset along its normal.
    platform::Vector4 CameraSpacePlane(const platform::Camera& camera, platform::Vector3 pos,
                                       platform::Vector3 normal, float sideSign) const;

private:
    platform::Camera* CreateMirrorObjects(platform::Camera& viewer);
    static void UpdateCameraModes(const platform::Camera& src, platform::Camera& dest);
};
