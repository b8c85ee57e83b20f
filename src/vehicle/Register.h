// Registration of the vehicle-control components (the fifth wheel and its
// zone, sensors and gauges) and of the reset of their statics; safe to call
// again.
#pragma once

void RegisterVehicleTypes();
