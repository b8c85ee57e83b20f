/*
 * Builds a walkable mesh from boxes with Recast, and uses Detour to answer position and path
 * queries and to move a crowd on it. Data runs from scene colliders to boxes, to a triangle soup,
 * to Recast's grids and polygons, and ends as a Detour mesh, query and crowd in one shared
 * NavState. Building is lazy: scene changes only set a dirty flag, and Ensure rebuilds when it
 * finds it set. A build or Reset frees the old objects, so pointers from crowd() and query() must
 * not be kept across one; generation() shows that a build has happened.
 */
#include "platform/nav/NavMesh.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <array>
#include <chrono>
#include <cmath>
#include <memory>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"

namespace platform {
namespace {

constexpr int kMaxAgents = 64;
constexpr float kMaxAgentRadius = 3.0f;
// Limits both the polygons and the corners of a route in PathLength; a route that needs more
// polygons counts as not found.
constexpr int kMaxPathPolys = 256;

// The one mesh and its helpers. Either mesh, query and crowd all exist after a build or none does,
// so a non-null crowd stands for all three. generation goes up with each build attempt, failed
// ones included.
struct NavState {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    bool dirty = true;
    int generation = 0;
    int polys = 0;
    double buildMs = 0.0;

    // The crowd and the query point into the mesh, so they go first. Clearing the pointers lets a
    // later Free, or the destructor, run without freeing twice.
    void Free() {
        if (crowd) dtFreeCrowd(crowd);
        if (query) dtFreeNavMeshQuery(query);
        if (mesh) dtFreeNavMesh(mesh);
        crowd = nullptr, query = nullptr, mesh = nullptr;
        polys = 0;
    }
    ~NavState() { Free(); }
};

NavState& N() {
    static NavState s;
    return s;
}

// Flat arrays as Recast takes them: three floats per vertex and three vertex indices per triangle.
struct Soup {
    std::vector<float> verts;
    std::vector<int> tris;
};

// Adds a box's twelve triangles, each wound so that Recast sees its normal
// pointing out of the box (the top faces up, and so walkable).
void AddBox(Soup& soup, const NavMesh::Box& b) {
    Vector3 c[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the corner's sides: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5
        // (binary 101) lies at +x, -y, +z.
        const Vector3 local{(i & 1 ? 1.0f : -1.0f) * b.halfExtents.x,
                            (i & 2 ? 1.0f : -1.0f) * b.halfExtents.y,
                            (i & 4 ? 1.0f : -1.0f) * b.halfExtents.z};
        c[i] = b.center + b.rotation * local;
    }
    // Corners go round the edge of each face, so the diagonal from the first to the third splits
    // it into two triangles. Their winding is not uniform; the flip below settles it.
    static const int kFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                     {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    // Must be read before this box's corners are added. The third box starts at vertex 16.
    const int base = static_cast<int>(soup.verts.size() / 3);
    for (const Vector3& v : c) soup.verts.insert(soup.verts.end(), {v.x, v.y, v.z});
    for (const auto& f : kFaces) {
        const Vector3 centroid = (c[f[0]] + c[f[1]] + c[f[2]] + c[f[3]]) * 0.25f;
        const Vector3 out = centroid - b.center;
        for (const auto& t :
             {std::array<int, 3>{f[0], f[1], f[2]}, std::array<int, 3>{f[0], f[2], f[3]}}) {
            const Vector3 e0 = c[t[1]] - c[t[0]], e1 = c[t[2]] - c[t[0]];
            // Recast's normal is e0 x e1 in its own right-handed sense.
            const Vector3 n{e0.y * e1.z - e0.z * e1.y, e0.z * e1.x - e0.x * e1.z,
                            e0.x * e1.y - e0.y * e1.x};
            // For the top of an unrotated box with half extents of 1, corners 2, 3, 7 give the
            // normal (0, -4, 0), against the outward direction, so the triangle is stored as 2, 7,
            // 3.
            const bool flip = Vector3::Dot(n, out) < 0.0f;
            soup.tris.insert(soup.tris.end(), {base + t[0], base + (flip ? t[2] : t[1]),
                                               base + (flip ? t[1] : t[2])});
        }
    }
}

std::vector<NavMesh::Box> SceneBoxes() {
    std::vector<NavMesh::Box> boxes;
    for (Collider* col : GameObject::FindObjectsOfType<Collider>()) {
        // Only solid, active colliders without a rigidbody shape the mesh; bodies that can move
        // would leave it out of date.
        if (col->isTrigger || col->attachedRigidbody() || !col->isActiveAndEnabled()) continue;
        if (auto* box = dynamic_cast<BoxCollider*>(col)) {
            const Transform* t = box->transform();
            const Vector3 s = t->lossyScale();
            // A mirrored object has a negative scale, and the absolute value keeps the half extent
            // positive: size 2 at scale -3 gives 3.
            const Vector3 half{std::fabs(box->size.x * s.x) * 0.5f,
                               std::fabs(box->size.y * s.y) * 0.5f,
                               std::fabs(box->size.z * s.z) * 0.5f};
            boxes.push_back({t->TransformPoint(box->center), half, t->rotation()});
        } else {
            // Other shapes count as their bounds, unrotated, so a round or tilted collider blocks
            // more room than it fills.
            const Bounds b = col->bounds();
            boxes.push_back({b.center, b.extents, Quaternion::identity()});
        }
    }
    return boxes;
}

// Holds Recast's intermediate results, so that each early return in BuildSoup frees whatever has
// been allocated by then.
struct RecastBuild {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    ~RecastBuild() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

bool BuildSoup(const Soup& soup) {
    NavState& s = N();
    s.Free();
    // Cleared before anything can fail, so a level without a floor isn't built again on each
    // Ensure. The old mesh is already gone by now, so a failed build leaves none.
    s.dirty = false;
    ++s.generation;
    const int nverts = static_cast<int>(soup.verts.size() / 3);
    const int ntris = static_cast<int>(soup.tris.size() / 3);
    // Also keeps the bounds calculation below from reading an empty vertex array.
    if (ntris == 0) return false;
    // Read only here, so changed settings take effect at the next build; changing them doesn't
    // mark the mesh dirty.
    const NavMeshBuildSettings& st = NavMesh::settings;

    rcContext ctx(false);
    rcConfig cfg{};
    cfg.cs = st.cellSize;
    cfg.ch = st.cellHeight;
    cfg.walkableSlopeAngle = st.agentMaxSlope;
    // Recast wants these in cells. Height and radius round up and climb rounds down, so rounding
    // never lets an agent through where it doesn't fit: with cells 0.2 high, a height of 1.5
    // becomes 8 cells and a climb of 0.5 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(st.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(st.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(st.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas are counted in cells: isolated regions below 64 are dropped, and those below 400 are
    // merged into a neighbour where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour's own limit; dtCreateNavMeshData refuses polygons with more corners.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(soup.verts.data(), nverts, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    RecastBuild b;
    b.solid = rcAllocHeightfield();
    if (!b.solid || !rcCreateHeightfield(&ctx, *b.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                         cfg.cs, cfg.ch))
        return false;
    // Starts as all unwalkable. The marking step only sets triangles that are flat enough and
    // leaves the rest as they are.
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, soup.verts.data(), nverts,
                            soup.tris.data(), ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, soup.verts.data(), nverts, soup.tris.data(), areas.data(),
                              ntris, *b.solid, cfg.walkableClimb))
        return false;
    // Order matters: this filter makes low steps walkable again, and the next two then take away
    // ledges and places without headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *b.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *b.solid);
    b.chf = rcAllocCompactHeightfield();
    if (!b.chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid, *b.chf))
        return false;
    // Pulls the walkable area back from walls by the agent's radius, so that a path for the
    // agent's centre leaves room for its body.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *b.chf)) return false;
    // The region step after it reads these distances.
    if (!rcBuildDistanceField(&ctx, *b.chf)) return false;
    if (!rcBuildRegions(&ctx, *b.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return false;
    b.cset = rcAllocContourSet();
    if (!b.cset ||
        !rcBuildContours(&ctx, *b.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *b.cset))
        return false;
    b.pmesh = rcAllocPolyMesh();
    if (!b.pmesh || !rcBuildPolyMesh(&ctx, *b.cset, cfg.maxVertsPerPoly, *b.pmesh)) return false;
    b.dmesh = rcAllocPolyMeshDetail();
    if (!b.dmesh || !rcBuildPolyMeshDetail(&ctx, *b.pmesh, *b.chf, cfg.detailSampleDist,
                                           cfg.detailSampleMaxError, *b.dmesh))
        return false;
    if (b.pmesh->npolys == 0) return false;
    // The default query filter skips polygons whose flags are 0, so without this no query would
    // find any.
    for (int i = 0; i < b.pmesh->npolys; ++i)
        b.pmesh->flags[i] = b.pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

    dtNavMeshCreateParams p{};
    p.verts = b.pmesh->verts;
    p.vertCount = b.pmesh->nverts;
    p.polys = b.pmesh->polys;
    p.polyAreas = b.pmesh->areas;
    p.polyFlags = b.pmesh->flags;
    p.polyCount = b.pmesh->npolys;
    p.nvp = b.pmesh->nvp;
    p.detailMeshes = b.dmesh->meshes;
    p.detailVerts = b.dmesh->verts;
    p.detailVertsCount = b.dmesh->nverts;
    p.detailTris = b.dmesh->tris;
    p.detailTriCount = b.dmesh->ntris;
    // In world units again, unlike the cell counts in cfg.
    p.walkableHeight = st.agentHeight;
    p.walkableRadius = st.agentRadius;
    p.walkableClimb = st.agentClimb;
    rcVcopy(p.bmin, b.pmesh->bmin);
    rcVcopy(p.bmax, b.pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) return false;
    s.mesh = dtAllocNavMesh();
    // Once init succeeds, the flag makes the mesh the owner of data. Until then it belongs to this
    // function, hence the dtFree on this path only.
    if (!s.mesh || dtStatusFailed(s.mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        s.Free();
        return false;
    }
    s.query = dtAllocNavMeshQuery();
    s.crowd = dtAllocCrowd();
    if (!s.query || dtStatusFailed(s.query->init(s.mesh, 2048)) || !s.crowd ||
        !s.crowd->init(kMaxAgents, kMaxAgentRadius, s.mesh)) {
        // Drops a half-made set, since built() and Ensure() look at the crowd alone.
        s.Free();
        return false;
    }
    // Cars look well ahead and keep to their side of one another.
    dtObstacleAvoidanceParams av = *s.crowd->getObstacleAvoidanceParams(0);
    // Starts from the crowd's defaults in slot 0 and replaces only these four values.
    av.velBias = 0.5f;
    av.adaptiveDivs = 7;
    av.adaptiveRings = 2;
    av.adaptiveDepth = 3;
    s.crowd->setObstacleAvoidanceParams(0, &av);
    s.polys = b.pmesh->npolys;
    return true;
}

// Times the triangles and the build, for failed builds as well. Collecting the scene's colliders
// isn't included, as the boxes are ready before the call.
bool BuildTimed(const std::vector<NavMesh::Box>& boxes) {
    const auto t0 = std::chrono::steady_clock::now();
    Soup soup;
    for (const auto& b : boxes) AddBox(soup, b);
    const bool ok = BuildSoup(soup);
    N().buildMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return ok;
}

}  // namespace

// Builds whether or not the mesh is dirty. The warning appears for any failed step, not just for a
// missing floor.
bool NavMesh::Build() {
    const bool ok = BuildTimed(SceneBoxes());
    if (!ok) Debug::LogWarning("NavMesh: the level has no walkable floor");
    return ok;
}

// Clears the dirty flag too, so Ensure keeps this mesh until MarkDirty or Reset.
bool NavMesh::BuildFromBoxes(const std::vector<Box>& boxes) {
    return BuildTimed(boxes);
}

bool NavMesh::Ensure() {
    if (N().dirty) Build();
    return N().crowd != nullptr;
}

// Frees nothing: the old mesh keeps answering queries and moving its crowd until the next build.
void NavMesh::MarkDirty() {
    N().dirty = true;
}
bool NavMesh::built() {
    return N().crowd != nullptr;
}
int NavMesh::generation() {
    return N().generation;
}
double NavMesh::lastBuildMilliseconds() {
    return N().buildMs;
}
int NavMesh::polygonCount() {
    return N().polys;
}
dtCrowd* NavMesh::crowd() {
    return N().crowd;
}
dtNavMeshQuery* NavMesh::query() {
    return N().query;
}

// The range reaches that far along each axis, so it describes a box, not a sphere. onMesh is
// written only on success.
bool NavMesh::SamplePosition(Vector3 p, Vector3& onMesh, float range) {
    dtNavMeshQuery* q = N().query;
    if (!q) return false;
    const float c[3] = {p.x, p.y, p.z};
    const float ext[3] = {range, range, range};
    dtQueryFilter filter;
    dtPolyRef ref = 0;
    float nearest[3];
    // Finding no polygon is still a success for Detour, with ref left at 0, so both are checked.
    if (dtStatusFailed(q->findNearestPoly(c, ext, &filter, &ref, nearest)) || !ref) return false;
    onMesh = {nearest[0], nearest[1], nearest[2]};
    return true;
}

// Returns -1 without a mesh, when an end has no polygon within 2 units along each axis, or when no
// complete route exists.
float NavMesh::PathLength(Vector3 from, Vector3 to) {
    dtNavMeshQuery* q = N().query;
    if (!q) return -1.0f;
    const float ext[3] = {2, 2, 2};
    const float a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
    dtQueryFilter filter;
    dtPolyRef ra = 0, rb = 0;
    float na[3], nb[3];
    q->findNearestPoly(a, ext, &filter, &ra, na);
    q->findNearestPoly(b, ext, &filter, &rb, nb);
    if (!ra || !rb) return -1.0f;
    dtPolyRef path[kMaxPathPolys];
    int n = 0;
    if (dtStatusFailed(q->findPath(ra, rb, na, nb, &filter, path, &n, kMaxPathPolys)) || n == 0)
        return -1.0f;
    float straight[kMaxPathPolys * 3];
    int ns = 0;
    q->findStraightPath(na, nb, path, n, straight, nullptr, nullptr, &ns, kMaxPathPolys);
    // For a goal that can't be reached, findPath still succeeds with a route to the closest
    // polygon it found. Only the last polygon shows whether the route arrives.
    if (ns == 0 || path[n - 1] != rb) return -1.0f;
    float len = 0.0f;
    // Corners (0,0,0), (3,0,0), (3,0,4) add up to 3 + 4 = 7.
    for (int i = 1; i < ns; ++i) len += dtVdist(&straight[(i - 1) * 3], &straight[i * 3]);
    return len;
}

void NavMesh::UpdateCrowd(float dt) {
    if (dtCrowd* c = N().crowd; c && c->getAgentCount() > 0) c->update(dt, nullptr);
}

// Puts the settings back as well, so custom ones must be set after it. generation isn't reset, so
// a number remembered from before can't come up again for a new mesh.
void NavMesh::Reset() {
    N().Free();
    N().dirty = true;
    settings = {};
}

void NavMesh::Install() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    Engine::AddResetHook(Reset);
    // Both unloading and loading mark the mesh, as either changes the colliders it was built from.
    Engine::AddHook(Hook::SceneUnloaded, MarkDirty);
    SceneManager::AddSceneLoadedListener([](Scene*, LoadSceneMode) { MarkDirty(); });
}

}  // namespace platform
