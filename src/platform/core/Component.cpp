/*
 * Links components to their object and to the engine: names and tags are read from the GameObject,
 * while enabling and routines are passed on to Engine, which holds the lists and calls the
 * handlers.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"

namespace platform {

Component::~Component() = default;

void Component::BindType(uint32_t typeIndex) {
    typeIndex_ = typeIndex;
    castRow_ = type_detail::RowOf(typeIndex);
}

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(std::string_view t) const { return gameObject_->tag == t; }

std::string Component::TypeName() const {
    const TypeInfo* t = TypeRegistry::Find(typeid(*this));
    return t ? t->name : std::string();
}

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // On an inactive object only the flag changes; Engine::AwakenAll reads it when the object
    // becomes active and runs OnEnable then.
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    if (on)
        Engine::OnBehaviourEnabled(this);
    else
        Engine::OnBehaviourDisabled(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

Coroutine Behaviour::StartCoroutine(Routine routine) { return Engine::StartRoutine(this, std::move(routine)); }

void Behaviour::StopCoroutine(const Coroutine& c) {
    // A handle to a routine that another behaviour started is ignored, so a behaviour can stop
    // only its own.
    if (c.state() && c.state()->owner == this) Engine::StopRoutine(c.state());
}

void Behaviour::StopAllCoroutines() { Engine::StopRoutines(this); }

}  // namespace platform
