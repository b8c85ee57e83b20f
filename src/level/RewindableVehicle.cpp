/*
 * Filters the vehicle's contacts and turns the remaining ones into a delayed crash.
 * OnCollisionEnter schedules either CollisionCall, which reports to the level controller and
 * freezes the body, or GameOver when isDontRewind is set. RewindManager shares state with it both
 * ways: its image fill and the StopRecording flag it sets here suppress contacts, and its Stop
 * makes the body dynamic again.
 */
#include "level/RewindableVehicle.h"

#include "level/GameControllerNEW.h"
#include "level/ParkingDirectionChecker.h"
#include "level/RewindManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/tween/DOTween.h"

using namespace platform;

namespace {

// The tag may sit on the collision's object or on the collider's own object, which can differ, so
// both are checked.
bool Tagged(const Collision& c, std::string_view tag) {
    if (c.gameObject && c.gameObject->CompareTag(tag)) return true;
    return c.collider && c.collider->gameObject()->CompareTag(tag);
}

}  // namespace

void RewindableVehicle::Start() {
    gameManager = GameObject::FindObjectOfType<GameControllerNEW>();
    rewindManager = GameObject::FindObjectOfType<RewindManager>();
    _parkingChecker = GameObject::FindObjectOfType<ParkingDirectionChecker>();
    mainCamera = Camera::main();
    // A full image means no cool-down; without this, contacts before the first rewind could be
    // ignored.
    if (rewindManager && rewindManager->AfterRewindImage) rewindManager->AfterRewindImage->SetFillAmount(1.0f);
}

// Any fill other than exactly 1 counts as cooling down. With no manager or no image there is no
// cool-down.
bool RewindableVehicle::CoolingDown() const {
    const RewindManager* m = rewindManager.get();
    return m && m->AfterRewindImage && m->AfterRewindImage->fillAmount() != 1.0f;
}

void RewindableVehicle::OnCollisionEnter(const Collision& c) {
    if (Tagged(c, "ToIgnore")) return;
    // Outside a driving level (the showroom) a contact is no crash.
    GameControllerNEW* gc = gameManager.get();
    if (!gc || gc->isWaitingforRewind) return;
    if (CoolingDown()) return;
    // While the vehicle is being wound back it is moved, not driven.
    if (isRewinding() || StopRecording) return;
    if (isDontRewind) {
        Invoke(&RewindableVehicle::GameOver, 0.7f);
        if (!c.contacts.empty()) MakeAnimatedSequence(c.collider ? c.collider->gameObject() : c.gameObject,
                                                      c.contacts.front().point);
        return;
    }
    if (gc->levelFinished || Tagged(c, "Ignored")) return;
    // One crash often brings several contacts; those arriving during the 1 s wait are dropped
    // until CollisionCall clears the flag.
    if (OnceCollide) return;
    OnceCollide = true;
    Invoke(&RewindableVehicle::CollisionCall, 1.0f);
}

void RewindableVehicle::CollisionCall() {
    OnceCollide = false;
    // Checked again because a rewind may have ended, and its cool-down begun, during the 1 s wait.
    if (CoolingDown()) return;
    if (GameControllerNEW* gc = gameManager.get()) gc->YouCrashed();
    if (Rigidbody* rb = body()) rb->isKinematic = true;
}

void RewindableVehicle::GameOver() {
    // A counter of 1 or more costs health; at 0, or without a checker, the level fails.
    if (ParkingDirectionChecker* checker = _parkingChecker.get(); checker && checker->counter >= 1)
        checker->ReducePlayerHealth();
    else if (GameControllerNEW* gc = gameManager.get())
        gc->gameOver();
}

void RewindableVehicle::RewardCall() {
    if (GameControllerNEW* gc = gameManager.get()) gc->OneTimeFreeReward();
}

void RewindableVehicle::MakeAnimatedSequence(GameObject* hitObject, Vector3 contact) {
    if (!hitObject) return;
    if (onHitMaterial)
        if (auto* r = hitObject->GetComponent<Renderer>()) {
            // Only the first material slot is replaced; a renderer with no materials gets one
            // added.
            if (r->materials.empty())
                r->materials.push_back(onHitMaterial);
            else
                r->materials[0] = onHitMaterial;
        }
    if (!collisionObject) return;
    // The effect is placed 1.5 units above the contact point, with the rotation of the object that
    // was hit.
    GameObject* effect = Instantiate(collisionObject.get(), contact + Vector3(0.0f, 1.5f, 0.0f),
                                     hitObject->transform()->rotation());
    if (!effect) return;
    effect->SetActive(true);
    if (Camera* cam = mainCamera.get()) DOLookAt(effect->transform(), cam->transform()->position(), 1.0f);
    // The turn towards the camera runs outside this sequence and takes 1 s, so it is over before
    // the shake, which starts at 2 s and ends at 4 s.
    DOTween::Sequence().AppendInterval(2.0f).Append(DOShakeScale(effect->transform(), 2.0f, 1.0f, 10, 45.0f, true));
}

void RewindableVehicle::Reflect(ComponentBuilder<RewindableVehicle>& r) {
    // Brings in the recorder's own reflected members along with the ones below.
    r.Base<RewindRecorder>();
    r.FIELD(gameManager);
    r.FIELD(rewindManager);
    r.FIELD(_parkingChecker);
    r.FIELD(mainCamera);
    r.FIELD(isDontRewind);
    r.FIELD(onHitMaterial);
    r.FIELD(collisionObject);
    r.FIELD(OnceCollide);
    r.METHOD(CollisionCall);
    r.METHOD(GameOver);
    r.METHOD(RewardCall);
}
