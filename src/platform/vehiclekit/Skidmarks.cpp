/*
 * Lays tyre marks into one mesh of fixed size, used as a ring of quads. The caller hands back the
 * id it got for its last section as previous; if that section is still in its slot, a quad joins
 * the two, otherwise a new strip begins. Instance finds the shared component or builds an object
 * for it, and the buffers are made on first need.
 */
#include "platform/vehiclekit/Skidmarks.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Resources.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

Skidmarks* Skidmarks::Instance() {
    static Ref<Skidmarks> cached;
    if (cached) return cached.get();
    Skidmarks* found = GameObject::FindObjectOfType<Skidmarks>();
    if (!found) {
        GameObject* go = GameObject::New("Skidmarks");
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->shadowCastingMode = ShadowCastingMode::Off;
        if (auto m = Resources::Load<Material>("vehicles/materials/Skidmark"))
            renderer->materials = {m};
        found = go->AddComponent<Skidmarks>();
    }
    cached = found;
    return found;
}

void Skidmarks::Awake() {
    Prepare();
}

// Sizes come from maxMarks on the first call only, so later changes to it have no effect. With all
// indices at zero the triangles have no area, and a slot stays invisible until a quad is written
// to it.
void Skidmarks::Prepare() {
    if (mesh_) return;
    MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter) filter = gameObject()->AddComponent<MeshFilter>();
    mesh_ = std::make_shared<Mesh>();
    mesh_->name = "Skidmarks";
    const size_t n = static_cast<size_t>(std::max(maxMarks, 1));
    mesh_->vertices.assign(n * 4, Vector3::zero());
    mesh_->normals.assign(n * 4, Vector3::up());
    mesh_->uv.assign(n * 4, Vector2::zero());
    mesh_->triangles.assign(n * 6, 0);
    sections_.assign(n, Section{});
    filter->mesh = mesh_;
}

int Skidmarks::AddSkidMark(Vector3 point, Vector3 normal, float intensity, int previous) {
    Prepare();
    const int n = static_cast<int>(sections_.size());
    const Section* last = nullptr;
    // With n = 100, section 205 sits in slot 5; once 305 is laid there the ids differ and the
    // strip breaks instead of joining a distant mark. A negative previous starts a strip.
    if (previous >= 0 && sections_[static_cast<size_t>(previous % n)].id == previous)
        last = &sections_[static_cast<size_t>(previous % n)];
    const Vector3 along = last ? point - last->position : Vector3::zero();
    // Handing back the old id keeps the anchor in place, so short moves add up until they reach
    // minDistance.
    if (last && along.sqrMagnitude() < minDistance * minDistance) return previous;
    const Vector3 up = normal.sqrMagnitude() > 0 ? normal.normalized() : Vector3::up();
    Vector3 left = Vector3::Cross(along, up);
    left = left.sqrMagnitude() > 1e-8f ? left.normalized() * (markWidth * 0.5f) : Vector3::zero();

    // Section ids run on, each in slot id % n, so that a strip whose end
    // was laid over starts afresh.
    const int id = nextId_++;
    const size_t slot = static_cast<size_t>(id % n);
    Section& s = sections_[slot];
    // The section being overwritten leaves the count before the new one enters it, so quads_ stays
    // the number of slots with a drawn quad.
    quads_ -= s.drawn ? 1 : 0;
    s = Section{point, left, id, last != nullptr};
    quads_ += s.drawn ? 1 : 0;
    const size_t b = slot * 4, ti = slot * 6;
    if (last) {
        // The strip's first section takes the width across its first quad.
        const Vector3 lastLeft = last->left.sqrMagnitude() > 0 ? last->left : left;
        mesh_->vertices[b + 0] = last->position + lastLeft;
        mesh_->vertices[b + 1] = last->position - lastLeft;
        mesh_->vertices[b + 2] = point + left;
        mesh_->vertices[b + 3] = point - left;
        for (size_t k = 0; k < 4; ++k) {
            mesh_->normals[b + k] = up;
            // u runs across the strip, and v carries the intensity.
            mesh_->uv[b + k] = Vector2(k % 2 ? 1.0f : 0.0f, Mathf::Clamp01(intensity));
        }
        const int q[6] = {0, 2, 1, 2, 3, 1};
        for (size_t k = 0; k < 6; ++k) mesh_->triangles[ti + k] = static_cast<int>(b) + q[k];
        // The box only grows: marks laid over leave it a little too big, never too small.
        if (!hasBounds_) mesh_->bounds = Bounds(mesh_->vertices[b], Vector3::zero());
        hasBounds_ = true;
        for (size_t k = 0; k < 4; ++k) mesh_->bounds.Encapsulate(mesh_->vertices[b + k]);
    } else {
        // A first section has nothing to join, so the indices left from the slot's earlier use are
        // zeroed to hide the old quad.
        for (size_t k = 0; k < 6; ++k) mesh_->triangles[ti + k] = 0;
    }
    return id;
}

void Skidmarks::Reflect(ComponentBuilder<Skidmarks>& r) {
    r.FIELD(maxMarks);
    r.FIELD(markWidth);
    r.FIELD(minDistance);
}

}  // namespace platform
