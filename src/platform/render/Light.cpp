#include "platform/render/Light.h"

#include <algorithm>

#include "platform/core/Reflection.h"

namespace platform {
namespace {
EnabledList<Light>& Registry() {
    // Never destroyed: objects torn down after static destruction began (a process
    // that exits without Shutdown) still leave it.
    static EnabledList<Light>& all = *new EnabledList<Light>;
    return all;
}
}  // namespace

const std::vector<Light*>& Light::allLights() {
    return Registry().items();
}

void Light::OnEnable() {
    listing_.Join(Registry(), this);
}

void Light::OnDisable() {
    listing_.Leave();
}

void Light::Reflect(ComponentBuilder<Light>& r) {
    r.FIELD_AS("lightType", type);  // "type" names the component in scene files
    r.FIELD(color);
    r.FIELD(intensity);
    r.FIELD(range);
    r.FIELD(spotAngle);
    r.FIELD(shadows);
    r.FIELD(cullingMask);
}

}  // namespace platform
