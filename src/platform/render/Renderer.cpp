/*
 * Keeps the list of enabled renderers, makes per-renderer material copies on demand, and caches
 * the world box and the will-render receivers until a version number shows they are stale.
 * OnEnable and OnDisable join and leave the list that All hands out. Visibility is a frame stamp:
 * MarkRendered writes it, and isVisible compares it with the current frame after RenderLoop has
 * culled the passes it skipped.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/render/RenderLoop.h"

namespace platform {
namespace {
EnabledList<Renderer>& Registry() {
    // Never destroyed: objects torn down after static destruction began (a process
    // that exits without Shutdown) still leave it.
    static EnabledList<Renderer>& all = *new EnabledList<Renderer>;
    return all;
}
}  // namespace

const std::vector<Renderer*>& Renderer::All() {
    return Registry().items();
}

void Renderer::OnEnable() {
    listing_.Join(Registry(), this);
}

void Renderer::OnDisable() {
    listing_.Leave();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    // An empty list gains its first slot here; otherwise slots 1 and up keep what they had.
    if (materials.empty())
        materials.push_back(std::move(m));
    else
        materials[0] = std::move(m);
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
    materials = std::move(m);
}

bool Renderer::OwnsInstance(const Material* m) const {
    return std::find(instances_.begin(), instances_.end(), m) != instances_.end();
}

// Copies a slot's material once: the copy's address goes into instances_, so a later call finds it
// there and returns it as it is. An empty slot stays null. The slot must be below
// materials.size().
std::shared_ptr<Material> Renderer::Instance(size_t slot) {
    // Held by reference, so that assigning the copy below replaces the slot itself.
    std::shared_ptr<Material>& m = materials[slot];
    if (!m || OwnsInstance(m.get())) return m;
    auto copy = std::make_shared<Material>(*m);
    copy->name = m->name + " (Instance)";
    m = copy;
    instances_.push_back(copy.get());
    return copy;
}

std::shared_ptr<Material> Renderer::material() {
    return materials.empty() ? nullptr : Instance(0);
}

std::vector<std::shared_ptr<Material>> Renderer::GetMaterials() {
    for (size_t i = 0; i < materials.size(); ++i) Instance(i);
    return materials;
}

Bounds Renderer::bounds() const {
    const Bounds local = localBounds();
    const uint64_t version = transform()->version();
    // The local box is compared as well as the version, because it can change without the
    // transform moving, as when a sprite is swapped.
    if (version == boundsVersion_ && local.center == boundsLocal_.center && local.extents == boundsLocal_.extents)
        return boundsWorld_;
    const Matrix4x4 m = transform()->localToWorldMatrix();
    Bounds out;
    out.center = m.MultiplyPoint3x4(local.center);
    // Absolute matrix entries give the upright box around the turned one: extents (1, 2, 0) turned
    // 90 degrees about z become (2, 1, 0).
    for (int r = 0; r < 3; ++r)
        out.extents[r] = std::fabs(m.at(r, 0)) * local.extents.x +
                         std::fabs(m.at(r, 1)) * local.extents.y +
                         std::fabs(m.at(r, 2)) * local.extents.z;
    boundsVersion_ = version;
    boundsLocal_ = local;
    boundsWorld_ = out;
    return out;
}

bool Renderer::isVisible() const {
    RenderLoop::MarkSkippedPass();
    // Allows one frame of slack, since this frame's pass may not have run yet: at frame 10 a stamp
    // of 9 counts and 8 does not.
    return lastRenderedFrame_ >= Time::frameCount - 1;
}

const std::vector<Renderer::Receiver>& Renderer::receivers() const {
    const GameObject* go = gameObject();
    if (receiversVersion_ != go->componentsVersion()) {
        receiversVersion_ = go->componentsVersion();
        receivers_.clear();
        // With no receiver alive the scan could find nothing, so it is skipped and the list stays
        // empty.
        if (WillRenderObjectReceiver::liveCount() > 0)
            for (const auto& c : go->components())
                if (auto* w = ComponentCast<WillRenderObjectReceiver>(c.get()))
                    if (auto* b = ComponentCast<Behaviour>(c.get())) receivers_.push_back({b, w});
    }
    return receivers_;
}

namespace {
int liveReceivers = 0;
}

WillRenderObjectReceiver::WillRenderObjectReceiver() { ++liveReceivers; }
WillRenderObjectReceiver::~WillRenderObjectReceiver() { --liveReceivers; }
int WillRenderObjectReceiver::liveCount() { return liveReceivers; }

void Renderer::MarkRendered() {
    lastRenderedFrame_ = Time::frameCount;
}

void Renderer::MarkRendered(int frame) {
    // The larger frame wins, so marking an older pass late cannot pull a newer stamp back.
    lastRenderedFrame_ = std::max(lastRenderedFrame_, frame);
}

void Renderer::Reflect(ComponentBuilder<Renderer>& r) {
    r.FIELD(materials);
    r.FIELD(shadowCastingMode);
    r.FIELD(receiveShadows);
    r.FIELD(sortingOrder);
    r.FIELD(sortingLayerName);
}

}  // namespace platform
