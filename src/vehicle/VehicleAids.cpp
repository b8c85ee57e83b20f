/*
 * Implements small driving aids that act on the car through UI buttons, trigger volumes and a
 * material. The brake buttons look up the player object at each press, while the speed zone finds
 * its car once, after a delay, and keeps it. Zones and bumps share one tag test that accepts
 * either the touched object or the body it belongs to.
 */
#include "vehicle/VehicleAids.h"

#include "level/GameControllerNEW.h"
#include "menu/VehicleModificationsMenu.h"
#include "platform/core/Debug.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/sdk/Haptics.h"
#include "platform/vehiclekit/VehicleSceneManager.h"

using platform::VehicleSceneManager;

namespace {

// A car is usually built of several colliders under one body, and the tag may sit only on the
// body's object, so both are tested.
bool TaggedBody(platform::Collider* other, std::string_view tag) {
    if (!other) return false;
    if (other->gameObject()->tag == tag) return true;
    platform::Rigidbody* body = other->attachedRigidbody();
    return body && body->gameObject()->tag == tag;
}

}  // namespace

// ---- BrakeLightsSystem --------------------------------------------------------------------

void BrakeLightsSystem::Reflect(platform::ComponentBuilder<BrakeLightsSystem>& r) {
    r.FIELD(brakeMat).FIELD(playerVehicle);
    r.METHOD(BrakesON).METHOD(BrakesOFF);
}

void BrakeLightsSystem::Start() { playerVehicle = GetComponent<platform::CarController>(); }

void BrakeLightsSystem::SetIntensity(float value) {
    // The material is looked up only while none is set, and the one found is kept for later calls.
    // If the lookup fails, the next call tries again.
    if (!brakeMat)
        if (auto* mods = GetComponent<VehicleModificationsMenu>()) {
            const int slot = mods->indexofBrakeMaterial;
            // The slot is checked for a negative value before the cast, which would turn -1 into a
            // huge index. With three materials, slots 0 to 2 pass.
            if (slot >= 0 && slot < static_cast<int>(mods->bodyMats.size()))
                brakeMat = mods->bodyMats[static_cast<size_t>(slot)];
        }
    if (brakeMat) brakeMat->SetFloat("_Intensity", value);
}

void BrakeLightsSystem::BrakesON() { SetIntensity(kOn); }
void BrakeLightsSystem::BrakesOFF() { SetIntensity(0.0f); }

// ---- LightController ----------------------------------------------------------------------

namespace {

// Yields null both when there is no player and when the player lacks the component, so callers
// need a single test.
template <class T>
T* OnPlayer() {
    platform::GameObject* player = GameControllerNEW::playerRef.get();
    return player ? player->GetComponent<T>() : nullptr;
}

}  // namespace

void LightController::Reflect(platform::ComponentBuilder<LightController>& r) {
    r.METHOD(OnPointerDown11).METHOD(OnPointerUp11).METHOD(OnPointerDown2).METHOD(OnPointerUp2);
}

void LightController::OnPointerDown11() {
    if (auto* mods = OnPlayer<VehicleModificationsMenu>()) mods->BrakesON();
}
void LightController::OnPointerUp11() {
    if (auto* mods = OnPlayer<VehicleModificationsMenu>()) mods->BrakesOFF();
}
void LightController::OnPointerDown2() {
    if (auto* lights = OnPlayer<BrakeLightsSystem>()) lights->BrakesON();
}
void LightController::OnPointerUp2() {
    if (auto* lights = OnPlayer<BrakeLightsSystem>()) lights->BrakesOFF();
}

// ---- UIScript ----------------------------------------------------------------------------------

void UIScript::Reflect(platform::ComponentBuilder<UIScript>& r) {
    r.FIELD(boostForce).FIELD(boostButton);
    r.METHOD(ApplyBoost);
}

void UIScript::ApplyBoost() {
    platform::GameObject* player = platform::GameObject::FindWithTag("Player");
    platform::CarController* car = player ? player->GetComponentInParent<platform::CarController>() : nullptr;
    if (!car) {
        platform::Debug::LogError("No car object found with tag 'Player'");
        return;
    }
    // The gear index counts from 0, the only gear that gets the boost. Testing it before the body
    // lookup keeps a press in another gear from logging an error.
    if (car->currentGear != 0) return;
    platform::Rigidbody* body = player->GetComponent<platform::Rigidbody>();
    if (!body) {
        platform::Debug::LogError("No Rigidbody component found on car object");
        return;
    }
    // VelocityChange ignores mass, so the default 20 adds 20 m/s along the object's forward axis
    // to a light or a heavy car alike.
    body->AddForce(player->transform()->forward() * boostForce, platform::ForceMode::VelocityChange);
}

// ---- SpeedZones ----------------------------------------------------------------------------

void SpeedZones::Reflect(platform::ComponentBuilder<SpeedZones>& r) {
    r.FIELD(TargetSpeed).FIELD(_playerCar);
    r.METHOD(FindCar);
}

void SpeedZones::Start() { Invoke(&SpeedZones::FindCar, kFindDelay); }

void SpeedZones::FindCar() {
    // The player's car; other cars of the level are not the zone's to slow.
    _playerCar = VehicleSceneManager::ActivePlayerVehicle();
    // With no active player vehicle the zone falls back to a car controller found in the scene.
    if (!_playerCar) _playerCar = platform::GameObject::FindObjectOfType<platform::CarController>();
}

void SpeedZones::OnTriggerStay(platform::Collider* other) {
    // Does nothing until FindCar has run, one second after the start. The limit goes to the
    // remembered car, whichever tagged collider is inside, and is written again on every stay
    // call.
    if (_playerCar && TaggedBody(other, "Player")) _playerCar->maxspeed = TargetSpeed;
}

// ---- SpeedBump --------------------------------------------------------------------------------

void SpeedBump::Reflect(platform::ComponentBuilder<SpeedBump>&) {}

void SpeedBump::OnTriggerEnter(platform::Collider* other) {
    if (!TaggedBody(other, "SpeedBumpeCollider")) return;
    // A new key starts at 0, so only the first contact taps. Two car parts entering one bump count
    // 0 to 1 with a tap, then 1 to 2 without.
    if (inside_[other]++ == 0) platform::sdk::Haptics::LightImpact();
}

void SpeedBump::OnTriggerExit(platform::Collider* other) {
    auto it = inside_.find(other);
    // Erasing at zero lets the next crossing tap again and keeps old collider pointers from piling
    // up. Colliders that were never counted are not found, so no tag test is needed.
    if (it != inside_.end() && --it->second <= 0) inside_.erase(it);
}
