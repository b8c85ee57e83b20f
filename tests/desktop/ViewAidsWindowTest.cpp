// The view aids as the window draws them: the reverse mission's rear mirror
// shows a box behind the car that nothing else on the screen can show, and
// a wall between the camera and the car turns see-through in the camera's
// volume.
#include "DesktopFixture.h"
#include "level/GameControllerNEW.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "platform/device/DeviceProfile.h"
#include "platform/prefs/PlayerPrefs.h"
#include "store/StoreKeys.h"
#include "platform/vehiclekit/VehicleCamera.h"
#include "vehicle/CameraOcclude.h"
#include "vehicle/OccludeWhenPointed.h"

using namespace platform;

namespace {

bool Magenta(DesktopFixture::Pixel p) {
    return p.r > 140 && p.b > 140 && p.g < 90;
}
bool Red(DesktopFixture::Pixel p) {
    return p.r > 110 && p.r > 2 * p.g && p.r > 2 * p.b;
}

GameObject* SolidBox(const char* name, Vector3 at, Quaternion rot, Vector3 size, Color colour, const char* shader) {
    GameObject* go = GameObject::New(name);
    go->transform()->SetPositionAndRotation(at, rot);
    go->transform()->SetLocalScale(size);
    go->AddComponent<MeshFilter>()->mesh = Mesh::Primitive(PrimitiveType::Cube);
    auto m = std::make_shared<Material>(shader);
    m->SetColor(colour);
    go->AddComponent<MeshRenderer>()->materials = {m};
    return go;
}

class ViewAidsWindowTest : public DesktopFixture {
protected:
    // Magenta pixels of a wide box put 150 units down the road, above the walls.
    int FarBoxPixels() {
        Transform* cam = Camera::main()->transform();
        const Vector3 ahead = cam->forward();
        const Vector3 flat = Vector3(ahead.x, 0, ahead.z).normalized();
        SolidBox("Far", cam->position() + flat * 150.0f + Vector3(0, 10, 0), Quaternion::LookRotation(flat),
                 {80, 40, 1}, Color(1, 0, 1, 1), "Unlit/Color");
        Play(0.2f);
        return Count(app_->Capture(), Rect(0, 0, 1280, 720), Magenta);
    }
    // A magenta box behind the camera, where the view through the rear
    // mirror's centre goes: only the reflection can show it.
    void PlaceBoxBehindTheMirror() {
        Transform* cam = Camera::main()->transform();
        Transform* glass = GameObject::Find("Main Camera/RearMirror")->transform();
        const Vector3 in = (glass->position() - cam->position()).normalized();
        const Vector3 n = glass->up();
        const Vector3 out = in - n * (2.0f * Vector3::Dot(in, n));
        ASSERT_LT(Vector3::Dot(out, cam->forward()), -0.5f) << "the mirror looks back";
        SolidBox("Behind", glass->position() + out * 6.0f, cam->rotation(), {2.5f, 2.5f, 1}, Color(1, 0, 1, 1),
                 "Unlit/Color");
    }
};

TEST_F(ViewAidsWindowTest, RearMirrorShowsWhatIsBehindTheCar) {
    auto options = LevelOptions(4);
    options.showFps = true;
    Open(options);
    ASSERT_TRUE(app_->isOpen());
    Play(1.5f);
    // --show-fps: the HUD's counter is up and counting.
    GameObject* fps = GameObject::Find("LevelUI/Canvas/HUD/FPS");
    ASSERT_NE(fps, nullptr);
    EXPECT_EQ(fps->GetComponent<Text>()->text.rfind("FPS: ", 0), 0u);
    EXPECT_GT(fps->GetComponent<Text>()->text.size(), 5u);
    PlaceBoxBehindTheMirror();
    Play(0.2f);

    Shot img = app_->Capture();
    const Rect mirror = ImageRectOf("Main Camera/RearMirror");
    ASSERT_GT(mirror.width, 50.0f);
    const int inMirror = Count(img, mirror, Magenta);
    const int everywhere = Count(img, Rect(0, 0, 1280, 720), Magenta);
    EXPECT_GT(inMirror, mirror.width * mirror.height * 0.1f) << "mirror at " << mirror.x << "," << mirror.y;
    EXPECT_EQ(everywhere, inMirror) << "only the reflection shows the box";
    // The strip sits below the HUD's mission title and timer: neither covers
    // the other. (Screen rects run up from the bottom, image rects down.)
    for (const char* text : {"LevelUI/Canvas/HUD/MissionNo", "LevelUI/Canvas/HUD/gameTime"}) {
        const Rect r = RectTransformUtility::GetScreenRect(GameObject::Find(text)->GetComponent<RectTransform>());
        EXPECT_GT(mirror.y, static_cast<float>(Screen::height) - r.y) << text << " over the mirror at " << mirror.y;
    }

    // The HUD's mirror button hides it, and the box is seen nowhere.
    ASSERT_TRUE(app_->PushTapObject("LevelUI/Canvas/HUD/MirrorBtn"));
    Play(0.2f);
    img = app_->Capture();
    EXPECT_EQ(Count(img, Rect(0, 0, 1280, 720), Magenta), 0);
    // Shown again, it draws into a texture of its own again.
    ASSERT_TRUE(app_->PushTapObject("LevelUI/Canvas/HUD/MirrorBtn"));
    Play(0.2f);
    img = app_->Capture();
    EXPECT_GT(Count(img, mirror, Magenta), mirror.width * mirror.height * 0.1f);
}

// The reflection drawn straight into the frame keeps to the mirror's visible
// pixels: a plate between the camera and the left half of the mirror hides
// that half of the box. A see-through mirror reads its picture from the
// texture instead, and shows the box all the same.
TEST_F(ViewAidsWindowTest, MirrorKeepsToItsVisiblePixelsAndASeeThroughOneReadsItsTexture) {
    Open(LevelOptions(4));
    ASSERT_TRUE(app_->isOpen());
    Play(1.5f);
    PlaceBoxBehindTheMirror();
    Transform* cam = Camera::main()->transform();
    GameObject* glass = GameObject::Find("Main Camera/RearMirror");
    const Vector3 toGlass = glass->transform()->position() - cam->position();
    // Its right edge on the line from the eye through the mirror's centre;
    // small, so that it is drawn before the mirror.
    GameObject* plate = SolidBox("Plate", cam->position() + toGlass * 0.6f - cam->right() * 0.17f, cam->rotation(),
                                 {0.34f, 0.3f, 0.01f}, Color(0.1f, 0.7f, 0.2f, 1), "Unlit/Color");
    plate->transform()->SetParent(cam);
    Play(0.2f);
    const Rect mirror = ImageRectOf("Main Camera/RearMirror");
    ASSERT_GT(mirror.width, 50.0f);
    const float half = mirror.width * 0.5f;
    Shot img = app_->Capture();
    EXPECT_EQ(Count(img, Rect(mirror.x, mirror.y, half - 3, mirror.height), Magenta), 0) << "hidden by the plate";
    EXPECT_GT(Count(img, Rect(mirror.x + half + 3, mirror.y, half - 3, mirror.height), Magenta),
              half * mirror.height * 0.1f);
    EXPECT_EQ(Count(img, Rect(0, 0, 1280, 720), Magenta),
              Count(img, Rect(mirror.x + half, mirror.y, half, mirror.height), Magenta));

    plate->SetActive(false);
    glass->GetComponent<Renderer>()->material()->SetColor(Color(0.92f, 0.95f, 1.0f, 0.9f));
    Play(0.2f);
    img = app_->Capture();
    const int inMirror = Count(img, mirror, Magenta);
    EXPECT_GT(inMirror, mirror.width * mirror.height * 0.1f);
    EXPECT_EQ(Count(img, Rect(0, 0, 1280, 720), Magenta), inMirror) << "only the reflection shows the box";
}

// A camera drawing into a texture that a material shows: the pass, kept
// until its picture is needed, is drawn into the texture before the box
// that wears it.
TEST_F(ViewAidsWindowTest, CameraIntoATextureIsDrawnForTheMaterialThatShowsIt) {
    Open(LevelOptions(2));
    ASSERT_TRUE(app_->isOpen());
    Play(1.5f);
    // Far above the level, out of the driving view: a magenta box under a camera looking down.
    SolidBox("Subject", {0, 490, 0}, Quaternion::identity(), {5, 5, 5}, Color(1, 0, 1, 1), "Unlit/Color");
    GameObject* eye = GameObject::New("TextureCamera");
    eye->transform()->SetPositionAndRotation({0, 500, 0}, Quaternion::Euler(90, 0, 0));
    auto* camera = eye->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0, 0, 0, 1);
    camera->targetTexture = std::make_shared<RenderTexture>(64, 64, 16);
    Transform* cam = Camera::main()->transform();
    GameObject* screen = SolidBox("Screen", cam->position() + cam->forward() * 4.0f, cam->rotation(), {1.5f, 1.5f, 0.1f},
                                  Color(1, 1, 1, 1), "Unlit/Texture");
    screen->GetComponent<Renderer>()->sharedMaterial()->SetMainTexture(camera->targetTexture);
    screen->transform()->SetParent(cam);
    // In the very frame the camera first draws: not a frame late.
    ASSERT_TRUE(app_->Step());
    const Shot img = app_->Capture();
    const Rect face = ImageRectOf("Screen");
    const int inFace = Count(img, face, Magenta);
    EXPECT_GT(inFace, face.width * face.height * 0.05f);
    EXPECT_EQ(Count(img, Rect(0, 0, 1280, 720), Magenta), inFace);
}

