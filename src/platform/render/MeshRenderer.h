// Draws the mesh of the MeshFilter on its object with its materials.
#pragma once

#include "platform/core/Reflect.h"
#include "platform/render/Renderer.h"

namespace platform {

class MeshFilter;

class MeshRenderer : public Renderer {
public:
    CARPARK_REFLECT(MeshRenderer);
    // The mesh's bounds; an empty box at the origin without a mesh.
    Bounds localBounds() const override;

private:
    // The object's mesh filter, found again only when its components change.
    mutable const MeshFilter* filter_ = nullptr;
    mutable uint32_t filterVersion_ = ~0u;
};

}  // namespace platform
