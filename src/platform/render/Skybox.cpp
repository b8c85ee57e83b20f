/*
 * Lists the material as the component's one reflected field.
 */
#include "platform/render/Skybox.h"

#include "platform/core/Reflection.h"

namespace platform {

void Skybox::Reflect(platform::ComponentBuilder<Skybox>& r) {
    r.FIELD(material);
}

}  // namespace platform