TEST_F(ViewAidsWindowTest, WallBetweenCameraAndCarTurnsSeeThrough) {
    Open(LevelOptions(2));
    ASSERT_TRUE(app_->isOpen());
    auto* vcam = GameObject::FindObjectOfType<VehicleCamera>();
    ASSERT_NE(vcam, nullptr);
    vcam->useOcclusion = false;  // the volume does the work here
    Play(1.5f);
    ASSERT_TRUE(GameControllerNEW::playerRef);
    const std::string body = GameControllerNEW::playerRef->name + "/Body";
    Transform* cam = Camera::main()->transform();
    const Vector3 car = GameControllerNEW::playerRef->transform()->position();
    const Vector3 eye = cam->position();
    const float distance = (car - eye).magnitude();

    GameObject* wall = SolidBox("Wall", eye + (car - eye) * 0.45f, cam->rotation(), {5, 5, 0.2f},
                                Color(0.1f, 0.6f, 0.2f, 1), "Standard");
    wall->AddComponent<BoxCollider>();
    wall->AddComponent<OccludeWhenPointed>();
    Play(0.2f);
    const Rect car0 = ImageRectOf(body);
    Shot img = app_->Capture();
    EXPECT_LT(Count(img, car0, Red), car0.width * car0.height * 0.02f) << "the wall hides the car";

    // The camera's volume reaches towards the car and takes the wall in.
    GameObject* volume = GameObject::New("OccludeVolume", cam);
    volume->transform()->SetLocalPosition({0, 0, distance * 0.4f});
    volume->transform()->SetLocalRotation(Quaternion::identity());
    auto* box = volume->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {0.5f, 0.5f, distance * 0.7f};
    volume->AddComponent<Rigidbody>()->isKinematic = true;
    volume->AddComponent<CameraOcclude>()->_Camera = Ref<VehicleCamera>(vcam);
    Play(0.3f);
    ASSERT_TRUE(wall->GetComponent<OccludeWhenPointed>()->m_Switched);
    img = app_->Capture();
    const Rect car1 = ImageRectOf(body);
    EXPECT_GT(Count(img, car1, Red), car1.width * car1.height * 0.2f) << "the car shows through";

    // A strong phone's driving view draws to 300: a box 150 units away shows.
    EXPECT_GT(FarBoxPixels(), 1000);
}

