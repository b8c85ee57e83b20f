/*
 * Generates the built-in shapes and loads mesh assets. Build composes each shape from two
 * generators, AddGrid for flat faces and AddLathe for revolved outlines, which append to the mesh,
 * and then computes its bounds. Primitive keeps one shared result per kind, and CreatePrimitive
 * copies it. LoadFile yields either such a copy or a mesh that has bounds but no vertices.
 */
#include "platform/render/Mesh.h"

#include <array>

#include "platform/core/Debug.h"
#include "platform/render/AssetFiles.h"

namespace platform {
namespace {

// Indexed by PrimitiveType, so the order must match the enum; ParsePrimitive casts an index back
// to the enum. A new kind needs an entry here and a slot in the cache of Primitive.
constexpr std::array<const char*, 6> kNames = {"Sphere", "Capsule", "Cylinder",
                                               "Cube",   "Plane",   "Quad"};

// A grid on a face with outward normal n and in-face up direction v. Seen
// from outside, right is Cross(n, v) in this left-handed frame; each cell is
// emitted top-left, top-right, bottom-right, bottom-left, i.e. clockwise.
void AddGrid(Mesh& m, Vector3 center, Vector3 n, Vector3 v, float halfU, float halfV, int segU,
             int segV) {
    // For the face towards +Z, n = (0, 0, 1) and v = (0, 1, 0) give u = (-1, 0, 0): someone
    // looking at that face from outside has -X on the right.
    const Vector3 u = Vector3::Cross(n, v);
    // Indices start after the vertices already present, which lets the cube add six grids to one
    // mesh.
    const int base = m.vertexCount();
    for (int j = 0; j <= segV; ++j)
        for (int i = 0; i <= segU; ++i) {
            // The 0..1 fractions serve as uv and, stretched to -1..1, as the offset from the
            // centre. On the Plane, i = 3 of 10 gives fu = 0.3 and an offset of (0.6 - 1) * 5 =
            // -2. Both segment counts must be at least 1.
            const float fu = static_cast<float>(i) / static_cast<float>(segU);
            const float fv = static_cast<float>(j) / static_cast<float>(segV);
            m.vertices.push_back(center + u * ((fu * 2.0f - 1.0f) * halfU) +
                                 v * ((fv * 2.0f - 1.0f) * halfV));
            m.normals.push_back(n);
            m.uv.push_back({fu, fv});
        }
    // A row holds segU + 1 vertices; with 10 segments and base 0, at(2, 1) is 13.
    auto at = [&](int i, int j) { return base + j * (segU + 1) + i; };
    for (int j = 0; j < segV; ++j)
        for (int i = 0; i < segU; ++i) {
            // Rows grow along v, so the top edge of a cell is row j + 1.
            const int tl = at(i, j + 1), tr = at(i + 1, j + 1), br = at(i + 1, j), bl = at(i, j);
            m.triangles.insert(m.triangles.end(), {tl, tr, br, tl, br, bl});
        }
}

// A point of an outline for AddLathe. The normal is stored apart from the position, so two strips
// can meet at one edge with different normals.
struct ProfilePoint {
    float r, y;    // distance from the Y axis, height
    float nr, ny;  // normal in the same (radial, up) plane
};

// Revolves a profile about Y. The profile runs down the outer surface (top to
// bottom); the angle grows from +X towards +Z, which is "right" seen from
// outside, so the quads below are clockwise like AddGrid's.
void AddLathe(Mesh& m, const std::vector<ProfilePoint>& profile, int segments) {
    // Each ring repeats its first position at the end, 25 vertices for 24 segments, so that u
    // reaches 1 at the seam instead of running back to 0 within the last quad.
    const int base = m.vertexCount();
    const int ring = segments + 1;
    for (size_t k = 0; k < profile.size(); ++k) {
        const ProfilePoint& p = profile[k];
        for (int s = 0; s <= segments; ++s) {
            const float a = Mathf::PI * 2.0f * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(a), sn = std::sin(a);
            m.vertices.push_back({p.r * c, p.y, p.r * sn});
            m.normals.push_back(Vector3(p.nr * c, p.ny, p.nr * sn).normalized());
            // The v coordinate falls from 1 to 0 by point index, not by distance along the
            // outline; the profile needs at least two points.
            m.uv.push_back({static_cast<float>(s) / static_cast<float>(segments),
                            1.0f - static_cast<float>(k) / static_cast<float>(profile.size() - 1)});
        }
    }
    for (size_t k = 0; k + 1 < profile.size(); ++k)
        for (int s = 0; s < segments; ++s) {
            // Rings run downwards, so the vertex below is one ring further on. At a pole two
            // corners of the quad coincide, and one of its triangles has no area.
            const int tl = base + static_cast<int>(k) * ring + s, tr = tl + 1;
            const int bl = tl + ring, br = bl + 1;
            m.triangles.insert(m.triangles.end(), {tl, tr, br, tl, br, bl});
        }
}

// Quarter circle from the pole (angle 0) to the equator, for a hemisphere
// of radius `radius` whose equator sits at height `y0`, pointing `dir` (+1 up).
std::vector<ProfilePoint> Hemisphere(float radius, float y0, float dir, int rings) {
    // Gives rings + 1 points. With radius 0.5, y0 = 0, dir = 1 and 6 rings, point 0 is the pole
    // (0, 0.5), point 3 is about (0.354, 0.354) and point 6 lies on the equator.
    std::vector<ProfilePoint> out;
    for (int i = 0; i <= rings; ++i) {
        const float a = (Mathf::PI * 0.5f) * static_cast<float>(i) / static_cast<float>(rings);
        out.push_back({radius * std::sin(a), y0 + dir * radius * std::cos(a), std::sin(a),
                       dir * std::cos(a)});
    }
    return out;
}

std::shared_ptr<Mesh> Build(PrimitiveType type) {
    auto m = std::make_shared<Mesh>();
    m->name = kNames[static_cast<size_t>(type)];
    m->primitive = type;
    constexpr int kSegments = 24;
    switch (type) {
        // Each face has its own four vertices, 24 in total, so normals stay flat across the edges.
        // The top and bottom faces take their in-face up along Z, because Y is parallel to their
        // normals and the cross product would be zero.
        case PrimitiveType::Cube: {
            const Vector3 up = Vector3::up(), fwd = Vector3::forward();
            AddGrid(*m, {0, 0, 0.5f}, fwd, up, 0.5f, 0.5f, 1, 1);
            AddGrid(*m, {0, 0, -0.5f}, Vector3::back(), up, 0.5f, 0.5f, 1, 1);
            AddGrid(*m, {0.5f, 0, 0}, Vector3::right(), up, 0.5f, 0.5f, 1, 1);
            AddGrid(*m, {-0.5f, 0, 0}, Vector3::left(), up, 0.5f, 0.5f, 1, 1);
            AddGrid(*m, {0, 0.5f, 0}, up, fwd, 0.5f, 0.5f, 1, 1);
            AddGrid(*m, {0, -0.5f, 0}, Vector3::down(), Vector3::back(), 0.5f, 0.5f, 1, 1);
            break;
        }
        case PrimitiveType::Plane:
            AddGrid(*m, Vector3::zero(), Vector3::up(), Vector3::forward(), 5.0f, 5.0f, 10, 10);
            break;
        case PrimitiveType::Quad:
            AddGrid(*m, Vector3::zero(), Vector3::back(), Vector3::up(), 0.5f, 0.5f, 1, 1);
            break;
        case PrimitiveType::Sphere: {
            auto top = Hemisphere(0.5f, 0.0f, 1.0f, kSegments / 4);
            auto bottom = Hemisphere(0.5f, 0.0f, -1.0f, kSegments / 4);
            // The lower half is generated from pole to equator, so it is appended in reverse to
            // keep the profile running downwards. The + 1 drops its equator, which the upper half
            // already ends with: 7 + 6 = 13 points.
            top.insert(top.end(), bottom.rbegin() + 1, bottom.rend());
            AddLathe(*m, top, kSegments);
            break;
        }
        case PrimitiveType::Capsule: {
            auto top = Hemisphere(0.5f, 0.5f, 1.0f, kSegments / 4);
            auto bottom = Hemisphere(0.5f, -0.5f, -1.0f, kSegments / 4);
            // Both equators stay here, at heights 0.5 and -0.5; the strip between them forms the
            // straight side.
            top.insert(top.end(), bottom.rbegin(), bottom.rend());
            AddLathe(*m, top, kSegments);
            break;
        }
        case PrimitiveType::Cylinder:
            // Caps and side are separate strips so that their edges stay sharp.
            AddLathe(*m, {{0, 1, 0, 1}, {0.5f, 1, 0, 1}}, kSegments);
            AddLathe(*m, {{0.5f, 1, 1, 0}, {0.5f, -1, 1, 0}}, kSegments);
            // Runs from the rim to the axis, opposite to the top cap, so that its triangles wind
            // clockwise seen from below.
            AddLathe(*m, {{0.5f, -1, 0, -1}, {0, -1, 0, -1}}, kSegments);
            break;
    }
    m->RecalculateBounds();
    return m;
}

}  // namespace

void Mesh::RecalculateBounds() {
    if (vertices.empty()) return;
    // Starts at the first vertex because a box begun at the origin would take in the origin even
    // for a mesh lying elsewhere.
    Bounds b(vertices[0], Vector3::zero());
    for (const Vector3& v : vertices) b.Encapsulate(v);
    bounds = b;
}

// Built on first request and then kept in the cache, so every caller gets the same object and
// would see another's edits.
std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type) {
    static std::array<std::shared_ptr<Mesh>, 6> cache;
    auto& slot = cache[static_cast<size_t>(type)];
    if (!slot) slot = Build(type);
    return slot;
}

