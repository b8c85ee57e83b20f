/*
 * Runs camera passes: finds the renderers in view, lets their receivers react, marks the survivors
 * as rendered and hands them to the backend. While there is no backend and visibility has not been
 * asked for, a pass culls only renderers with receivers and remembers its camera. MarkSkippedPass
 * makes up for those passes and switches to full ones until Reset. RenderAll orders the cameras,
 * and a receiver may start a nested pass.
 */
#include "platform/render/RenderLoop.h"

#include <algorithm>
#include <array>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"

namespace platform {
namespace {

struct LoopState {
    RenderLoop::Backend backend;
    Camera* current = nullptr;
    bool visibilityRead = false;       // every pass marks every renderer it sees
    int skippedFrame = -1;             // frame of the passes below
    std::vector<Ref<Camera>> skipped;  // passes that marked only renderers with receivers
};
LoopState& LS() {
    static LoopState s;
    return s;
}

// The normal is not scaled to unit length, so n.p + d is no true distance; the box test needs only
// its sign.
struct Plane {
    Vector3 n;
    float d;
};

// The six planes of the view volume from the clip matrix (Gribb-Hartmann);
// inside means n.p + d >= 0 for all of them.
std::array<Plane, 6> FrustumPlanes(const Matrix4x4& m) {
    auto row = [&](int r) { return Vector4(m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)); };
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // Each plane is row 3 plus or minus another row: -w <= x becomes w + x >= 0, and x <= w
    // becomes w - x >= 0. Depth is treated the same way, so the matrix must map it to -w..w.
    auto mk = [](Vector4 a, Vector4 b, float s) {
        return Plane{{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z}, a.w + s * b.w};
    };
    return {mk(r3, r0, 1),  mk(r3, r0, -1), mk(r3, r1, 1),
            mk(r3, r1, -1), mk(r3, r2, 1),  mk(r3, r2, -1)};
}

bool BoxInside(const std::array<Plane, 6>& planes, const Bounds& b) {
    for (const Plane& p : planes) {
        // How far the box reaches from its centre along the normal. For n = (1, 0, 0), d = 5 and
        // extents of 0.5, a centre at x = -5.2 gives 0.3 and stays, while x = -6 gives -0.5 and is
        // rejected. A box outside near a corner of the volume can still pass.
        const float r = std::fabs(p.n.x) * b.extents.x + std::fabs(p.n.y) * b.extents.y +
                        std::fabs(p.n.z) * b.extents.z;
        if (Vector3::Dot(p.n, b.center) + p.d + r < 0.0f) return false;
    }
    return true;
}

}  // namespace

void RenderLoop::SetBackend(Backend backend) {
    LS().backend = std::move(backend);
}

Camera* RenderLoop::current() {
    return LS().current;
}

bool RenderLoop::passesRead() {
    const LoopState& s = LS();
    return s.backend || s.visibilityRead;
}

std::vector<Renderer*> RenderLoop::Cull(const Camera& camera) {
    const auto planes = FrustumPlanes(camera.projectionMatrix() * camera.worldToCameraMatrix());
    std::vector<Renderer*> out;
    for (Renderer* r : Renderer::All()) {
        const int layer = r->gameObject()->layer;
        // The range test must precede the shift, which is undefined for a negative or too large
        // count. Layer 3 tests mask bit 8.
        if (layer < 0 || layer > 31 || (camera.cullingMask & (1 << layer)) == 0) continue;
        if (BoxInside(planes, r->bounds())) out.push_back(r);
    }
    return out;
}

std::vector<Renderer*> CullListened(const Camera& camera) {
    // Only renderers whose objects hear of it: nobody reads the rest.
    std::vector<Renderer*> out;
    if (WillRenderObjectReceiver::liveCount() == 0) return out;
    std::array<Plane, 6> planes;
    bool planesMade = false;
    for (Renderer* r : Renderer::All()) {
        if (r->receivers().empty()) continue;
        const int layer = r->gameObject()->layer;
        if (layer < 0 || layer > 31 || (camera.cullingMask & (1 << layer)) == 0) continue;
        // The matrices are worked out only once a renderer with receivers passes the layer test.
        if (!planesMade) {
            planes = FrustumPlanes(camera.projectionMatrix() * camera.worldToCameraMatrix());
            planesMade = true;
        }
        if (BoxInside(planes, r->bounds())) out.push_back(r);
    }
    return out;
}

