// A camera: projection, culling and where it draws. Screen coordinates are
// pixels with (0, 0) at the bottom-left, as touches are reported.
//
// The camera looks along its own +Z (Y up, left-handed). worldToCameraMatrix
// maps world points into that frame (no scale); projectionMatrix maps camera
// space to GL clip space (z = near -> -1, z = far -> +1). Both can be
// overridden (planar reflections do) and reset.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EnabledList.h"
#include "platform/core/Math.h"

namespace platform {

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Behaviour {
public:
    CARPARK_REFLECT(Camera);

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height, in units
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color(0.19f, 0.30f, 0.47f, 1.0f);
    int cullingMask = -1;
    float depth = 0.0f;            // higher draws later
    Rect rect = Rect(0, 0, 1, 1);  // viewport, normalised
    std::shared_ptr<RenderTexture> targetTexture;

    // The enabled camera tagged "MainCamera" (first found), or null.
    static Camera* main();
    // Enabled cameras of active objects.
    static std::vector<Camera*> allCameras();
    // The camera drawing right now (inside a render pass), or null.
    static Camera* current();

    // Pixel size of what the camera draws into (target texture or screen).
    int pixelWidth() const;
    int pixelHeight() const;
    // The viewport in pixels of the target.
    Rect pixelRect() const;
    float aspect() const;
    void SetAspect(float a) { aspectOverride_ = a; }
    void ResetAspect() { aspectOverride_.reset(); }

    Matrix4x4 projectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& m) { projectionOverride_ = m; }
    void ResetProjectionMatrix() { projectionOverride_.reset(); }
    Matrix4x4 worldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const Matrix4x4& m) { worldToCameraOverride_ = m; }
    void ResetWorldToCameraMatrix() { worldToCameraOverride_.reset(); }
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
    // The projection with its near plane replaced by `clipPlane` (camera
    // space, a*x + b*y + c*z + d = 0, kept side where it is positive).
    Matrix4x4 CalculateObliqueMatrix(Vector4 clipPlane) const;

    Ray ScreenPointToRay(Vector3 screenPos) const;
    Ray ViewportPointToRay(Vector3 viewportPos) const;
    // z of the result is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // screen.z is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;

    // Draws this camera once now (also when disabled), as the render phase
    // does for every enabled camera each frame.
    void Render();
    int renderCount() const { return renderCount_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderLoop;
    Ray RayThroughNdc(float nx, float ny) const;
    Vector3 PointAtNdc(float nx, float ny, float distance) const;
    std::optional<float> aspectOverride_;
    std::optional<Matrix4x4> projectionOverride_;
    std::optional<Matrix4x4> worldToCameraOverride_;
    int renderCount_ = 0;
    EnabledList<Camera>::Membership listing_;
};

}  // namespace platform
