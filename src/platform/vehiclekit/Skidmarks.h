// Tyre marks on the ground where cars slide: one mesh of quads for the
// whole scene, laid as a strip behind each sliding wheel; once all
// maxMarks quads are used the oldest are laid anew. Cars lay marks while
// VehicleSettings::useSkidmarks is on; the scene's Skidmarks object is made
// on first use when the scene has none.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Mesh;

class Skidmarks : public Behaviour {
public:
    CARPARK_REFLECT(Skidmarks);
    int maxMarks = 1024;
    float markWidth = 0.22f;
    // A strip grows by a new quad once the wheel is this far on.
    float minDistance = 0.25f;

    // Carries the strip ending at section `previous` on to `point` (-1, or a
    // section since laid over, starts a new strip). Returns the section the
    // strip now ends at, to pass in next time.
    int AddSkidMark(Vector3 point, Vector3 normal, float intensity, int previous);
    int markCount() const { return quads_; }
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }

    // The scene's marks, made when there are none.
    static Skidmarks* Instance();

    void Awake() override;

private:
    struct Section {
        Vector3 position;
        Vector3 left;  // half the width, across the strip
        int id = -1;
        bool drawn = false;  // ends a quad
    };
    void Prepare();
    std::vector<Section> sections_;  // ring, one per quad slot
    std::shared_ptr<Mesh> mesh_;
    int nextId_ = 0;
    int quads_ = 0;
    bool hasBounds_ = false;
};

}  // namespace platform
