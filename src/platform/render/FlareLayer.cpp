/*
 * Gives FlareLayer an empty reflected field list, since the component holds no data.
 */
#include "platform/render/FlareLayer.h"

#include "platform/core/Reflection.h"

namespace platform {

void FlareLayer::Reflect(platform::ComponentBuilder<FlareLayer>& /*r*/) {}

}  // namespace platform
