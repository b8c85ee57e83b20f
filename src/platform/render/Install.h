// Start-up of the render folder: component types, asset loaders, the render
// phase and the resets of its statics. Safe to call more than once.
#pragma once

namespace platform {

void InstallRender();

}  // namespace platform
