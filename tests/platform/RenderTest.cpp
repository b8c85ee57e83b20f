/*
 * Tests the rendering side of the platform without comparing pixels: camera mathematics, renderer
 * bounds, primitive meshes, materials, asset loading, culling, quality levels and screen state.
 * The fixture resets the engine, installs rendering and clears the log before each test, so global
 * settings and cameras do not leak from one to the next. Most checks read values straight after
 * setting them, while the culling and screen tests run whole frames and look at counters and flags
 * afterwards. Asset tests write small files into a resource folder owned by the fixture and load
 * them back by name.
 */
#include <gtest/gtest.h>

#include "ResourceFolder.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/AssetFiles.h"
#include "platform/render/Camera.h"
#include "platform/render/Install.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

using namespace platform;

namespace {

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        InstallRender();
        // Clearing the log matters to tests that search it, since a message from an earlier test
        // would otherwise satisfy them.
        Debug::Clear();
    }
    void TearDown() override { Engine::Reset(); }
    // A private content/ folder with the given resource files.
    void WriteResource(const std::string& rel, const std::string& bytes) {
        resources.Write(rel, bytes);
    }
    // Builds only the start of a PNG: the signature and the header chunk's 13 data bytes, 8 for
    // the size and 5 for the format. No checksum or pixel data follows, so it suits tests that
    // need just the dimensions.
    static std::string PngHeader(uint32_t w, uint32_t h) {
        // The explicit lengths here and below keep the zero bytes; a string built from the bare
        // literal would stop at the first one.
        std::string s("\x89PNG\r\n\x1a\n", 8);
        s += std::string("\0\0\0\x0dIHDR", 8);
        // PNG stores sizes with the high byte first, so a width of 64 is written as 00 00 00 40 in
        // hex.
        for (uint32_t v : {w, h})
            for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xff);
        s += std::string("\x08\x06\0\0\0", 5);
        return s;
    }
    static void ExpectNear(Vector3 a, Vector3 b, float tol) {
        EXPECT_NEAR(a.x, b.x, tol);
        EXPECT_NEAR(a.y, b.y, tol);
        EXPECT_NEAR(a.z, b.z, tol);
    }
    // GoogleTest constructs a new fixture object for each test, so files written by one test go
    // through a different folder object than those of the next.
    ResourceFolder resources{"carpark-render-"};
};

TEST_F(RenderTest, CameraScreenRayAndPointConversionsRoundTrip) {
    // Fixes the pixel size that the cases without a target texture are measured in. The part
    // viewport then becomes x 400, y 150, width 400, height 300.
    Screen::SetResolution(800, 600);
    auto rt = std::make_shared<RenderTexture>(256, 128, 16);
    struct Case {
        const char* what;
        Vector3 position;
        Vector3 euler;
        bool ortho;
        Rect viewport;
        bool toTexture;
    };
    const Case cases[] = {
        {"default", {0, 0, 0}, {0, 0, 0}, false, Rect(0, 0, 1, 1), false},
        {"moved and turned", {3, 2, -7}, {20, 130, 10}, false, Rect(0, 0, 1, 1), false},
        {"orthographic", {-1, 5, 2}, {90, 0, 0}, true, Rect(0, 0, 1, 1), false},
        {"viewport part", {0, 1, 0}, {0, 45, 0}, false, Rect(0.5f, 0.25f, 0.5f, 0.5f), false},
        {"render texture", {0, 0, 0}, {-10, 0, 0}, false, Rect(0, 0, 1, 1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* go = GameObject::New("cam");
        go->transform()->SetPosition(c.position);
        go->transform()->SetEulerAngles(c.euler);
        Camera* cam = go->AddComponent<Camera>();
        cam->orthographic = c.ortho;
        cam->rect = c.viewport;
        if (c.toTexture) cam->targetTexture = rt;
        // The sample points are fractions of this rectangle, so the same three work for the
        // screen, a part of it and the 256 by 128 texture. In the part viewport, (0.1, 0.9)
        // becomes pixel (440, 420).
        const Rect px = cam->pixelRect();
        for (Vector2 f : {Vector2(0.5f, 0.5f), Vector2(0.1f, 0.9f), Vector2(0.95f, 0.05f)}) {
            const Vector3 screen(px.x + f.x * px.width, px.y + f.y * px.height, 0);
            const Ray ray = cam->ScreenPointToRay(screen);
            EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-4f);
            // The ray starts on the near plane and every point of it maps back to the pixel.
            EXPECT_NEAR(cam->WorldToScreenPoint(ray.origin).z, cam->nearClipPlane, 1e-3f);
            for (float d : {1.0f, 25.0f}) {
                const Vector3 back = cam->WorldToScreenPoint(ray.GetPoint(d));
                EXPECT_NEAR(back.x, screen.x, 0.05f);
                EXPECT_NEAR(back.y, screen.y, 0.05f);
            }
            // The third component is the depth in front of the camera in world units, not a 0 to 1
            // depth value, and it must come back as 12 along with the pixel.
            const Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 12.0f});
            ExpectNear(cam->WorldToScreenPoint(w), {screen.x, screen.y, 12.0f}, 0.05f);
            // With a unit direction, the length of this cross product is the distance of the point
            // from the ray's line, so near zero means both conversions agree on where the pixel
            // points.
            const Vector3 onRay = w - ray.origin;
            EXPECT_NEAR(Vector3::Cross(onRay, ray.direction).magnitude(), 0.0f, 1e-2f);
        }
        // The camera looks along its +Z; right and up are screen right and up.
        const Transform* t = go->transform();
        ExpectNear(cam->WorldToViewportPoint(t->position() + t->forward() * 10.0f),
                   {0.5f, 0.5f, 10.0f}, 1e-4f);
        EXPECT_GT(cam->WorldToViewportPoint(t->position() + t->forward() * 10.0f + t->right()).x,
                  0.5f);
        EXPECT_GT(cam->WorldToViewportPoint(t->position() + t->forward() * 10.0f + t->up()).y,
                  0.5f);
        // Removed at once rather than at the end of a frame, so each case starts without the
        // previous camera.
        Engine::DestroyImmediate(go);
    }
}

