/*
 * Turns the rewind controls into a position in the vehicle's recorded history and hands the
 * vehicle back to the player afterwards. The buttons only set flags; Update moves the timer and
 * slider from them and passes the value to ChangeValue, which poses the vehicle. Play starts a
 * full wind-back or ends the session through Stop, and Stop starts the cool-down that
 * RewindableVehicle reads from the image's fill. The flags are also mirrored to
 * PlayerPrefsManager, so code that changes them relies on Update or SetBooleans to publish them.
 */
#include "level/RewindManager.h"

#include "level/GameControllerNEW.h"
#include "level/RewindableVehicle.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "store/PlayerPrefsManager.h"

using namespace platform;

// A controller on the same object wins; the scene-wide search is the fallback.
GameControllerNEW* RewindManager::Level() const {
    if (auto* gc = GetComponent<GameControllerNEW>()) return gc;
    return GameObject::FindObjectOfType<GameControllerNEW>();
}

// Without a slider the position counts as highVal, so with the default of 1 Play takes its
// full-rewind branch.
float RewindManager::SliderValue() const { return RewindSlider ? RewindSlider->value() : highVal; }

// Sets the value without notifying, because ChangeValue calls this itself and would be entered
// again if the slider's change event were wired to it.
void RewindManager::SetSlider(float v) {
    if (RewindSlider) RewindSlider->SetValueWithoutNotify(v);
}

void RewindManager::SetKinematic(bool on) {
    if (CarController* car = carRef.get())
        if (Rigidbody* rb = car->rigid()) rb->isKinematic = on;
}

void RewindManager::Start() {
    // A flag left standing by an earlier run (stopped mid-rewind) would hold
    // every parking spot for good.
    SetBooleans();
    if (RewindSlider) {
        RewindSlider->SetMinValue(lowVal);
        RewindSlider->SetMaxValue(highVal);
        SetSlider(highVal);
    }
    rewindObject = GameObject::FindObjectOfType<RewindableVehicle>();
    if (rewindObject) rewindObject->SetRecordingPeriod(recordingPeriod);
    // The vehicle may not exist yet when the level starts; in that case FindCar is retried every
    // second until it finds one.
    if (GameObject::FindObjectOfType<CarController>())
        FindCar();
    else
        InvokeRepeating(&RewindManager::FindCar, 1.0f, 1.0f);
}

void RewindManager::FindCar() {
    CarController* car = GameObject::FindObjectOfType<CarController>();
    if (!car) return;
    // Ends the retry; reached from Start directly, there is no repeat to cancel.
    CancelInvoke(&RewindManager::FindCar);
    carRef = car;
    if (!camRef) camRef = GameObject::FindObjectOfType<VehicleCamera>();
    if (!rewindObject) {
        rewindObject = car->GetComponent<RewindableVehicle>();
        if (rewindObject) rewindObject->SetRecordingPeriod(recordingPeriod);
    }
    if (vcamRewind) {
        vcamRewind->Follow = car->transform();
        vcamRewind->LookAt = car->transform();
    }
}

void RewindManager::Update() {
    const float dt = Time::deltaTime;
    // With fillSpeed 5, a timer of 2 puts the slider at 0.4, and one more second moves it to 0.6.
    if (isForward && SliderValue() <= 1.0f) {
        timer += dt;
        SetSlider(timer / fillSpeed);
        ChangeValue(SliderValue());
    }
    if (isRewind) {
        if (SliderValue() >= 0.005f) {
            timer -= dt;
            SetSlider(timer / fillSpeed);
            ChangeValue(SliderValue());
        }
        // isRewind is tested again because ChangeValue clears it while a finger is on the slider.
        // Near zero, Play sees a value other than 1 and so calls Stop, which ends the wind-back
        // and returns control.
        if (isRewind && SliderValue() <= 0.007f) Play();
    }
    if (AfterRewindImage && AfterRewindImage->gameObject()->activeSelf()) {
        timer1 += dt;
        // At 0.125 per second, 4 s gives a fill of 0.5 and 8 s a fill of 1. The image is hidden
        // with its fill left at 1, which is what ends the cool-down for RewindableVehicle.
        AfterRewindImage->SetFillAmount(timer1 * kCoolDownRate);
        if (AfterRewindImage->fillAmount() >= 1.0f) {
            AfterRewindImage->gameObject()->SetActive(false);
            if (BGOfAfterRewindImage) BGOfAfterRewindImage->SetActive(false);
        }
    }
    // The flag follows the controls; it is written again only when they change.
    const int now = (movingClick ? 1 : 0) | (isRewind ? 2 : 0) | (isForward ? 4 : 0);
    if (now != written_) SetBooleans();
}

