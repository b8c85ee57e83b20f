/*
 * The displayed colour is itself the state: each tick reads it back and flips it, with no separate
 * flag. Start has to paint green before the timer begins, because the first tick comes without
 * delay and turns it red.
 */
#include "traffic/TrafficLight.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

using namespace platform;

namespace {

// Colours compare equal channel by channel within the engine's tolerance.
bool Same(Color a, Color b) {
    constexpr float eps = 1e-5f;
    return std::fabs(a.r - b.r) < eps && std::fabs(a.g - b.g) < eps && std::fabs(a.b - b.b) < eps &&
           std::fabs(a.a - b.a) < eps;
}

}  // namespace

// The Light is read before the renderer, although SetColor writes to both. With neither present
// the result is clear, which does not match green.
Color TrafficLight::color() const {
    if (Light* l = GetComponent<Light>()) return l->color;
    if (Renderer* r = GetComponent<Renderer>())
        if (auto m = r->sharedMaterial()) return m->color();
    return Color::clear();
}

void TrafficLight::SetColor(Color c) {
    if (Light* l = GetComponent<Light>()) l->color = c;
    if (Renderer* r = GetComponent<Renderer>())
        if (auto m = r->material()) m->SetColor("_Color", c);
}

void TrafficLight::Start() {
    SetColor(Color::green());
    InvokeRepeating(&TrafficLight::Switch, 0.0f, kPeriod);
}

void TrafficLight::Switch() {
    // This is the state being entered, not the one being left, so it also decides whether the
    // barrier shows.
    const bool red = Same(color(), Color::green());
    SetColor(red ? Color::red() : Color::green());
    if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(red);
}

void TrafficLight::Reflect(ComponentBuilder<TrafficLight>& r) {
    r.METHOD(Switch);
}
