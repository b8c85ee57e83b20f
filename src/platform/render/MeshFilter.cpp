/*
 * Exposes the mesh field to reflection under the name "mesh".
 */
#include "platform/render/MeshFilter.h"

#include "platform/core/Reflection.h"

namespace platform {

void MeshFilter::Reflect(platform::ComponentBuilder<MeshFilter>& r) {
    r.FIELD(mesh);
}

}  // namespace platform
