#include "platform/render/Light.h"

#include <algorithm>

namespace platform {
namespace {
std::vector<Light*>& Registry() {
    static std::vector<Light*> all;
    return all;
}
}  // namespace

Light::~Light() {
    if (listed_) std::erase(Registry(), this);
}

const std::vector<Light*>& Light::allLights() {
    return Registry();
}

void Light::OnEnable() {
    if (!listed_) Registry().push_back(this);
    listed_ = true;
}

void Light::OnDisable() {
    if (listed_) std::erase(Registry(), this);
    listed_ = false;
}

}  // namespace platform