void RewindManager::ChangeValue(float val) {
    // A finger on the slider overrides the buttons, so Update stops stepping against the drag.
    if (movingClick) {
        isForward = false;
        isRewind = false;
    }
    SetSlider(val);
    // Keeps the timer in step with a dragged slider: 0.4 gives 2 s, and with the default fillSpeed
    // Update then continues from 0.4.
    timer = val * 5.0f;
    if (RewindableVehicle* v = rewindObject.get()) {
        // Recording stops before the pose is applied, so the wound-back motion isn't recorded as
        // new driving. The body stays kinematic until Stop, so physics doesn't push it off that
        // pose.
        v->StopRecording = true;
        v->RewindTo(val);
    }
    if (vcamRewind) vcamRewind->Priority = kRewindCameraPriority;
    SetKinematic(true);
}

void RewindManager::Play() {
    // While this is set, RewindableVehicle ignores contacts. It stays set during a full wind-back;
    // on the other branch Stop has already cleared it when this function goes on.
    if (GameControllerNEW* gc = Level()) gc->isWaitingforRewind = true;
    // A slider still at the newest moment means no position was picked, so the whole history is
    // wound back. At 0.6, say, the vehicle drives on from that point.
    if (SliderValue() != 1.0f) {
        Stop();
    } else {
        isRewind = true;
        if (rewindObject) rewindObject->StartRewind();
    }
    if (PlayBtn) PlayBtn->SetActive(false);
    if (carRef) carRef->engineRunning = true;
}

void RewindManager::Stop() {
    isForward = false;
    isRewind = false;
    if (RewindPanel) RewindPanel->SetActive(false);
    if (RewindableVehicle* v = rewindObject.get()) {
        v->StopRewind();
        // Undoes what ChangeValue set up: recording resumes, the rewind camera drops to priority 0
        // and the body is dynamic again.
        v->StopRecording = false;
    }
    if (vcamRewind) vcamRewind->Priority = 0;
    SetKinematic(false);
    if (carRef) carRef->engineRunning = true;
    if (camRef && carRef) camRef->SetTarget(carRef.get());
    timer1 = 0.0f;
    if (AfterRewindImage) {
        // Empty at once: a contact in this very frame is inside the cool-down.
        AfterRewindImage->SetFillAmount(0.0f);
        AfterRewindImage->gameObject()->SetActive(true);
    }
    if (BGOfAfterRewindImage) BGOfAfterRewindImage->SetActive(true);
    if (GameControllerNEW* gc = Level()) gc->isWaitingforRewind = false;
}

void RewindManager::Forward() {
    isForward = true;
    isRewind = false;
    movingClick = false;
}

void RewindManager::Rewind() {
    isForward = false;
    isRewind = true;
    movingClick = false;
}

void RewindManager::ToggleMovingClick(bool on) { movingClick = on; }

// Packs the flags as bits, so finger plus rewind gives 3; Update compares this with the current
// flags to skip needless writes.
void RewindManager::SetBooleans() {
    PlayerPrefsManager::SetRewindClearChecks(movingClick, isRewind, isForward);
    written_ = (movingClick ? 1 : 0) | (isRewind ? 2 : 0) | (isForward ? 4 : 0);
}

void RewindManager::OpenPanel() {
    isForward = false;
    isRewind = false;
    movingClick = false;
    SetSlider(highVal);
    // The timer must match the slider, or the first Rewind step would jump; the defaults give 1 *
    // 5 = 5 s.
    timer = highVal * fillSpeed;
    if (PlayBtn) PlayBtn->SetActive(true);
}

void RewindManager::Reflect(ComponentBuilder<RewindManager>& r) {
    r.FIELD(RewindPanel);
    r.FIELD(RewindSlider);
    r.FIELD(PlayBtn);
    r.FIELD(lowVal);
    r.FIELD(highVal);
    r.FIELD(fillSpeed);
    r.FIELD(timer);
    r.FIELD(timer1);
    r.FIELD(recordingPeriod);
    r.FIELD(isForward);
    r.FIELD(isRewind);
    r.FIELD(movingClick);
    r.FIELD(AfterRewindImage);
    r.FIELD(BGOfAfterRewindImage);
    r.FIELD(rewindObject);
    r.FIELD(carRef);
    r.FIELD(camRef);
    r.FIELD(vcamRewind);
    r.METHOD(Play);
    r.METHOD(Stop);
    r.METHOD(Forward);
    r.METHOD(Rewind);
    r.METHOD(ChangeValue);
    r.METHOD(ToggleMovingClick);
    r.METHOD(SetBooleans);
    r.METHOD(OpenPanel);
}
