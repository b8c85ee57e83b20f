#include "platform/render/Light.h"

#include <algorithm>

namespace platform {
namespace {
EnabledList<Light>& Registry() {
    static EnabledList<Light> all;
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

}  // namespace platform
