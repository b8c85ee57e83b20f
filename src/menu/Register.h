// Registration of the menu components (main menu, showroom, mode and level
// selection) and of the boot scene's device check; each safe to call again.
#pragma once

void RegisterMenuTypes();
void RegisterBootTypes();
