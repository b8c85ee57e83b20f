// The desktop front end run in-process under a virtual X display with
// software GL, for tests that look at what it draws. One Xvfb serves the
// tests of a process; a test is skipped only when Xvfb is not installed.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "XvfbDisplay.h"
#include "app/desktop/DesktopApp.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

// Gives a test a desktop app drawing on a virtual display, then the means to advance the game and
// examine the captured picture. The display object is made once per suite and kept in static
// members, while the app belongs to a single test and is closed after it. Open has to come before
// Play or PlayUntil, since both step the app without checking for null. ImageRectOf turns a world
// box into image coordinates, and Count scans such a rectangle for pixels that pass a test.
class DesktopFixture : public ::testing::Test {
public:
    using Shot = carpark::desktop::RgbaImage;
    using Pixel = Shot::Rgba;

protected:
    static void SetUpTestSuite() {
        // Not an error at this point: SetUp makes the same check and skips the test.
        if (XvfbDisplay::Program().empty()) return;
        display_ = new XvfbDisplay;
        if (!display_->Start(startError_)) {
            // A failed start leaves display_ null and the reason in startError_, so that SetUp
            // fails each test with that message.
            delete display_;
            display_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }

    void SetUp() override {
        if (XvfbDisplay::Program().empty())
            GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
        ASSERT_NE(display_, nullptr) << startError_;
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    }
    void TearDown() override {
        // GoogleTest runs TearDown after a skipped SetUp too, and a test may open no app, so app_
        // can be null.
        if (app_) app_->Close();
        app_.reset();
    }

    static carpark::desktop::DesktopOptions LevelOptions(int scene = 2) {
        carpark::desktop::DesktopOptions o;
        o.scene = scene;
        o.fixedDt = 1.0f / 60.0f;
        o.mute = true;
        // The process id keeps test processes running side by side out of each other's data. The
        // directory is wiped on each call, so a second call in the same test also discards what an
        // app saved there.
        o.dataDir = ::testing::TempDir() + "carpark-desktop-" + std::to_string(::getpid());
        std::filesystem::remove_all(o.dataDir);
        return o;
    }

    carpark::desktop::DesktopApp& Open(const carpark::desktop::DesktopOptions& o) {
        app_ = std::make_unique<carpark::desktop::DesktopApp>();
        std::string error;
        // ASSERT_TRUE needs a void function, so a failed open is recorded but still returns the
        // app; callers check isOpen() before going on.
        EXPECT_TRUE(app_->Open(o, error)) << error;
        return *app_;
    }

    // Plays frames until `seconds` more of the unscaled clock have passed.
    void Play(float seconds) {
        // The small slack absorbs rounding in the summed clock: at 1/60 s a step, Play(0.1f)
        // should take six frames, not a seventh because the sum fell just short of 0.1.
        const float until = platform::Time::unscaledTime + seconds - 1e-4f;
        while (platform::Time::unscaledTime < until)
            if (!app_->Step()) break;
    }
    // Plays until `done` holds, at most `seconds`; false when it never did.
    bool PlayUntil(const std::function<bool()>& done, float seconds) {
        const float until = platform::Time::unscaledTime + seconds;
        // The condition is tested before the first step, so one that already holds costs no frame.
        // A Step that returns false ends the wait as a failure too.
        while (!done()) {
            if (platform::Time::unscaledTime > until || !app_->Step()) return false;
        }
        return true;
    }

    // The image rect (x right, y down) a world box shows in through the main camera.
    static platform::Rect ImageRectOf(const platform::Bounds& b) {
        const platform::Camera* cam = platform::Camera::main();
        // The limits start inside out, so the first corner projected replaces all four.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        // The three low bits of i pick the sign on each axis: i = 5 is +x, -y, +z.
        for (int i = 0; i < 8; ++i) {
            const platform::Vector3 c =
                b.center + platform::Vector3((i & 1) ? b.extents.x : -b.extents.x,
                                             (i & 2) ? b.extents.y : -b.extents.y,
                                             (i & 4) ? b.extents.z : -b.extents.z);
            const platform::Vector3 s = cam->WorldToScreenPoint(c);
            // Screen points count y upwards and image rows downwards: with a height of 720, y =
            // 700 becomes row 20.
            const float y = static_cast<float>(platform::Screen::height) - s.y;
            x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, y),
            y1 = std::max(y1, y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    static platform::Rect ImageRectOf(const std::string& path) {
        platform::GameObject* go = platform::GameObject::Find(path);
        auto* r = go ? go->GetComponent<platform::Renderer>() : nullptr;
        EXPECT_NE(r, nullptr) << "no renderer at " << path;
        return r ? ImageRectOf(r->bounds()) : platform::Rect();
    }

    static int Count(const Shot& img, const platform::Rect& r,
                     const std::function<bool(Pixel)>& test) {
        int n = 0;
        // Partly covered pixels count: a span from 10.4 to 12.2 takes in columns 10, 11 and 12.
        // Pixels beyond the image are passed over, so the rectangle may reach outside it.
        for (int y = static_cast<int>(std::floor(r.y)); y < static_cast<int>(std::ceil(r.yMax()));
             ++y)
            for (int x = static_cast<int>(std::floor(r.x));
                 x < static_cast<int>(std::ceil(r.xMax())); ++x)
                if (x >= 0 && y >= 0 && x < img.width && y < img.height && test(img.At(x, y))) ++n;
        return n;
    }
    static platform::Rect Shifted(const platform::Rect& r, float dx, float dy) {
        return {r.x + dx, r.y + dy, r.width, r.height};
    }

    std::unique_ptr<carpark::desktop::DesktopApp> app_;
    static inline XvfbDisplay* display_ = nullptr;
    static inline std::string startError_;
};
