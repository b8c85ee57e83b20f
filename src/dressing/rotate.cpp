/*
 * Turns its own transform in LateUpdate, scaling by deltaTime so the speed does not depend on the
 * frame rate.
 */
#include "dressing/rotate.h"

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void rotate::LateUpdate() { transform()->Rotate(axis * platform::Time::deltaTime); }

void rotate::Reflect(platform::ComponentBuilder<rotate>& r) { r.FIELD(axis); }
