// Handling presets a scene puts on the vehicle controller's run-wide
// settings. DriveModeSelector and CustomControlCar apply them when they are
// created; other scenes (the one-touch mode) may call them directly.
#pragma once

namespace DrivePresets {

// Drive mode 0, 1 or 2 of a level: 0 Custom handling without skid marks,
// 1 Drift with skid marks (and a handbrake button), 2 Fun without skid
// marks (and a higher top speed for the player's car). Returns whether the
// mode shows the handbrake button; another mode changes nothing.
bool ApplyDriveMode(int driveMode);
// The single-control driving of the one-touch mode: Fun handling, automatic
// gear and reverse, gyro sensitivity 1, button sensitivity 2, gravity 4.
void ApplyCustomControl();

}  // namespace DrivePresets
