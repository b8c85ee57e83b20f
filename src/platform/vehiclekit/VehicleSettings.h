// Run-wide settings of the vehicle package, written by the game's option
// screens and level presets and read by every car each physics step, so a
// change reaches cars that already drive. Engine::Reset restores the defaults.
#pragma once

namespace platform {

// Which on-screen control steers the player's car on a phone.
enum class MobileController { TouchScreen, SteeringWheel, Gyro };

// Handling presets on top of each car's own stats. Custom drives on the stats
// as the prefab gives them; Drift loosens the rear and frees the tail on the
// handbrake; Fun grips harder, pulls harder and keeps the car pointing where
// it goes.
enum class BehaviorType { Custom, Drift, Fun };

struct VehicleSettings {
    static inline MobileController mobileController = MobileController::TouchScreen;
    // The gearbox picks forward gears by itself; off leaves them to the player.
    static inline bool useAutomaticGear = true;
    // Holding brake at a standstill engages reverse, and gas while reversing
    // brakes and then drives forward again.
    static inline bool autoReverse = true;
    static inline BehaviorType behaviorType = BehaviorType::Custom;
    static inline bool useSkidmarks = true;
    // Steering input per g of sideways tilt.
    static inline float gyroSensitivity = 2.5f;
    // How fast an on-screen button's input rises while held and falls once
    // released, in full travels per second.
    static inline float uiButtonSensitivity = 3.0f;
    static inline float uiButtonGravity = 5.0f;
    // A car that wakes up starts with its engine running.
    static inline bool runEngineAtAwake = true;

    static void ResetToDefaults();
};

}  // namespace platform
