/*
 * Renders a mirrored picture for the current camera and hands it to the mirror's materials.
 * OnWillRenderObject drives each pass: it gets the texture and the hidden camera from
 * CreateMirrorObjects, copies the viewer's settings, builds the mirrored view and clipped
 * projection, renders, and then assigns the texture. Hidden cameras are kept per viewer, but the
 * one texture is shared and redrawn on each pass. Global render settings changed for a pass are
 * put back before it ends.
 */
#include "menu/MirrorReflection.h"

#include <cmath>
#include <string>

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/render/FlareLayer.h"
#include "platform/render/GL.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderLoop.h"
#include "platform/render/Skybox.h"

using namespace platform;

namespace {
constexpr const char* kReflectionTex = "_ReflectionTex";
constexpr int kWaterLayer = 4;  // water never shows in a mirror

// Clears the shared flag however the pass ends.
struct InsideRendering {
    InsideRendering() { MirrorReflection::s_InsideRendering = true; }
    ~InsideRendering() { MirrorReflection::s_InsideRendering = false; }
};
}  // namespace

void MirrorReflection::OnWillRenderObject() {
    if (!RenderLoop::passesRead()) return;  // nobody looks at the picture
    auto* rend = GetComponent<Renderer>();
    if (!isActiveAndEnabled() || !rend || !rend->enabled() || !rend->sharedMaterial()) return;
    Camera* cam = Camera::current();
    // The flag is tested before the guard is made, since the guard sets it. A nested call returns
    // here without a guard and so leaves the outer pass's flag set.
    if (!cam || s_InsideRendering) return;
    InsideRendering guard;

    Camera* reflectionCamera = CreateMirrorObjects(*cam);
    if (!reflectionCamera) return;
    const Vector3 pos = transform()->position();
    const Vector3 normal = transform()->up();

    const int oldPixelLightCount = QualitySettings::pixelLightCount;
    if (m_DisablePixelLights) QualitySettings::pixelLightCount = 0;

    UpdateCameraModes(*cam, *reflectionCamera);

    // The plane is shifted by the offset along the normal. For a mirror at height 2 facing up with
    // offset 0.07, d is -2.07, and a point at height 5 is reflected to 2 * 2.07 - 5 = -0.86.
    const float d = -Vector3::Dot(normal, pos) - m_ClipPlaneOffset;
    const Matrix4x4 reflection = CalculateReflectionMatrix(Vector4(normal.x, normal.y, normal.z, d));
    const Vector3 oldPos = cam->transform()->position();
    const Vector3 newPos = reflection.MultiplyPoint3x4(oldPos);
    // The product applies the reflection first and the viewer's view second, so the world is
    // mirrored and then seen from the viewer's own position.
    reflectionCamera->SetWorldToCameraMatrix(cam->worldToCameraMatrix() * reflection);

    // Must follow the view matrix set above, because CameraSpacePlane reads it back from the
    // reflection camera.
    const Vector4 clipPlane = CameraSpacePlane(*reflectionCamera, pos, normal, 1.0f);
    reflectionCamera->ResetProjectionMatrix();
    reflectionCamera->SetProjectionMatrix(cam->CalculateObliqueMatrix(clipPlane));

    // With m_ReflectLayers at -1 every layer is drawn except layer 4, whose bit the mask clears.
    reflectionCamera->cullingMask = ~(1 << kWaterLayer) & m_ReflectLayers;
    reflectionCamera->targetTexture = m_ReflectionTexture;
    const bool oldCulling = GL::invertCulling;
    // A reflection reverses the winding of triangles, so without this flip the front faces would
    // be culled and the back faces drawn. Flipping the old value, not forcing true, respects a
    // state that was already inverted.
    GL::invertCulling = !oldCulling;
    Transform* rt = reflectionCamera->transform();
    const Vector3 euler = cam->transform()->eulerAngles();
    rt->SetPositionAndRotation(newPos, Quaternion::Euler(0.0f, euler.y, euler.z));
    reflectionCamera->Render();
    rt->SetPosition(oldPos);
    GL::invertCulling = oldCulling;

    // Materials without the property are skipped, so a renderer can mix mirror and ordinary
    // materials.
    for (const std::shared_ptr<Material>& m : rend->sharedMaterials())
        if (m && m->HasProperty(kReflectionTex)) m->SetTexture(kReflectionTex, m_ReflectionTexture);

    if (m_DisablePixelLights) QualitySettings::pixelLightCount = oldPixelLightCount;
}

void MirrorReflection::OnDisable() {
    if (m_ReflectionTexture) m_ReflectionTexture->Release();
    m_ReflectionTexture.reset();
    // With the texture and cameras gone, the next pass after enabling builds them again through
    // CreateMirrorObjects.
    m_OldReflectionTextureSize = 0;
    m_ReflectionCameras.clear();  // the objects go with their entries
}