TEST_F(RenderTest, ProjectionMapsNearAndFarToGlClipRange) {
    Camera* cam = GameObject::New("cam")->AddComponent<Camera>();
    cam->nearClipPlane = 0.5f;
    cam->farClipPlane = 200.0f;
    const Matrix4x4 p = cam->projectionMatrix();
    // The inputs have positive z, so this matrix takes depth along +Z as forward, and
    // MultiplyPoint has to divide by w for the two ends to land on -1 and 1.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 0.5f}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 200.0f}).z, 1.0f, 1e-3f);
    // An oblique near plane z = 5 moves the -1 depth there, far stays put.
    const Matrix4x4 o = cam->CalculateObliqueMatrix({0, 0, 1, -5});
    // The plane is given as normal (0, 0, 1) and offset -5, so it holds the points where z - 5 =
    // 0. The far check has a looser tolerance than the plain projection above.
    EXPECT_NEAR(o.MultiplyPoint({0, 0, 5.0f}).z, -1.0f, 1e-3f);
    EXPECT_NEAR(o.MultiplyPoint({0, 0, 200.0f}).z, 1.0f, 1e-2f);
}

TEST_F(RenderTest, MainCameraIsTheEnabledOneTaggedMainCamera) {
    GameObject* a = GameObject::New("a");
    // This camera stays enabled and untagged throughout, so the null results below show that an
    // untagged camera is not used as a fallback.
    a->AddComponent<Camera>();
    GameObject* b = GameObject::New("b");
    b->tag = "MainCamera";
    Camera* cb = b->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cb);
    cb->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    cb->SetEnabled(true);
    // The component is enabled again here, so the null result comes from the inactive object
    // alone.
    b->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderTest, RendererBoundsFollowMeshSpriteAndTransform) {
    GameObject* parent = GameObject::New("parent");
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* go = GameObject::New("box", parent->transform());
    go->transform()->SetLocalPosition({1, 0, 0});
    go->transform()->SetLocalRotation(Quaternion::Euler(0, 45, 0));
    go->AddComponent<MeshFilter>()->mesh = Mesh::Primitive(PrimitiveType::Cube);
    MeshRenderer* r = go->AddComponent<MeshRenderer>();
    // Bounds are read without running a frame, so they must be worked out on demand. The parent's
    // scale of 2 turns the local offset of 1 into a world centre of 2 and the unit cube into a
    // 2-unit one.
    Bounds b = r->bounds();
    ExpectNear(b.center, {2, 0, 0}, 1e-4f);
    // A 2-unit cube turned 45 degrees spans 2 * sqrt(2) across X and Z.
    ExpectNear(b.size(), {2.0f * std::sqrt(2.0f), 2.0f, 2.0f * std::sqrt(2.0f)}, 1e-4f);

    // At 50 pixels per unit, 200 by 100 pixels make a 4 by 2 sprite. With the pivot in its corner,
    // the centre lies 2 right and 1 up of the object's position, at (12, 1).
    auto sprite = Sprite::Create(std::make_shared<Texture2D>(200, 100), Rect(0, 0, 200, 100),
                                 {0.0f, 0.0f}, 50.0f);
    GameObject* s = GameObject::New("sprite");
    s->transform()->SetPosition({10, 0, 0});
    auto* sr = s->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    ExpectNear(sr->bounds().center, {12, 1, 0}, 1e-5f);  // pivot at the bottom-left corner
    ExpectNear(sr->bounds().size(), {4, 2, 0}, 1e-5f);
    // Flipping mirrors the sprite about its pivot, not its middle, so the centre moves from 10 + 2
    // to 10 - 2.
    sr->flipX = true;
    ExpectNear(sr->bounds().center, {8, 1, 0}, 1e-5f);
}

