#pragma once

// The game's layer over the vehicle controller: gearbox, brake and drive settings.
void RegisterVehicleTypes();
