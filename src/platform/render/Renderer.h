// Base of everything drawn in the world: materials, shadow switches, sorting,
// and the world box used for culling and by game logic.
//
// `materials` holds what is drawn, slot by slot; scene files fill it with
// material resource paths. sharedMaterial() reads slot 0 as it is (shared
// with every renderer using that asset); material() first swaps slot 0 for a
// copy owned by this renderer, so that changes stay on this object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EnabledList.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"

namespace platform {

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

// Behaviours on a renderer's object that implement this hear, once per
// camera, that the renderer is about to be drawn (Camera::current() is set).
class WillRenderObjectReceiver {
public:
    WillRenderObjectReceiver();
    virtual ~WillRenderObjectReceiver();
    virtual void OnWillRenderObject() = 0;
    // How many exist: a render pass with no backend and none of them has
    // nobody to tell what it sees.
    static int liveCount();
};

class Renderer : public Behaviour {
public:
    CARPARK_REFLECT(Renderer);

    std::vector<std::shared_ptr<Material>> materials;
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";

    std::shared_ptr<Material> sharedMaterial() const {
        return materials.empty() ? nullptr : materials[0];
    }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // Slot 0 as a per-renderer instance (made on first use; null when empty).
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m);
    // Every slot as a per-renderer instance.
    std::vector<std::shared_ptr<Material>> GetMaterials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> m) {
        SetSharedMaterials(std::move(m));
    }

    // Box in the object's own space, and around it in world space (kept
    // until the transform or the box moves).
    virtual Bounds localBounds() const { return Bounds(Vector3::zero(), Vector3::zero()); }
    Bounds bounds() const;
    // Drawn by some camera in this or the previous frame.
    bool isVisible() const;
    // The behaviours of this object that implement WillRenderObjectReceiver,
    // with their receiver side; found again only when the object's
    // components change.
    struct Receiver {
        Behaviour* behaviour;
        WillRenderObjectReceiver* receiver;
    };
    const std::vector<Receiver>& receivers() const;

    void OnEnable() override;
    void OnDisable() override;

    // Enabled renderers of active objects, in the order they were enabled.
    static const std::vector<Renderer*>& All();
    void MarkRendered();
    void MarkRendered(int frame);

private:
    bool OwnsInstance(const Material* m) const;
    std::shared_ptr<Material> Instance(size_t slot);
    std::vector<const Material*> instances_;  // identities of the copies made here
    int lastRenderedFrame_ = -10;
    EnabledList<Renderer>::Membership listing_;
    mutable uint64_t boundsVersion_ = 0;  // transform version the cached box is for
    mutable Bounds boundsLocal_;
    mutable Bounds boundsWorld_;
    mutable uint32_t receiversVersion_ = ~0u;  // components version the list is for
    mutable std::vector<Receiver> receivers_;
};

}  // namespace platform
