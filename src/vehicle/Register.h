// Registration of the game's layer over the vehicle controller (gearbox, brake
// and drive settings; the fifth wheel and its zone, sensors and gauges) and of
// the reset of their statics; safe to call again.
#pragma once

void RegisterVehicleTypes();
