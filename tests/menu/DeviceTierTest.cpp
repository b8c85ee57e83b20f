// The device tier's adaptations (menu quality, looping animations stopped on
// weak devices, the frame counter, the screen kept awake, the mirror toggle)
// and the planar mirror's reflection passes, on small scenes built in code.
#include <gtest/gtest.h>

#include "GameTestSupport.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "menu/GraphicsQualityCheckMenu.h"
#include "menu/HUDFPS.h"
#include "menu/LowEndAnimChecks.h"
#include "menu/MirrorReflection.h"
#include "menu/ScreenON.h"
#include "menu/SideMirrorRender.h"
#include "platform/core/Resources.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderLoop.h"
#include "platform/render/RenderTexture.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Text.h"
#include "store/PlayerPrefsManager.h"
#include "store/StoreKeys.h"

using namespace platform;

namespace {

class DeviceTierTest : public ::testing::Test {
protected:
    void SetUp() override { carpark::testing::CleanStart(); }
    void TearDown() override {
        RenderLoop::SetBackend(nullptr);
        carpark::testing::CleanStart();
    }
};

TEST_F(DeviceTierTest, MenuQualityFollowsMemoryOverThePlayersChoice) {
    struct Case {
        int memoryMB, graphics, quality;
        float far;
    };
    for (const Case& c : {Case{1999, 0, 0, 70.0f}, Case{2000, 1, 1, 150.0f}, Case{4096, 1, 1, 150.0f}}) {
        SCOPED_TRACE(c.memoryMB);
        carpark::testing::CleanStart();
        DeviceProfile::systemMemorySize = c.memoryMB;
        PlayerPrefsManager::SetGraphics(2);
        QualitySettings::SetQualityLevel(2);
        Camera* cam = GameObject::New("Main Camera")->AddComponent<Camera>();
        GameObject::New("Check")->AddComponent<GraphicsQualityCheckMenu>()->_mainCamera = Ref<Camera>(cam);
        Engine::Frame(1.0f / 60.0f);
        EXPECT_EQ(PlayerPrefsManager::GetGraphics(), c.graphics);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.quality);
        EXPECT_EQ(cam->farClipPlane, c.far);
    }
}

