// The level's nav mesh (Recast) and the crowd that steers its agents
// (DetourCrowd). The mesh is built from the static, solid colliders of
// every loaded scene: the tops of floors are walkable, everything standing
// on them is an obstacle, shrunk in by the agents' radius. A scene load or
// unload marks it stale; the next agent that needs it builds it again
// (Ensure), and the crowd with it.
//
// The crowd moves once per fixed step, after physics; agents carry their
// bodies to the crowd's positions in their next FixedUpdate.
#pragma once

#include <vector>

#include "platform/core/Math.h"

class dtCrowd;
class dtNavMesh;
class dtNavMeshQuery;

namespace platform {

struct NavMeshBuildSettings {
    float cellSize = 0.6f;
    float cellHeight = 0.2f;
    // The agents the mesh is made for: distance kept from obstacles, the
    // headroom they need, the step they climb and the steepest floor.
    float agentRadius = 1.2f;
    float agentHeight = 1.8f;
    float agentClimb = 0.4f;
    float agentMaxSlope = 40.0f;
};

class NavMesh {
public:
    // A solid box of the level (centre, half extents, rotation).
    struct Box {
        Vector3 center;
        Vector3 halfExtents;
        Quaternion rotation;
    };

    static inline NavMeshBuildSettings settings;

    // Builds from the level's static colliders now. False (and an empty
    // mesh) when there is nothing walkable.
    static bool Build();
    // Builds from the given boxes instead of the scene (tests, benchmarks).
    static bool BuildFromBoxes(const std::vector<Box>& boxes);
    // Builds if stale; true when a mesh is there.
    static bool Ensure();
    static void MarkDirty();
    static bool built();
    // Bumped by every build: agents added to an older crowd join anew.
    static int generation();
    // Wall-clock milliseconds of the last build.
    static double lastBuildMilliseconds();
    static int polygonCount();

    // The point of the mesh nearest to p within `range` (horizontally and
    // vertically); false when there is none.
    static bool SamplePosition(Vector3 p, Vector3& onMesh, float range = 2.0f);
    // Length of the shortest path over the mesh; negative when there is none.
    static float PathLength(Vector3 from, Vector3 to);

    // One step of crowd steering (the fixed-step hook calls it).
    static void UpdateCrowd(float dt);

    static dtCrowd* crowd();
    static dtNavMeshQuery* query();

    static void Install();
    static void Reset();
};

}  // namespace platform