// On a weak phone, which the boot check marked, the driving view draws to
// 100: the box 150 units away that a strong phone shows is not drawn.
TEST_F(ViewAidsWindowTest, WeakPhoneDrawsAShorterDistance) {
    struct Restore {
        ~Restore() { DeviceProfile::Reset(); }
    } restore;
    DeviceProfile::systemMemorySize = 1024;
    Open(LevelOptions(2));
    ASSERT_TRUE(app_->isOpen());
    // As the boot scene's check left it (the level's components start with the first frame).
    PlayerPrefs::SetInt(StoreKeys::LowEndDevice, 1);
    Play(1.5f);
    EXPECT_EQ(Camera::main()->farClipPlane, 100.0f);
    EXPECT_EQ(FarBoxPixels(), 0);
}

// The quality level decides the shadows: none at the lowest, and at the
// levels above the car darkens the road beside and under it, and only there.
TEST_F(ViewAidsWindowTest, CarCastsAShadowAboveTheLowestQualityLevel) {
    Open(LevelOptions(2));
    ASSERT_TRUE(app_->isOpen());
    Play(1.5f);
    ASSERT_TRUE(GameControllerNEW::playerRef);
    const Rect car = ImageRectOf(GameControllerNEW::playerRef->name + "/Body");
    Time::timeScale = 0.0f;  // the same picture twice but for the shadows
    QualitySettings::SetQualityLevel(0);
    Play(0.1f);
    const Shot low = app_->Capture();
    EXPECT_EQ(app_->renderStats().shadowCalls, 0);
    QualitySettings::SetQualityLevel(1);
    Play(0.1f);
    const Shot high = app_->Capture();
    EXPECT_GT(app_->renderStats().shadowCalls, 0);
    const auto sum = [](Pixel p) { return p.r + p.g + p.b; };
    const Rect near(car.x - car.width, car.y, car.width * 3, car.height * 1.5f);
    int darker = 0, darkerAway = 0, lighter = 0;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) {
            const int d = sum(high.At(x, y)) - sum(low.At(x, y));
            if (d < -30) {
                ++darker;
                if (!near.Contains(Vector2(static_cast<float>(x), static_cast<float>(y)))) ++darkerAway;
            }
            if (d > 30) ++lighter;
        }
    EXPECT_GT(darker, 1500);
    EXPECT_EQ(darkerAway, 0) << "the shadow lies next to the car";
    EXPECT_EQ(lighter, 0);
}

