// Draws the mesh of the MeshFilter on its object with its materials.
#pragma once

#include "platform/core/Reflect.h"
#include "platform/render/Renderer.h"

namespace platform {

class MeshRenderer : public Renderer {
public:
    CARPARK_REFLECT(MeshRenderer);
    // The mesh's bounds; an empty box at the origin without a mesh.
    Bounds localBounds() const override;
};

}  // namespace platform