std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) {
    return std::make_shared<Mesh>(*Primitive(type));
}

const char* Mesh::PrimitiveName(PrimitiveType type) {
    return kNames[static_cast<size_t>(type)];
}

// The match is exact and case-sensitive: "cube" finds nothing, and a mesh field then takes it for
// a resource path.
std::optional<PrimitiveType> Mesh::ParsePrimitive(const std::string& name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<PrimitiveType>(i);
    return std::nullopt;
}

std::shared_ptr<Mesh> Mesh::LoadFile(const std::string& file) {
    auto j = assetfiles::ReadJson(file);
    if (!j) return nullptr;
    const std::string name = assetfiles::AssetName(file, ".mesh.json");
    // "primitive" takes precedence when a file also has "bounds". A value that isn't a string ends
    // in the same error as an unknown name.
    if (j->is_object() && j->contains("primitive")) {
        auto p = (*j)["primitive"].is_string()
                     ? ParsePrimitive((*j)["primitive"].get<std::string>())
                     : std::nullopt;
        if (!p) {
            Debug::LogError(
                file +
                ": \"primitive\" expected one of Sphere, Capsule, Cylinder, Cube, Plane, Quad");
            return nullptr;
        }
        // Must be a copy, since renaming the shared mesh would rename it for all its users.
        auto m = CreatePrimitive(*p);
        m->name = name;
        return m;
    }
    float c[3], s[3];
    // The object checks come first because value() throws on anything but an object.
    if (j->is_object() && j->contains("bounds") && (*j)["bounds"].is_object() &&
        assetfiles::ReadVector((*j)["bounds"].value("center", nlohmann::json()), c, 3) &&
        assetfiles::ReadVector((*j)["bounds"].value("size", nlohmann::json()), s, 3)) {
        auto m = std::make_shared<Mesh>();
        m->name = name;
        m->bounds = Bounds({c[0], c[1], c[2]}, {s[0], s[1], s[2]});
        return m;
    }
    Debug::LogError(file + ": expected {\"primitive\"} or {\"bounds\": {\"center\", \"size\"}}");
    return nullptr;
}

}  // namespace platform
