// A camera: projection, culling and where it draws. Screen coordinates are
// pixels with (0, 0) at the bottom-left, as touches are reported.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color(0.19f, 0.30f, 0.47f, 1.0f);
    int cullingMask = -1;
    float depth = 0.0f;  // higher draws later
    Rect rect = Rect(0, 0, 1, 1);  // viewport, normalised
    std::shared_ptr<RenderTexture> targetTexture;

    // The enabled camera tagged "MainCamera" (first found), or null.
    static Camera* main();
    static std::vector<Camera*> allCameras();

    // Pixel size of what the camera draws into (target texture or screen).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 worldToCameraMatrix() const;

    Ray ScreenPointToRay(Vector3 screenPos) const;
    // z of the result is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // screen.z is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
