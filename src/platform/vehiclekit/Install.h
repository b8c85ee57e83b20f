// Start-up of the vehicle package: the car, wheel, light and on-screen
// control types, the vehicle camera, and the resets of the package's
// settings and player vehicle. Installs physics, cameras and the UI input,
// which it builds on. Safe to call more than once.
#pragma once

namespace platform {

void InstallVehicleKit();

}  // namespace platform