// A spot light shining down on the road ahead: the lowest level lights the
// road's few vertices only, so its cone barely shows; the levels above work
// their pixel light out per pixel, and the cone lights the road.
TEST_F(ViewAidsWindowTest, SpotLightShowsItsConeAboveTheLowestQualityLevel) {
    Open(LevelOptions(2));
    ASSERT_TRUE(app_->isOpen());
    Play(1.5f);
    ASSERT_TRUE(GameControllerNEW::playerRef);
    Time::timeScale = 0.0f;
    Transform* car = GameControllerNEW::playerRef->transform();
    const Vector3 flat = Vector3(car->forward().x, 0, car->forward().z).normalized();
    const Vector3 side(flat.z, 0, -flat.x);  // to the car's right
    const Vector3 spot = car->position() + flat * 10.0f - side * 3.5f;
    GameObject* lamp = GameObject::New("Lamp");
    lamp->transform()->SetPositionAndRotation(Vector3(spot.x, 3.0f, spot.z), Quaternion::Euler(90, 0, 0));
    auto* light = lamp->AddComponent<Light>();
    light->type = LightType::Spot;
    light->spotAngle = 50.0f;
    light->range = 8.0f;
    light->intensity = 3.0f;
    const Rect cone = ImageRectOf(Bounds(Vector3(spot.x, 0.0f, spot.z), Vector3(3, 0.1f, 3)));
    const auto lit = [&](int level) {
        QualitySettings::SetQualityLevel(level);
        Play(0.1f);
        return Count(app_->Capture(), cone, [](Pixel p) { return p.r + p.g + p.b > 300; });
    };
    const int low = lit(0), high = lit(1);
    EXPECT_GT(high, cone.width * cone.height * 0.1f) << "low " << low << ", high " << high;
    EXPECT_LT(low, high / 4);
}

}  // namespace
