// Geometry asset. The built-in primitives have the usual engine's sizes:
// Cube 1 x 1 x 1, Sphere diameter 1, Cylinder and Capsule 1 wide and 2 tall
// (along Y), Plane 10 x 10 facing +Y, Quad 1 x 1 facing -Z; all centred on
// the origin. Their vertices are generated (positions, normals, uv); triangles
// wind clockwise seen from the side the normal points to.
//
// In scene files a mesh field takes a primitive name ("Cube") or the path of
// a ".mesh.json" resource: {"primitive": "Cube"} or
// {"bounds": {"center": [x, y, z], "size": [x, y, z]}} for a mesh the desktop
// front end draws from elsewhere.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace platform {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

class Mesh {
public:
    std::string name;
    std::optional<PrimitiveType> primitive;  // set for the built-in shapes
    Bounds bounds;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;  // three vertex indices per triangle

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    // Bounds around the vertices (unchanged when there are none).
    void RecalculateBounds();

    // The shared built-in mesh of a kind (do not modify it).
    static std::shared_ptr<Mesh> Primitive(PrimitiveType type);
    // A fresh copy of a built-in mesh.
    static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type);
    static const char* PrimitiveName(PrimitiveType type);
    static std::optional<PrimitiveType> ParsePrimitive(const std::string& name);

    static std::shared_ptr<Mesh> LoadFile(const std::string& file);
};

// A mesh field reads a primitive name or a resource path.
template <>
struct FieldCodec<std::shared_ptr<Mesh>> {
    static void Read(std::shared_ptr<Mesh>& out, const JsonValue& j, FieldReader& r) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_string()) r.Fail("a primitive name or a mesh resource path");
        if (auto p = Mesh::ParsePrimitive(j.get<std::string>())) {
            out = Mesh::Primitive(*p);
            return;
        }
        out = std::static_pointer_cast<Mesh>(r.LoadAsset(typeid(Mesh), j.get<std::string>()));
    }
    static void Copy(std::shared_ptr<Mesh>& d, const std::shared_ptr<Mesh>& s, const CloneMap&) {
        d = s;
    }
};

}  // namespace platform
