/*
 * Keeps each object's pose relative to its parent and works out world values by walking up the
 * parent chain on each request, with no cache. World setters convert to local values first, and
 * pose changes end in Touch, which renews the version and notifies. The tree is stored twice: the
 * GameObject's children own the objects, while the Transform's children are plain pointers. Both
 * lists must keep the same order, because one index is used for both.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace platform {

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

// Roots are counted in their scene's root list; a root without a scene reports 0.
int Transform::GetSiblingIndex() const {
    if (!parent_) {
        if (Scene* s = gameObject()->scene()) {
            for (size_t i = 0; i < s->roots_.size(); ++i)
                if (s->roots_[i].get() == gameObject()) return static_cast<int>(i);
        }
        return 0;
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

// Does nothing for roots. The index is the final position: in A, B, C, D, moving B to 2 first
// leaves A, C, D and then gives A, C, B, D.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    GameObject* p = parent_->gameObject();
    int from = GetSiblingIndex();
    int n = static_cast<int>(parent_->children_.size());
    index = std::clamp(index, 0, n - 1);
    if (from == index) return;
    // Ownership is taken out before the erase, which would otherwise destroy the object.
    auto owned = std::move(p->children_[static_cast<size_t>(from)]);
    p->children_.erase(p->children_.begin() + from);
    parent_->children_.erase(parent_->children_.begin() + from);
    p->children_.insert(p->children_.begin() + index, std::move(owned));
    parent_->children_.insert(parent_->children_.begin() + index, this);
    ++hierarchyVersion_;
}

// The huge index is clamped to the last position.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Moves the object with its whole subtree, or to the scene's roots when newParent is null. The
// cycle test starts at newParent itself, so making an object its own parent is refused too.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* t = newParent; t; t = t->parent_)
        if (t == this) return;  // never under one's own subtree
    // Read before parent_ changes, because these values are computed through the old parent.
    const Vector3 wp = position();
    const Quaternion wr = rotation();
    const Vector3 ws = lossyScale();
    GameObject* go = gameObject();

    std::unique_ptr<GameObject> owned = Engine::Detach(go);
    if (!owned) return;  // a template root is owned by its holder; it cannot be reparented

    parent_ = newParent;
    ++hierarchyVersion_;
    if (newParent) {
        GameObject* np = newParent->gameObject();
        np->children_.push_back(std::move(owned));
        newParent->children_.push_back(this);
        // The subtree follows its new parent into another scene, such as the persistent one.
        if (np->scene_ != go->scene_) go->ForEachInTree([&](GameObject* o) { o->scene_ = np->scene_; });
    } else {
        go->scene_->roots_.push_back(std::move(owned));
    }
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        if (newParent) {
            Vector3 ps = newParent->lossyScale();
            // Divides the old world scale by the parent's: 6 under a parent of 2 gives 3. A zero
            // parent scale gives 0 instead of a division by zero.
            localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
        } else {
            localScale_ = ws;
        }
    }
    // Needed even when the local values are kept, since the new parent alone changes the world
    // pose.
    Touch();
    if (go->scene_) go->RefreshActiveInHierarchy(newParent ? newParent->gameObject()->activeInHierarchy() : true);
}

// Matches one name per level among direct children, first match first, with no deeper search.
// "A/B" finds B under A; an empty path returns this transform, and a trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

// A transform counts as its own child here; null gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Works from the back, so A, B, C join the scene's roots as C, B, A.
void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr);
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(Quaternion q) {
    // Normalised so that rounding errors do not build up over repeated rotations.
    localRotation_ = q.normalized();
    Touch();
}
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->TransformPoint(localPosition_);
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    return parent_->rotation() * localRotation_;
}

// Multiplies the scales axis by axis and ignores rotation between levels, so under a rotated
// parent with uneven scale it is only an approximation.
Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    return Vector3::Scale(parent_->lossyScale(), localScale_);
}

Vector3 Transform::LocalPositionFor(Vector3 world) const {
    return parent_ ? parent_->InverseTransformPoint(world) : world;
}

// Solves parent * local = world for local.
Quaternion Transform::LocalRotationFor(Quaternion world) const {
    return (parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world).normalized();
}

void Transform::SetPosition(Vector3 p) {
    localPosition_ = LocalPositionFor(p);
    Touch();
}

void Transform::SetRotation(Quaternion q) {
    localRotation_ = LocalRotationFor(q);
    Touch();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    if (isRect_) {
        // A rect re-derives its layout on each change, in this order.
        SetPosition(p);
        SetRotation(q);
        return;
    }
    // Neither local value depends on the other, so one change covers both.
    localPosition_ = LocalPositionFor(p);
    localRotation_ = LocalRotationFor(q);
    Touch();
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

// Scale, then rotate, then move, then the same through each parent. With scale 2, no rotation and
// position x = 1, a point at x = 3 lands at 7.
Vector3 Transform::TransformPoint(Vector3 p) const {
    Vector3 v = localRotation_ * Vector3::Scale(localScale_, p) + localPosition_;
    return parent_ ? parent_->TransformPoint(v) : v;
}

// Undoes the outermost parent first, then the steps of TransformPoint in reverse: 7 becomes (7 -
// 1) / 2 = 3. An axis with zero scale cannot be undone and gives 0.
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    Vector3 local = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vector3 v = Quaternion::Inverse(localRotation_) * (local - localPosition_);
    // Most objects have a unit scale, and a division by one changes nothing.
    if (localScale_ == Vector3::one()) return v;
    return Vector3(localScale_.x != 0 ? v.x / localScale_.x : 0, localScale_.y != 0 ? v.y / localScale_.y : 0,
                   localScale_.z != 0 ? v.z / localScale_.z : 0);
}

// Leaves out the position, so it suits offsets rather than points.
Vector3 Transform::TransformVector(Vector3 v) const {
    Vector3 r = localRotation_ * Vector3::Scale(localScale_, v);
    return parent_ ? parent_->TransformVector(r) : r;
}

void Transform::Translate(Vector3 d, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(d) : d));
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Transform::Rotate(Vector3 euler, Space space) {
    Quaternion q = Quaternion::Euler(euler);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space space) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

// Swings the position around the point and turns the object by the same amount. Half a turn about
// the y axis through the origin takes (1, 0, 0) to (-1, 0, 0).
void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 d = target - position();
    // A target closer than about 1e-6 gives no usable direction, so the rotation stays.
    if (d.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

namespace {
uint64_t nextVersion = 1;
}

uint64_t Transform::version() const {
    // Every change takes a fresh number from one counter, so the newest along
    // the parent chain changes whenever this pose or any parent's did
    // (including a move to another parent).
    uint64_t v = version_;
    // With 5 here and 9 on a parent the result is 9. Children need no update when a parent moves;
    // the cost is this walk on each query.
    for (const Transform* t = parent_; t; t = t->parent_) v = std::max(v, t->version_);
    return v;
}

// The new number is set before the notification, so the handler already sees the changed version.
void Transform::Touch() {
    version_ = ++nextVersion;
    OnTransformChanged();
}

// Renews the version without calling OnTransformChanged.
void Transform::Relinked() { version_ = ++nextVersion; }

// Writes the fields directly so that one Touch covers all three. The values are local, so under
// different parents the world poses may still differ.
void Transform::CopyPoseFrom(const Transform& o) {
    localPosition_ = o.localPosition_;
    localRotation_ = o.localRotation_;
    localScale_ = o.localScale_;
    Touch();
}

}  // namespace platform
