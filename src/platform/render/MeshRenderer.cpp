#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/render/MeshFilter.h"

namespace platform {

Bounds MeshRenderer::localBounds() const {
    if (const auto* f = GetComponent<MeshFilter>(); f && f->mesh) return f->mesh->bounds;
    return Renderer::localBounds();
}

void MeshRenderer::Reflect(ComponentBuilder<MeshRenderer>& r) {
    r.Base<Renderer>();
}

}  // namespace platform
