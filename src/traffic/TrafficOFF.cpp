/*
 * Works in two timed steps: the tagged object is looked up after 1 s and, if the stored device
 * flag is 1, destroyed a second later. The look-up must come first, since it overwrites the
 * reference.
 */
#include "traffic/TrafficOFF.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/prefs/PlayerPrefs.h"
#include "store/StoreKeys.h"

using namespace platform;

void TrafficOFF::Start() {
    Invoke(&TrafficOFF::FindTargets, 1.0f);
    Invoke(&TrafficOFF::DestroyThem, 2.0f);
}

void TrafficOFF::FindTargets() {
    _traffic = GameObject::FindWithTag("TrafficParent");
}

void TrafficOFF::DestroyThem() {
    if (PlayerPrefs::GetInt(StoreKeys::LowEndDevice) == 1 && _traffic) Destroy(_traffic.get());
}

void TrafficOFF::Reflect(ComponentBuilder<TrafficOFF>& r) {
    r.FIELD(_traffic);
    r.METHOD(FindTargets);
    r.METHOD(DestroyThem);
}
