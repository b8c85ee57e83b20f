// Registration of the parking-spot and checkpoint-route components and of the
// reset of their shared state; safe to call again.
#pragma once

void RegisterParkingTypes();
