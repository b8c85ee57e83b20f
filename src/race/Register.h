// Registration of the race types.
#pragma once

void RegisterRaceTypes();
