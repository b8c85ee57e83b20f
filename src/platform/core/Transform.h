// Position, rotation and scale of a GameObject, and its place in the
// hierarchy. Local values are stored; world values are derived on demand.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

enum class Space { World, Self };

class Transform : public Component {
public:
    Transform() = default;

    Transform* parent() const { return parent_; }
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Keeps the world pose unless worldPositionStays is false.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    // Child by path ("a/b/c"), direct children first; inactive ones included.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;
    void DetachChildren();

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalPosition(Vector3 p);
    void SetLocalRotation(Quaternion q);
    void SetLocalScale(Vector3 s);
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const;

    void Translate(Vector3 d, Space space = Space::Self);
    void Rotate(Vector3 euler, Space space = Space::Self);
    void Rotate(Vector3 axis, float angle, Space space = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform* target, Vector3 worldUp = Vector3::up()) { LookAt(target->position(), worldUp); }

    // Bumped on every change of this transform or of a parent; lets caches
    // (physics, renderers) tell whether the pose moved.
    uint64_t version() const;
    // Bumped whenever an object is linked under a parent or taken out of
    // one, or moved among its siblings, anywhere; lets layout passes and hit
    // tests skip work in frames in which the hierarchy stayed as it was.
    static uint64_t hierarchyVersion() { return hierarchyVersion_; }
    // True for a RectTransform: the UI walks test their children with this
    // rather than a cast per child and frame.
    bool isRect() const { return isRect_; }

protected:
    explicit Transform(bool rect) : isRect_(rect) {}
    virtual void OnTransformChanged() {}

private:
    friend class GameObject;
    friend class Engine;
    void Touch();
    // The local position and rotation that put this transform at a world pose.
    Vector3 LocalPositionFor(Vector3 world) const;
    Quaternion LocalRotationFor(Quaternion world) const;
    // A new version without OnTransformChanged: the pose is the same but the
    // parent chain is another (a template linked under a parent).
    void Relinked();
    void CopyPoseFrom(const Transform& o);

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    uint64_t version_ = 1;
    bool isRect_ = false;
    static inline uint64_t hierarchyVersion_ = 0;
};

}  // namespace platform
