/*
 * Computes a camera's viewport, projection and view matrices, and converts points between screen,
 * viewport and world space. Nothing is cached: each call works from the current fields, transform
 * and target size, unless an override is set. Screen conversions go through viewport space (0 to
 * 1), and from there through clip space (-1 to 1) to a ray or a world point. Enabled cameras sit
 * in one shared list, which main and allCameras read; drawing is handed to RenderLoop.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/render/RenderLoop.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"

namespace platform {
namespace {
EnabledList<Camera>& Registry() {
    // Never destroyed: objects torn down after static destruction began (a process
    // that exits without Shutdown) still leave it.
    static EnabledList<Camera>& all = *new EnabledList<Camera>;
    return all;
}
}  // namespace

void Camera::OnEnable() {
    listing_.Join(Registry(), this);
}

void Camera::OnDisable() {
    listing_.Leave();
}

Camera* Camera::main() {
    for (Camera* c : Registry().items())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

// Returned by value, so a caller's loop is not disturbed when cameras are enabled or disabled
// meanwhile.
std::vector<Camera*> Camera::allCameras() {
    return Registry().items();
}

Camera* Camera::current() {
    return RenderLoop::current();
}

// Rounds to the nearest pixel, so a viewport 639.6 wide reports 640. This is the size of `rect`
// within the target, not of the whole target.
int Camera::pixelWidth() const {
    return static_cast<int>(pixelRect().width + 0.5f);
}
int Camera::pixelHeight() const {
    return static_cast<int>(pixelRect().height + 0.5f);
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(targetTexture ? targetTexture->width : Screen::width);
    const float h = static_cast<float>(targetTexture ? targetTexture->height : Screen::height);
    return Rect(rect.x * w, rect.y * h, rect.width * w, rect.height * h);
}

// An override wins; a viewport without height gives 1 instead of a division by zero.
float Camera::aspect() const {
    if (aspectOverride_) return *aspectOverride_;
    const Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const {
    if (projectionOverride_) return *projectionOverride_;
    if (orthographic) {
        // `orthographicSize` is half the height, so size 5 at aspect 2 spans -10 to 10 across and
        // -5 to 5 up.
        const float h = orthographicSize, w = orthographicSize * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    if (worldToCameraOverride_) return *worldToCameraOverride_;
    // Built with unit scale, so a scaled object or parent does not stretch view space and depths
    // stay in world units.
    return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one())
        .inverse();
}

Matrix4x4 Camera::CalculateObliqueMatrix(Vector4 plane) const {
    // Lengyel's oblique near plane: the clip-space z row becomes a*C - w row,
    // with a chosen so that the far corner on the plane's side keeps z = w.
    Matrix4x4 m = projectionMatrix();
    auto sgn = [](float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); };
    // The far corner of the clip cube on the plane's side, taken back to camera space. A plane
    // component of 0 picks the middle of that axis.
    const Vector4 q = m.inverse() * Vector4(sgn(plane.x), sgn(plane.y), 1.0f, 1.0f);
    const float wq = m.at(3, 0) * q.x + m.at(3, 1) * q.y + m.at(3, 2) * q.z + m.at(3, 3) * q.w;
    const float cq = plane.x * q.x + plane.y * q.y + plane.z * q.z + plane.w * q.w;
    // The plane passes through that corner, so no finite `a` exists; the ordinary projection is
    // returned.
    if (std::fabs(cq) < 1e-12f) return m;
    // At the corner the new z is a * cq - wq = 2 * wq - wq = wq, so z / w stays 1 there. On the
    // plane itself z is -w, which is the near limit.
    const float a = 2.0f * wq / cq;
    const float c[4] = {plane.x, plane.y, plane.z, plane.w};
    for (int col = 0; col < 4; ++col) m.at(2, col) = a * c[col] - m.at(3, col);
    return m;
}

// The ray starts on the near plane, not at the camera's position, and the same steps serve
// perspective and orthographic views.
Ray Camera::RayThroughNdc(float nx, float ny) const {
    const Matrix4x4 inv = (projectionMatrix() * worldToCameraMatrix()).inverse();
    const Vector3 nearP = inv.MultiplyPoint({nx, ny, -1.0f});
    const Vector3 farP = inv.MultiplyPoint({nx, ny, 1.0f});
    return Ray{nearP, (farP - nearP).normalized()};
}

Vector3 Camera::PointAtNdc(float nx, float ny, float distance) const {
    // The point of the pixel's line whose camera-space depth is `distance`.
    const Matrix4x4 invProj = projectionMatrix().inverse();
    const Vector3 a = invProj.MultiplyPoint({nx, ny, -1.0f});
    const Vector3 b = invProj.MultiplyPoint({nx, ny, 1.0f});
    const float dz = b.z - a.z;
    // Depth is linear along the line: near 0.3, far 1000 and distance 10 give t = 9.7 / 999.7,
    // about 0.0097. Distances outside the clip range extrapolate, and a line with no depth extent
    // yields its near point.
    const float t = std::fabs(dz) > 1e-12f ? (distance - a.z) / dz : 0.0f;
    return cameraToWorldMatrix().MultiplyPoint3x4(a + (b - a) * t);
}

// A viewport covering the right half of a 1920-wide screen starts at 960, so x = 1440 gives (1440
// - 960) / 960 = 0.5. z passes through as the distance.
Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    const Rect r = pixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f,
            r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Ray Camera::ViewportPointToRay(Vector3 v) const {
    return RayThroughNdc(v.x * 2.0f - 1.0f, v.y * 2.0f - 1.0f);
}

Ray Camera::ScreenPointToRay(Vector3 s) const {
    return ViewportPointToRay(ScreenToViewportPoint(s));
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 cam = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = projectionMatrix() * Vector4(cam.x, cam.y, cam.z, 1.0f);
    // Keeps the division finite for a point level with a perspective camera, where w is 0.
    const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // z is camera-space depth rather than clip depth, which lets ViewportToWorldPoint reverse the
    // result. It is negative behind the camera, where x and y alone can still look on screen.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, cam.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    return PointAtNdc(v.x * 2.0f - 1.0f, v.y * 2.0f - 1.0f, v.z);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

void Camera::Render() {
    RenderLoop::RenderCamera(*this);
}

// The aspect, projection and view overrides are not listed, so they are runtime state outside the
// reflected fields.
void Camera::Reflect(ComponentBuilder<Camera>& r) {
    r.FIELD(fieldOfView);
    r.FIELD(nearClipPlane);
    r.FIELD(farClipPlane);
    r.FIELD(orthographic);
    r.FIELD(orthographicSize);
    r.FIELD(clearFlags);
    r.FIELD(backgroundColor);
    r.FIELD(cullingMask);
    r.FIELD(depth);
    r.FIELD(rect);
    r.FIELD(targetTexture);
}

}  // namespace platform