TEST_F(RenderTest, PrimitivesHaveTheirSizesAndFaceOutwards) {
    struct Case {
        PrimitiveType type;
        Vector3 size;
    };
    for (const Case& c :
         {Case{PrimitiveType::Cube, {1, 1, 1}}, Case{PrimitiveType::Sphere, {1, 1, 1}},
          Case{PrimitiveType::Cylinder, {1, 2, 1}}, Case{PrimitiveType::Capsule, {1, 2, 1}},
          Case{PrimitiveType::Plane, {10, 0, 10}}, Case{PrimitiveType::Quad, {1, 1, 0}}}) {
        auto m = Mesh::Primitive(c.type);
        SCOPED_TRACE(m->name);
        ExpectNear(m->bounds.size(), c.size, 1e-4f);
        ExpectNear(m->bounds.center, Vector3::zero(), 1e-4f);
        ASSERT_EQ(m->triangles.size() % 3, 0u);
        // There must be one normal per vertex, because the loop below uses vertex indices to look
        // up normals.
        ASSERT_EQ(m->normals.size(), m->vertices.size());
        // Clockwise seen from outside: Cross(b - a, c - a) points along the normal.
        int facing = 0;
        for (size_t i = 0; i < m->triangles.size(); i += 3) {
            // The third corner is named d because c already names the case; it is the c of the
            // comment above.
            const Vector3 a = m->vertices[m->triangles[i]], b = m->vertices[m->triangles[i + 1]],
                          d = m->vertices[m->triangles[i + 2]];
            const Vector3 n = Vector3::Cross(b - a, d - a);
            // A triangle with almost no area has no usable direction, and its dot product could
            // fail the check for rounding reasons alone.
            if (n.sqrMagnitude() < 1e-12f) continue;  // pole slivers
            EXPECT_GT(Vector3::Dot(n, m->normals[m->triangles[i]]), 0.0f) << "triangle " << i / 3;
            ++facing;
        }
        // Without this, a mesh with no triangles, or only slivers, would pass.
        EXPECT_GT(facing, 0);
    }
    // The loop compares winding with normals only, so a quad with both reversed would still pass.
    // This pins down which way it faces.
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Quad)->normals[0], Vector3::back());
}

