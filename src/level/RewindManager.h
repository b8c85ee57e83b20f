// The rewind panel of a driving level: a slider over the vehicle's recorded
// history, play, rewind and forward buttons, the camera that shows the
// vehicle while it is wound back, and the 8 s cool-down display after it
// drives on (crashes are ignored until the cool-down image is full).
#pragma once

#include "platform/cameras/VirtualCamera.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/VehicleCamera.h"

class RewindableVehicle;
class GameControllerNEW;

class RewindManager : public platform::Behaviour {
public:
    CARPARK_REFLECT(RewindManager);

    platform::Ref<platform::GameObject> RewindPanel;
    platform::Ref<platform::Slider> RewindSlider;
    platform::Ref<platform::GameObject> PlayBtn;
    float lowVal = 0.0f;
    float highVal = 1.0f;
    // Seconds for the slider's full range when stepping.
    float fillSpeed = 5.0f;
    float timer = 5.0f;
    // Seconds of the cool-down so far.
    float timer1 = 0.0f;
    // Seconds of motion the vehicle keeps for a rewind (a level setting).
    float recordingPeriod = 10.0f;

    bool isForward = false;
    bool isRewind = false;
    // The player's finger is on the slider.
    bool movingClick = false;

    platform::Ref<platform::Image> AfterRewindImage;
    platform::Ref<platform::GameObject> BGOfAfterRewindImage;

    platform::Ref<RewindableVehicle> rewindObject;
    platform::Ref<platform::CarController> carRef;
    platform::Ref<platform::VehicleCamera> camRef;
    platform::Ref<platform::VirtualCamera> vcamRewind;

    // Priority of the rewind camera while winding back.
    static constexpr int kRewindCameraPriority = 15;
    // Fill per second of the cool-down image (full after 8 s).
    static constexpr float kCoolDownRate = 0.125f;

    void Start() override;
    void Update() override;

    void Play();
    void Stop();
    void Forward();
    void Rewind();
    void ChangeValue(float val);
    void ToggleMovingClick(bool on);
    void SetBooleans();
    // The panel as it opens for a crash: slider at the newest moment, the
    // play button showing.
    void OpenPanel();

private:
    void FindCar();
    float SliderValue() const;
    void SetSlider(float v);
    void SetKinematic(bool on);
    GameControllerNEW* Level() const;

    // The controls last written to the store's rewind flag (bits: finger,
    // rewind, forward).
    int written_ = 0;
};
