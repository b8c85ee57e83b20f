// Holds the mesh a MeshRenderer on the same object draws.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace platform {

class MeshFilter : public Component {
public:
    CARPARK_REFLECT(MeshFilter);
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Mesh> sharedMesh() const { return mesh; }
};

}  // namespace platform