TEST_F(RenderTest, MaterialIsAPerRendererCopySharedMaterialIsNot) {
    auto shared = std::make_shared<Material>();
    shared->name = "Paint";
    shared->SetColor(Color::red());
    auto second = std::make_shared<Material>();
    MeshRenderer* a = GameObject::New("a")->AddComponent<MeshRenderer>();
    MeshRenderer* b = GameObject::New("b")->AddComponent<MeshRenderer>();
    // The first slot is shared by both renderers, which lets the test see whether a change made
    // through one reaches the other. The second slot shows what happens to materials beyond the
    // first.
    a->materials = {shared, second};
    b->materials = {shared};

    EXPECT_EQ(a->sharedMaterial(), shared);
    // Asking for the material is not a plain read: it copies the first slot, puts the copy in the
    // renderer and returns it. Code that only wants to look should use sharedMaterial(), which
    // leaves the asset in place.
    auto inst = a->material();
    ASSERT_NE(inst, shared);
    EXPECT_EQ(inst->name, "Paint (Instance)");
    EXPECT_EQ(inst->color(), Color::red());
    EXPECT_EQ(a->material(), inst) << "one instance per renderer";
    EXPECT_EQ(a->sharedMaterial(), inst) << "the renderer now draws its copy";
    inst->SetColor(Color::green());
    inst->SetFloat("_Intensity", 4.0f);
    EXPECT_EQ(shared->color(), Color::red());
    EXPECT_FALSE(shared->HasProperty("_Intensity"));
    EXPECT_EQ(b->sharedMaterial(), shared);

    // Slot 0 already holds this renderer's own copy and is handed back as it is, while slot 1
    // still held the shared asset and is copied now.
    auto all = a->GetMaterials();
    EXPECT_EQ(all[0], inst);
    EXPECT_NE(all[1], second);
    // Assigning a shared material again drops the copy; the next material() copies anew.
    a->SetSharedMaterial(shared);
    EXPECT_NE(a->material(), inst);
}

TEST_F(RenderTest, MaterialPropertiesAndKeywords) {
    Material m;
    // A new material already has some properties, whereas reading a missing one gives zero or null
    // instead of failing. HasProperty is how to tell a missing float from one set to 0.
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_TRUE(m.HasProperty("_Glossiness"));
    EXPECT_FALSE(m.HasProperty("_ReflectionTex"));
    EXPECT_EQ(m.GetFloat("_Missing"), 0.0f);
    EXPECT_EQ(m.GetTexture("_Missing"), nullptr);
    m.SetColor("_EmissionColor", Color(1, 0.5f, 0));
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color(1, 0.5f, 0));
    m.EnableKeyword("_EMISSION");
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    m.DisableKeyword("_EMISSION");
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
}

