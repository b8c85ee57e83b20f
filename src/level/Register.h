// Registration of the level components and of the reset of their statics;
// safe to call again.
#pragma once

void RegisterLevelTypes();