void MirrorReflection::UpdateCameraModes(const Camera& src, Camera& dest) {
    dest.clearFlags = src.clearFlags;
    dest.backgroundColor = src.backgroundColor;
    if (src.clearFlags == CameraClearFlags::Skybox) {
        const auto* sky = src.GetComponent<Skybox>();
        auto* mysky = dest.GetComponent<Skybox>();
        if (mysky) {
            // A viewer without a sky material of its own switches the hidden camera's Skybox off,
            // so one copied in an earlier pass is not kept.
            if (!sky || !sky->material) {
                mysky->SetEnabled(false);
            } else {
                mysky->SetEnabled(true);
                mysky->material = sky->material;
            }
        }
    }
    dest.farClipPlane = src.farClipPlane;
    dest.nearClipPlane = src.nearClipPlane;
    dest.orthographic = src.orthographic;
    dest.fieldOfView = src.fieldOfView;
    dest.SetAspect(src.aspect());
    dest.orthographicSize = src.orthographicSize;
}

Camera* MirrorReflection::CreateMirrorObjects(Camera& viewer) {
    // The texture, again when its size setting changed.
    if (!m_ReflectionTexture || m_OldReflectionTextureSize != m_TextureSize) {
        if (m_ReflectionTexture) m_ReflectionTexture->Release();
        if (m_TextureSize <= 0) return nullptr;
        m_ReflectionTexture = std::make_shared<RenderTexture>(m_TextureSize, m_TextureSize, 16);
        m_ReflectionTexture->name = "__MirrorReflection" + std::to_string(GetInstanceID());
        m_ReflectionTexture->isPowerOfTwo = true;
        m_OldReflectionTextureSize = m_TextureSize;
    }
    // Entries of cameras that are gone are dropped as they are met.
    for (auto it = m_ReflectionCameras.begin(); it != m_ReflectionCameras.end();)
        it = it->second.viewer ? std::next(it) : m_ReflectionCameras.erase(it);

    // Creates an empty entry for a new viewer; the null object below marks it as still to be
    // built.
    ReflectionCamera& entry = m_ReflectionCameras[viewer.GetInstanceID()];
    if (!entry.object) {
        entry.viewer = Ref<Camera>(&viewer);
        entry.object = GameObject::NewTemplate("Mirror Refl Camera id" + std::to_string(GetInstanceID()) +
                                               " for " + std::to_string(viewer.GetInstanceID()));
        entry.object->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());
        entry.camera = entry.object->AddComponent<Camera>();
        entry.object->AddComponent<Skybox>();
        entry.object->AddComponent<FlareLayer>();
        // Disabled so that it draws only through the explicit Render call in OnWillRenderObject.
        entry.camera->SetEnabled(false);
    }
    return entry.camera;
}

Matrix4x4 MirrorReflection::CalculateReflectionMatrix(Vector4 p) {
    Matrix4x4 m;
    const float n[3] = {p.x, p.y, p.z};
    for (int r = 0; r < 3; ++r) {
        // The upper 3x3 is the identity minus twice the outer product of the normal, which is a
        // reflection only for a unit normal. For (0, 1, 0) it leaves x and z alone and turns y
        // into -y; the last column then shifts the result by -2d along the normal.
        for (int c = 0; c < 3; ++c) m.at(r, c) = (r == c ? 1.0f : 0.0f) - 2.0f * n[r] * n[c];
        m.at(r, 3) = -2.0f * p.w * n[r];
    }
    m.at(3, 0) = m.at(3, 1) = m.at(3, 2) = 0.0f;
    m.at(3, 3) = 1.0f;
    return m;
}

Vector4 MirrorReflection::CameraSpacePlane(const Camera& camera, Vector3 pos, Vector3 normal,
                                           float sideSign) const {
    const Vector3 offsetPos = pos + normal * m_ClipPlaneOffset;
    const Matrix4x4 m = camera.worldToCameraMatrix();
    const Vector3 cpos = m.MultiplyPoint3x4(offsetPos);
    Vector3 cnormal = m.MultiplyVector(normal) * sideSign;
    // The length is checked before dividing, so a degenerate normal gives a zero vector and not
    // infinities.
    const float len = cnormal.magnitude();
    cnormal = len > 0.00001f ? cnormal / len : Vector3::zero();
    // The last component makes the plane equation zero at cpos: with cpos (0, 0, -5) and normal
    // (0, 0, -1) it is -5, and 5 - 5 = 0.
    return Vector4(cnormal.x, cnormal.y, cnormal.z, -Vector3::Dot(cpos, cnormal));
}

// Only the settings are registered; the texture and the cameras are built at run time.
void MirrorReflection::Reflect(ComponentBuilder<MirrorReflection>& r) {
    r.FIELD(m_DisablePixelLights);
    r.FIELD(m_TextureSize);
    r.FIELD(m_ClipPlaneOffset);
    r.FIELD(m_ReflectLayers);
}