// Uses no fixture because it only works on strings. A matching suffix is cut whole; otherwise the
// last extension goes, so "a.b.png" with an unrelated suffix gives "a.b". A leading dot does not
// start an extension, and a suffix that would leave nothing is not cut, so ".wav" keeps its name.
TEST(AssetFilesTest, AssetNamesDropFoldersAndTheSuffixOrTheLastExtension) {
    const struct {
        const char* file;
        const char* suffix;
        const char* name;
    } cases[] = {
        {"content/resources/sound/click.wav", ".wav", "click"},
        {"materials/Road.mat.json", ".mat.json", "Road"},
        {"materials/Road.mat.json", "", "Road.mat"},
        {"sprites/a.b.png", ".sprite.json", "a.b"},
        {"Plain", "", "Plain"},
        {"dir/.hidden", "", ".hidden"},
        {"dir/.wav", ".wav", ".wav"},
        {"dir/..", "", ".."},
        {"dir/", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(assetfiles::AssetName(c.file, c.suffix), c.name) << c.file;
}

TEST_F(RenderTest, AssetsLoadFromResourceFilesAndSceneFields) {
    WriteResource("tex/car.png", PngHeader(64, 32));
    WriteResource("Transparent.mat.json", R"({"shader": "Transparent", "color": "#FF000080",
        "mainTexture": "tex/car", "floats": {"_Intensity": 2}, "textures": {"_ReflectionTex": null},
        "keywords": ["_ALPHA"]})");
    WriteResource("ui/icon.sprite.json",
                  R"({"texture": "tex/car", "rect": [0, 0, 32, 32], "pivot": [0.5, 0],
        "pixelsPerUnit": 16})");
    // The float is given as a string on purpose, so that loading fails on a wrong type rather than
    // on malformed JSON.
    WriteResource("broken.mat.json", R"({"floats": {"_X": "high"}})");

    auto m = Resources::Load<Material>("Transparent");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name, "Transparent");
    EXPECT_EQ(m->shader, "Transparent");
    // The last two hex digits of the colour are alpha: 80 is 128, or about 0.502 of 255.
    EXPECT_NEAR(m->color().a, 128.0f / 255.0f, 1e-3f);
    ASSERT_NE(m->mainTexture(), nullptr);
    EXPECT_EQ(m->mainTexture()->width, 64);
    EXPECT_EQ(m->GetFloat("_Intensity"), 2.0f);
    // A texture listed as null still creates the property, unlike one that is not mentioned at
    // all.
    EXPECT_TRUE(m->HasProperty("_ReflectionTex"));
    EXPECT_TRUE(m->IsKeywordEnabled("_ALPHA"));

    auto s = Resources::Load<Sprite>("ui/icon");
    ASSERT_NE(s, nullptr);
    // The 32 by 32 pixel rectangle at 16 pixels per unit is 2 by 2 units. Its pivot is at the
    // middle of the bottom edge, so the centre sits 1 unit above it.
    EXPECT_EQ(s->size(), Vector2(2, 2));
    ExpectNear(s->bounds().center, {0, 1, 0}, 1e-6f);
    // There is no sprite file for this name, only the image, so the load makes a sprite that
    // covers the full 64-pixel width.
    auto whole = Resources::Load<Sprite>("tex/car");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->rect.width, 64.0f);

    // A bad file gives null and a log entry that names it, not an exception that reaches the
    // caller.
    EXPECT_EQ(Resources::Load<Material>("broken"), nullptr);
    EXPECT_TRUE(Debug::Contains("broken.mat.json"));

    const Json doc = Json::parse(R"({"objects": [{"name": "box", "layer": 3, "components": [
        {"type": "MeshFilter", "mesh": "Cylinder"},
        {"type": "MeshRenderer", "materials": ["Transparent"], "shadowCastingMode": "Off"},
        {"type": "Camera", "farClipPlane": 150, "clearFlags": "SolidColor", "rect": {"x": 0.5, "width": 0.5}}]}]})");
    SceneLoader loader("test.json");
    auto roots = loader.ReadScene(doc);
    ASSERT_EQ(roots.size(), 1u);
    // Ownership passes to the engine here, so the roots entry is empty afterwards and the returned
    // pointer is the one to use.
    GameObject* go = Engine::Adopt(std::move(roots[0]), nullptr, nullptr);
    // This compares pointers, so it relies on Primitive returning the same mesh object each time
    // it is asked for one type.
    EXPECT_EQ(go->GetComponent<MeshFilter>()->mesh, Mesh::Primitive(PrimitiveType::Cylinder));
    auto* r = go->GetComponent<MeshRenderer>();
    // The scene refers to the material by name and gets the very object loaded earlier, not a
    // second one read from the file.
    EXPECT_EQ(r->sharedMaterial(), m);
    EXPECT_EQ(r->shadowCastingMode, ShadowCastingMode::Off);
    ExpectNear(r->bounds().size(), {1, 2, 1}, 1e-4f);
    auto* cam = go->GetComponent<Camera>();
    EXPECT_EQ(cam->farClipPlane, 150.0f);
    EXPECT_EQ(cam->rect.x, 0.5f);
    // The scene's rectangle gives only x and width, so the height keeps its default of 1.
    EXPECT_EQ(cam->rect.height, 1.0f);

    // A copy shares the material asset and the mesh.
    GameObject* copy = Instantiate(go);
    EXPECT_EQ(copy->GetComponent<MeshRenderer>()->sharedMaterial(), m);
    EXPECT_EQ(copy->GetComponent<MeshFilter>()->mesh, Mesh::Primitive(PrimitiveType::Cylinder));
}

// Counts the will-render calls it gets and can draw another camera from there,
// as a planar mirror does.
struct RenderProbe : Behaviour, WillRenderObjectReceiver {
    int calls = 0;
    std::vector<Camera*> seen;
    Camera* nested = nullptr;
    // Set while the nested camera draws. That camera may see this same object and call back in
    // here, and without the flag each call would start another render without end.
    bool inside = false;
    void OnWillRenderObject() override {
        ++calls;
        // Recorded before the nested render starts, so the outer camera comes first in the list.
        seen.push_back(Camera::current());
        if (nested && !inside) {
            inside = true;
            nested->Render();
            inside = false;
        }
    }
};

