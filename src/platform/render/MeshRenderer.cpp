/*
 * Supplies a renderer's local bounds from the mesh in the object's MeshFilter, or Renderer's own
 * bounds when there is no filter or mesh.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/render/MeshFilter.h"

namespace platform {

Bounds MeshRenderer::localBounds() const {
    if (filterVersion_ != gameObject()->componentsVersion()) {
        filterVersion_ = gameObject()->componentsVersion();
        filter_ = GetComponent<MeshFilter>();
    }
    // The mesh is read afresh here, so replacing it needs no new filter lookup.
    if (filter_ && filter_->mesh) return filter_->mesh->bounds;
    return Renderer::localBounds();
}

void MeshRenderer::Reflect(ComponentBuilder<MeshRenderer>& r) {
    r.Base<Renderer>();
}

}  // namespace platform
