/*
 * Enabling adds a collider to the 3D world and disabling or destroying it takes it out. The owner
 * and box queries use the recorded placement where there is one and otherwise work from the object
 * hierarchy.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

Collider::Collider() = default;

Collider::~Collider() {
    if (index_ >= 0) PhysicsWorld::Get()->RemoveCollider(this);
}

void Collider::OnEnable() { PhysicsWorld::Get()->AddCollider(this); }
void Collider::OnDisable() { PhysicsWorld::Get()->RemoveCollider(this); }

Rigidbody* Collider::attachedRigidbody() const {
    // A queued collider's owner_ is passed over in favour of a fresh parent search.
    if (placed_ && !queued_) return owner_;
    if (!gameObject()) return nullptr;
    return gameObject()->GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
    if (!gameObject()) return {};
    const Transform* t = transform();
    btTransform pose = ToBt(t->TransformPoint(center), t->rotation());
    const btCollisionShape* shape = shape_.get();
    std::unique_ptr<btCollisionShape> temp;
    if (placed_ && body_ && body_->inWorld) {
        if (ownBody_) {
            pose = ownBody_->object->getWorldTransform();
        } else if (body_->compound) {
            // Child transforms are relative to the body, so this collider's own one is multiplied
            // onto the body's pose.
            for (int i = 0; i < body_->compound->getNumChildShapes(); ++i)
                if (body_->ColliderAt(i) == this)
                    pose = body_->object->getWorldTransform() * body_->compound->getChildTransform(i);
        }
    }
    if (!shape) {
        // temp owns this shape until the box has been read.
        temp = CreateShape(Abs(t->lossyScale()));
        shape = temp.get();
    }
    btVector3 mn, mx;
    shape->getAabb(pose, mn, mx);
    Bounds b;
    b.center = FromBt((mn + mx) * 0.5f);
    b.extents = FromBt((mx - mn) * 0.5f);
    return b;
}

}  // namespace platform