TEST_F(RenderTest, RenderPhaseCullsByViewAndLayerAndDrawsTextureTargets) {
    GameObject* camGo = GameObject::New("cam");
    Camera* cam = camGo->AddComponent<Camera>();
    // Clears bit 5 and leaves the others set, so this camera draws every layer except 5.
    cam->cullingMask = ~(1 << 5);
    auto makeBox = [](const char* name, Vector3 at, int layer) {
        GameObject* g = GameObject::New(name);
        g->layer = layer;
        g->transform()->SetPosition(at);
        g->AddComponent<MeshFilter>()->mesh = Mesh::Primitive(PrimitiveType::Cube);
        g->AddComponent<MeshRenderer>();
        return g->AddComponent<RenderProbe>();
    };
    // Each of the other three boxes differs from this one in a single way: direction, layer or
    // distance. When one of them is not drawn, the cause is therefore known.
    RenderProbe* ahead = makeBox("ahead", {0, 0, 10}, 0);
    RenderProbe* behind = makeBox("behind", {0, 0, -10}, 0);
    RenderProbe* hiddenLayer = makeBox("layer5", {0, 0, 10}, 5);
    RenderProbe* farAway = makeBox("far", {0, 0, 5000}, 0);

    Camera* mirror = GameObject::New("mirror cam")->AddComponent<Camera>();
    // Disabled so that the frame does not draw it by itself; its only render is the one requested
    // from the probe. It stands at the origin like the main camera, so it sees the same box.
    mirror->SetEnabled(false);
    mirror->cullingMask = cam->cullingMask;
    mirror->targetTexture = std::make_shared<RenderTexture>(256, 256, 16);
    ahead->nested = mirror;

    Engine::Frame(1.0f / 60.0f);
    // Once for the main camera, once more from inside its pass for the mirror camera.
    EXPECT_EQ(ahead->calls, 2);
    ASSERT_EQ(ahead->seen.size(), 2u);
    EXPECT_EQ(ahead->seen[0], cam);
    EXPECT_EQ(ahead->seen[1], mirror);
    // The current camera is set only during a pass and must be cleared again, even after one pass
    // ran inside another.
    EXPECT_EQ(Camera::current(), nullptr);
    EXPECT_EQ(behind->calls, 0);
    EXPECT_EQ(hiddenLayer->calls, 0);
    EXPECT_EQ(farAway->calls, 0);
    EXPECT_TRUE(ahead->GetComponent<MeshRenderer>()->isVisible());
    EXPECT_FALSE(behind->GetComponent<MeshRenderer>()->isVisible());
    EXPECT_TRUE(mirror->targetTexture->IsCreated());
    // One nested render must count as exactly one update of the texture.
    EXPECT_EQ(mirror->targetTexture->updateCount(), 1);
    EXPECT_EQ(cam->renderCount(), 1);
    EXPECT_EQ(mirror->renderCount(), 1) << "a disabled camera draws only when asked";
}