TEST_F(DeviceTierTest, LoopingAnimationsStopOnlyOnLowEndDevices) {
    struct Case {
        const char* what;
        int memoryMB;
        int storedLowEnd;
        bool stopped;
        int lowEndAfter;
    };
    const Case cases[] = {
        {"strong device", 4096, 0, false, 0},
        {"1025 MB, not marked", 1025, 0, false, 0},
        {"already marked low-end", 4096, 1, true, 1},
        {"exactly 1024 MB marks the device", 1024, 0, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        carpark::testing::CleanStart();
        DeviceProfile::systemMemorySize = c.memoryMB;
        PlayerPrefs::SetInt(StoreKeys::LowEndDevice, c.storedLowEnd);
        GameObject* go = GameObject::New("Pulse");
        auto* anim = go->AddComponent<TweenAnimation>();
        anim->animationType = TweenAnimation::AnimationType::Scale;
        anim->uniformScale = true;
        anim->endValueFloat = 2.0f;
        anim->duration = 1.0f;
        anim->loops = -1;
        anim->autoKill = false;
        go->AddComponent<LowEndAnimChecks>();
        Engine::Advance(0.5f);
        const float scale = go->transform()->localScale().x;
        Engine::Advance(0.5f);
        EXPECT_EQ(go->transform()->localScale().x == scale, c.stopped) << scale;
        EXPECT_EQ(PlayerPrefs::GetInt(StoreKeys::LowEndDevice), c.lowEndAfter);
        if (c.stopped) {
            EXPECT_EQ(anim->loops, 1);
        }
    }
}

// The label counts on unscaled time, so a paused level still refreshes it,
// and never more often than its refresh rate.
TEST_F(DeviceTierTest, FrameCounterRefreshesOnUnscaledTimeAlsoWhilePaused) {
    Text* label = GameObject::New("FPS")->AddComponent<Text>();
    auto* fps = label->gameObject()->AddComponent<HUDFPS>();
    fps->_fpsText = Ref<Text>(label);
    fps->_hudRefreshRate = 0.5f;
    Time::timeScale = 0.0f;
    int refreshes = 0;
    float lastTimer = fps->_timer;
    auto play = [&](int frames, float dt) {
        for (int f = 0; f < frames; ++f) {
            Engine::Frame(dt);
            if (fps->_timer == lastTimer) continue;
            ++refreshes;
            lastTimer = fps->_timer;
            EXPECT_NEAR(fps->_timer, Time::unscaledTime + 0.5f, 1e-4f);
        }
    };
    play(100, 0.02f);  // 2 s at 50 frames a second
    EXPECT_EQ(Time::time, 0.0f) << "the game stayed paused";
    EXPECT_EQ(refreshes, 4) << "at the first frame, then once each 0.5 s";
    EXPECT_EQ(label->text, "FPS: 50");
    label->text = "kept";
    play(3, 0.02f);  // 0.06 s: the next refresh is not due yet
    EXPECT_EQ(label->text, "kept");
    play(40, 0.025f);
    EXPECT_EQ(label->text, "FPS: 40") << "slower frames show at the next refresh";
}

TEST_F(DeviceTierTest, ScreenStaysAwakeAndMirrorButtonTogglesTheView) {
    GameObject::New("Awake")->AddComponent<ScreenON>();
    GameObject* view = GameObject::New("MirrorView");
    auto* toggle = GameObject::New("MirrorBtn")->AddComponent<SideMirrorRender>();
    toggle->RenderUI = Ref<GameObject>(view);
    Engine::Frame(1.0f / 60.0f);
    EXPECT_EQ(Screen::sleepTimeout, SleepTimeout::NeverSleep);
    toggle->ShowReverseRender();
    EXPECT_FALSE(view->activeSelf());
    CallMethod(*toggle, "ShowReverseRender");
    EXPECT_TRUE(view->activeSelf());
    toggle->RenderUI = Ref<GameObject>();
    toggle->ShowReverseRender();  // nothing to toggle: no effect, no crash
}

// ---- the planar mirror --------------------------------------------------------

struct Pass {
    std::string camera;
    std::vector<std::string> drawn;
    bool insideMirror;
};

class MirrorTest : public DeviceTierTest {
protected:
    // A 2 x 2 mirror at `at`, facing the viewer at the origin (its up is -Z).
    static MirrorReflection* MakeMirror(const char* name, Vector3 at) {
        GameObject* go = GameObject::New(name);
        go->transform()->SetPositionAndRotation(at, Quaternion::Euler(-90, 0, 0));
        go->transform()->SetLocalScale({0.2f, 1, 0.2f});
        go->AddComponent<MeshFilter>()->mesh = Mesh::Primitive(PrimitiveType::Plane);
        auto m = std::make_shared<Material>("Mirror");
        m->SetTexture("_ReflectionTex", nullptr);
        go->AddComponent<MeshRenderer>()->materials = {m};
        return go->AddComponent<MirrorReflection>();
    }
    static Camera* MakeCamera(const char* name, Vector3 at) {
        GameObject* go = GameObject::New(name);
        go->transform()->SetPosition(at);
        return go->AddComponent<Camera>();
    }
    void Record() {
        RenderLoop::SetBackend([this](Camera& c, const std::vector<Renderer*>& visible) {
            Pass p{c.gameObject()->name, {}, MirrorReflection::s_InsideRendering};
            for (Renderer* r : visible) p.drawn.push_back(r->gameObject()->name);
            passes.push_back(p);
        });
    }
    std::vector<Pass> passes;
};

// Two mirrors side by side, each in view of the other's reflection: per
// viewing camera each renders once, from no other mirror's pass.
TEST_F(MirrorTest, TwoMirrorsRenderOncePerCameraAndNeverInsideEachOther) {
    MirrorReflection* left = MakeMirror("Left", {-1.5f, 0, 6});
    MirrorReflection* right = MakeMirror("Right", {1.5f, 0, 6});
    Camera* a = MakeCamera("ViewA", {0, 0, 0});
    Camera* b = MakeCamera("ViewB", {0, 0.5f, -1});
    b->depth = 1;
    Record();
    Engine::Frame(1.0f / 60.0f);

    const std::string forA = " for " + std::to_string(a->GetInstanceID());
    const std::string forB = " for " + std::to_string(b->GetInstanceID());
    int reflections = 0, views = 0;
    for (const Pass& p : passes) {
        if (p.camera.rfind("Mirror Refl Camera id", 0) == 0) {
            ++reflections;
            EXPECT_TRUE(p.insideMirror);
            const bool ofViewer = p.camera.size() > forA.size() &&
                                  (p.camera.compare(p.camera.size() - forA.size(), forA.size(), forA) == 0 ||
                                   p.camera.compare(p.camera.size() - forB.size(), forB.size(), forB) == 0);
            EXPECT_TRUE(ofViewer) << p.camera << " reflects a viewing camera, not a reflection camera";
        } else {
            ++views;
            EXPECT_FALSE(p.insideMirror);
        }
    }
    EXPECT_EQ(views, 2);
    EXPECT_EQ(reflections, 4) << "two mirrors times two viewing cameras";
    EXPECT_EQ(left->m_ReflectionCameras.size(), 2u);
    EXPECT_EQ(right->m_ReflectionCameras.size(), 2u);
    ASSERT_TRUE(left->m_ReflectionTexture);
    EXPECT_EQ(left->m_ReflectionTexture->updateCount(), 2);
    EXPECT_EQ(left->m_ReflectionTexture->width, 256);
    EXPECT_EQ(left->m_ReflectionTexture->depth, 16);
    EXPECT_TRUE(left->m_ReflectionTexture->isPowerOfTwo);
    EXPECT_EQ(left->m_ReflectionTexture->name, "__MirrorReflection" + std::to_string(left->GetInstanceID()));
    EXPECT_FALSE(MirrorReflection::s_InsideRendering);
    // The material shows the picture; the next frame reuses the cameras.
    auto* rend = left->GetComponent<MeshRenderer>();
    EXPECT_EQ(rend->sharedMaterial()->GetTexture("_ReflectionTex"), left->m_ReflectionTexture);
    passes.clear();
    Engine::Frame(1.0f / 60.0f);
    EXPECT_EQ(passes.size(), 6u);
    EXPECT_EQ(left->m_ReflectionCameras.size(), 2u);

    // Disabled, a mirror lets go of its texture and cameras.
    left->SetEnabled(false);
    EXPECT_TRUE(left->m_ReflectionCameras.empty());
    EXPECT_FALSE(left->m_ReflectionTexture);
    passes.clear();
    Engine::Frame(1.0f / 60.0f);
    EXPECT_EQ(passes.size(), 4u) << "two views and the right mirror's two reflections";
}

// The reflection camera sees the world mirrored in the plane, with its near
// plane on the mirror: what stands behind the mirror is cut away.
TEST_F(MirrorTest, ReflectionSeesWhatIsBehindTheViewerAndNothingBehindTheMirror) {
    MakeMirror("Mirror", {0, 0, 6});
    Camera* view = MakeCamera("View", {0, 0, 0});
    auto box = [](const char* name, Vector3 at) {
        GameObject* g = GameObject::New(name);
        g->transform()->SetPosition(at);
        g->AddComponent<MeshFilter>()->mesh = Mesh::Primitive(PrimitiveType::Cube);
        g->AddComponent<MeshRenderer>();
    };
    box("BehindViewer", {0, 0, -4});  // only the mirror shows it
    box("BehindMirror", {0, 0, 9});   // the viewer sees it, the mirror must not
    Record();
    Engine::Frame(1.0f / 60.0f);
    ASSERT_EQ(passes.size(), 2u);
    const Pass& refl = passes[0];
    const Pass& main = passes[1];
    EXPECT_EQ(main.camera, "View");
    auto has = [](const Pass& p, const char* n) {
        return std::find(p.drawn.begin(), p.drawn.end(), n) != p.drawn.end();
    };
    EXPECT_TRUE(has(refl, "BehindViewer"));
    EXPECT_FALSE(has(refl, "BehindMirror"));
    EXPECT_FALSE(has(refl, "Mirror")) << "the mirror does not draw itself";
    EXPECT_TRUE(has(main, "BehindMirror"));
    EXPECT_FALSE(has(main, "BehindViewer"));
    (void)view;

    // The reflection matrix of the plane y = 0 flips y only.
    const Matrix4x4 r = MirrorReflection::CalculateReflectionMatrix({0, 1, 0, 0});
    const Vector3 p = r.MultiplyPoint3x4({1, 2, 3});
    EXPECT_NEAR(p.x, 1, 1e-5f);
    EXPECT_NEAR(p.y, -2, 1e-5f);
    EXPECT_NEAR(p.z, 3, 1e-5f);
    // Of the plane y = 1 (d = -1): y -> 2 - y.
    EXPECT_NEAR(MirrorReflection::CalculateReflectionMatrix({0, 1, 0, -1}).MultiplyPoint3x4({0, 5, 0}).y, -3, 1e-5f);
}

// Headless runs draw nothing that anyone sees: a mirror in view renders no
// reflection and makes no camera.
TEST_F(MirrorTest, HeadlessRunsRenderNoReflection) {
    MirrorReflection* m = MakeMirror("Mirror", {0, 0, 6});
    MakeCamera("View", {0, 0, 0});
    Engine::Advance(0.5f);
    EXPECT_TRUE(m->m_ReflectionCameras.empty());
    EXPECT_FALSE(m->m_ReflectionTexture);
}

}  // namespace