// The first call culls the remembered cameras in full and marks what they saw with the frame of
// those passes, not the current one. Passes remembered in frame 41 still count during frame 42 but
// not in 43. Later calls return at once.
void RenderLoop::MarkSkippedPass() {
    LoopState& s = LS();
    if (s.visibilityRead) return;
    s.visibilityRead = true;
    // Only the last frame's passes are kept; older ones no longer count.
    if (s.skippedFrame >= Time::frameCount - 1)
        for (const Ref<Camera>& c : s.skipped)
            if (c)
                for (Renderer* r : Cull(*c)) r->MarkRendered(s.skippedFrame);
    s.skipped.clear();
}

// Leaves the backend in place; passes go back to the reduced form only if none is set.
void RenderLoop::Reset() {
    LoopState& s = LS();
    s.visibilityRead = false;
    s.skippedFrame = -1;
    s.skipped.clear();
}

void RenderLoop::RenderCamera(Camera& camera) {
    LoopState& s = LS();
    // Kept for nested passes, so that current() names the outer camera again once the inner pass
    // ends.
    Camera* outer = s.current;
    s.current = &camera;
    const bool full = s.backend || s.visibilityRead;
    if (!full) {
        // The list covers a single frame, so the first reduced pass of a new frame empties it. The
        // camera is added before receivers run, so a MarkSkippedPass call from one of them
        // includes this pass.
        if (s.skippedFrame != Time::frameCount) {
            s.skippedFrame = Time::frameCount;
            s.skipped.clear();
        }
        s.skipped.emplace_back(&camera);
    }
    const std::vector<Renderer*> visible = full ? Cull(camera) : CullListened(camera);
    // Receivers may create, move or destroy things (a mirror renders its own
    // camera from here); hold them by Ref and look each up again.
    std::vector<Ref<Renderer>> held(visible.begin(), visible.end());
    // A receiver may destroy this very camera; after the loop the reference may be used only if
    // self still holds.
    Ref<Camera> self(&camera);
    std::vector<Ref<Behaviour>> receivers;  // of one renderer at a time
    for (const Ref<Renderer>& r : held) {
        if (!r || r->receivers().empty()) continue;
        receivers.clear();
        // Copied before the calls because a receiver may change the renderer's own list while it
        // is being walked.
        for (const Renderer::Receiver& x : r->receivers()) receivers.emplace_back(x.behaviour);
        for (const Ref<Behaviour>& b : receivers)
            if (b && b->isActiveAndEnabled()) ComponentCast<WillRenderObjectReceiver>(b.get())->OnWillRenderObject();
    }
    // Marking waits until the receivers are done, so renderers destroyed meanwhile are neither
    // marked nor passed to the backend.
    if (self) {
        std::vector<Renderer*> drawn;
        for (const Ref<Renderer>& r : held)
            if (r) {
                r->MarkRendered();
                drawn.push_back(r.get());
            }
        if (camera.targetTexture) {
            if (!camera.targetTexture->IsCreated()) camera.targetTexture->Create();
            camera.targetTexture->MarkDrawn();
        }
        ++camera.renderCount_;
        if (s.backend) s.backend(camera, drawn);
    }
    s.current = outer;
}

void RenderLoop::RenderAll() {
    if (!enabled) return;
    std::vector<Camera*> cams = Camera::allCameras();
    // Cameras with a target texture go first, so their textures are ready for those without one;
    // within each group lower depth goes first, and equal depths keep their order. A texture
    // camera at depth 5 thus precedes screen cameras at -1 and 0.
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) {
        const bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
        if (ta != tb) return ta;
        return a->depth < b->depth;
    });
    std::vector<Ref<Camera>> held(cams.begin(), cams.end());
    // Checked again for each camera, since an earlier pass may have destroyed or disabled it.
    for (const Ref<Camera>& c : held)
        if (c && c->isActiveAndEnabled()) RenderCamera(*c);
}

}  // namespace platform