TEST_F(RenderTest, HeadlessVisibilityIsRightWhenFirstReadAndReceiversJoinLater) {
    Camera* cam = GameObject::New("cam")->AddComponent<Camera>();
    auto makeBox = [](const char* name, Vector3 at, Transform* parent = nullptr) {
        GameObject* g = GameObject::New(name, parent);
        g->transform()->SetLocalPosition(at);
        g->AddComponent<MeshFilter>()->mesh = Mesh::Primitive(PrimitiveType::Cube);
        return g->AddComponent<MeshRenderer>();
    };
    MeshRenderer* ahead = makeBox("ahead", {0, 0, 10});
    Transform* holder = GameObject::New("holder")->transform();
    MeshRenderer* behind = makeBox("behind", {0, 0, -10}, holder);

    Engine::Frame(1.0f / 60.0f);
    // The pass counts as a render even though no object asked to be told about it, so the counter
    // cannot show whether culling was done.
    EXPECT_EQ(cam->renderCount(), 1);
    // Nobody listened to that pass; reading visibility culls it after the fact.
    EXPECT_TRUE(ahead->isVisible());
    EXPECT_FALSE(behind->isVisible());

    // A parent's turn moves the child's world box into view.
    holder->SetLocalRotation(Quaternion::Euler(0, 180, 0));
    // Turning the parent by 180 degrees about Y carries the child from z = -10 to z = 10. The
    // bounds are read before the next frame, so a box remembered from the earlier pass must be
    // recognised as out of date.
    ExpectNear(behind->bounds().center, {0, 0, 10}, 1e-4f);
    Engine::Frame(1.0f / 60.0f);
    EXPECT_TRUE(behind->isVisible());
    // So does a new mesh on the filter, and a bigger box on the same mesh.
    auto wide = std::make_shared<Mesh>();
    // This mesh has no vertices, only bounds, which shows that the renderer takes its box from
    // that field and not from the geometry.
    wide->bounds = Bounds(Vector3::zero(), {2, 2, 2});
    behind->GetComponent<MeshFilter>()->mesh = wide;
    ExpectNear(behind->bounds().size(), {2, 2, 2}, 1e-4f);
    // The filter still points to the same mesh, so comparing mesh pointers would not reveal this
    // change; the bounds themselves have to be compared or read again.
    wide->bounds = Bounds(Vector3::zero(), {4, 4, 4});
    ExpectNear(behind->bounds().size(), {4, 4, 4}, 1e-4f);

    // A box read on a template follows the parent it is linked under later,
    // though that parent moved before the template was made.
    Transform* shelf = GameObject::New("shelf")->transform();
    shelf->SetPosition({0, 0, 7});
    std::unique_ptr<GameObject> templ = GameObject::NewTemplate("late");
    templ->transform()->SetLocalScale({1, 1, 1});  // its own change is newer than the shelf's
    templ->AddComponent<MeshFilter>()->mesh = Mesh::Primitive(PrimitiveType::Cube);
    auto* late = templ->AddComponent<MeshRenderer>();
    // This read matters: it gives the renderer a chance to remember a box at the origin before it
    // has a parent, which the later check must not return.
    ExpectNear(late->bounds().center, {0, 0, 0}, 1e-4f);
    // Adopting moves ownership of the object without rebuilding it, so the renderer pointer taken
    // from the template remains usable.
    Engine::Adopt(std::move(templ), nullptr, shelf);
    ExpectNear(late->bounds().center, {0, 0, 7}, 1e-4f);

    // A receiver added after passes have run hears the next one.
    RenderProbe* probe = ahead->gameObject()->AddComponent<RenderProbe>();
    Engine::Frame(1.0f / 60.0f);
    EXPECT_EQ(probe->calls, 1);
    // With the only receiver gone, the last frame again has no listeners, and visibility must
    // still come out right. The probe pointer is dead from here on.
    Engine::DestroyImmediate(probe);
    Engine::Frame(1.0f / 60.0f);
    EXPECT_TRUE(ahead->isVisible());
}

TEST_F(RenderTest, QualityLevelSetsItsValuesAndClamps) {
    ASSERT_EQ(QualitySettings::names().size(), 3u);
    QualitySettings::SetQualityLevel(0, true);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(QualitySettings::pixelLightCount, QualitySettings::levels[0].pixelLightCount);
    QualitySettings::SetQualityLevel(2);
    EXPECT_EQ(QualitySettings::shadowDistance, QualitySettings::levels[2].shadowDistance);
    // With three levels, the valid range is 0 to 2, so 7 ends up at 2 and -1 at 0.
    QualitySettings::SetQualityLevel(7);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    QualitySettings::SetQualityLevel(-1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    // Writes the value directly, without changing level, to show that a reset restores the values
    // as well as the level number, which returns to 1.
    QualitySettings::pixelLightCount = 9;
    Engine::Reset();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(QualitySettings::pixelLightCount, QualitySettings::levels[1].pixelLightCount);
}

TEST_F(RenderTest, ScreenTurnsAtEndOfFrameOnOrientationChangeOnly) {
    Screen::SetResolution(1920, 1080);
    // Assigning the orientation only records the wish. Width and height are swapped when the frame
    // ends, so code later in the same frame still sees 1920 by 1080.
    Screen::orientation = ScreenOrientation::Portrait;
    EXPECT_EQ(Screen::width, 1920) << "the turn takes effect at the end of the frame";
    Engine::Frame(1.0f / 60.0f);
    EXPECT_EQ(Screen::width, 1080);
    EXPECT_EQ(Screen::height, 1920);
    // A size set later without a new orientation is left alone.
    Screen::SetResolution(800, 600);
    // The orientation is still portrait here while the size is wider than tall. If the turn were
    // decided from the shape instead of from a change, this frame would swap it to 600 by 800.
    Engine::Frame(1.0f / 60.0f);
    EXPECT_EQ(Screen::width, 800);
    Screen::sleepTimeout = SleepTimeout::NeverSleep;
    Engine::Reset();
    EXPECT_EQ(Screen::sleepTimeout, SleepTimeout::SystemSetting);
    EXPECT_EQ(Screen::orientation, ScreenOrientation::LandscapeLeft);
}

}  // namespace
