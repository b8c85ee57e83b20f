// A board scene made in code over the temporary content folder: block and exit
// pictures one cell per 100 pixels (pivot at the bottom-left corner), a frame
// ("chessboard" as a UI rectangle, or a "Roundsquare" sprite), the builder, an
// orthographic camera on which one world unit is one screen pixel, and an event
// system.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "PuzzleFixture.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Physics2DRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "puzzle/BlockDrag.h"
#include "puzzle/GameData.h"
#include "puzzle/SlideboxData.h"
#include "puzzle/slidebox.h"

namespace puzzletest {

// SetUp only writes the content files. A test then calls Levels() for the records, MakeScene() for
// the objects and Build() to run the builder, and reads the outcome through Pieces(), Names() and
// Taken(). Tests that loop over cases reset the engine and go through those three steps again.
class BoardFixture : public PuzzleFixture {
protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        platform::Screen::SetResolution(1280, 720);
        // Width and height in cells. Rows 0 to 4 become blocks1 to blocks5 and the last row the
        // exit; row 3, for example, is blocks4 with 3 x 1 cells, a picture of 300 x 100 pixels.
        const int size[6][2] = {{2, 1}, {2, 1}, {1, 2}, {3, 1}, {1, 3}, {1, 1}};
        for (int t = 0; t < 6; ++t) {
            const std::string name = t < 5 ? "blocks" + std::to_string(t + 1) : "exitarea";
            const int w = size[t][0], h = size[t][1];
            Write("resources/slidebox/sprite/" + name + ".sprite.json",
                  "{\"width\": " + std::to_string(w * 100) +
                      ", \"height\": " + std::to_string(h * 100) + ", \"pivot\": [0, 0]}");
            std::string comps =
                "{\"type\": \"SpriteRenderer\", \"sprite\": \"slidebox/sprite/" + name + "\"}";
            // Only blocks get a collider, so the exit cannot be hit by the pointer. The pivot is
            // the bottom-left corner, so the box is shifted by half its size: blocks4 has offset
            // (1.5, 0.5) and size (3, 1).
            if (t < 5)
                comps += ", {\"type\": \"BoxCollider2D\", \"offset\": [" + std::to_string(w * 0.5) +
                         ", " + std::to_string(h * 0.5) + "], \"size\": [" + std::to_string(w) +
                         ", " + std::to_string(h) + "]}";
            Write("resources/slidebox/sprite/" + name + ".json",
                  "{\"name\": \"" + name + "\", \"components\": [" + comps + "]}");
        }
        // 600 pixels are 6 units, so a board of six columns in this frame has cells one unit wide.
        Write("resources/slidebox/sprite/frame.sprite.json", "{\"width\": 600, \"height\": 600}");
    }

    // One record per line, in a file named after the difficulty; the position in the list is the
    // level number that cLevel selects.
    void Levels(const std::vector<std::string>& lines, int difficulty = 0) {
        std::string text;
        for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
        Write("resources/slidebox/" + std::to_string(difficulty) + ".txt", text);
    }

    enum class Frame { Chessboard, Roundsquare, None };

    // The scene: Root (camera) / board (the centre) / slidebox, gridContainerori, frame.
    void MakeScene(Frame frame = Frame::Chessboard, float frameWidth = 600.0f,
                   float frameScaleX = 1.0f, platform::Vector3 centre = {0, 0, 0}) {
        using namespace platform;
        GameObject* root = GameObject::New("Root");
        GameObject* camGo = GameObject::New("Main Camera", root->transform());
        camGo->tag = "MainCamera";
        camera = camGo->AddComponent<Camera>();
        camera->orthographic = true;
        // Half the view height: 720 units over 720 pixels make one unit one pixel.
        camera->orthographicSize = 360.0f;
        // The camera stays at z = 0, on the plane of a default board, so the near plane has to lie
        // behind it for the board to be in view.
        camera->nearClipPlane = -100.0f;
        camera->farClipPlane = 100.0f;
        camGo->AddComponent<Physics2DRaycaster>();
        GameObject* board = GameObject::New("board", root->transform());
        board->transform()->SetPosition(centre);
        builderObject = GameObject::New("slidebox", board->transform());
        builder = builderObject->AddComponent<Velkor_slidebox::slidebox>();
        // A sibling of the builder, not a child, because init() removes the builder's children.
        GameObject::New("gridContainerori", board->transform());
        if (frame == Frame::Chessboard) {
            GameObject* cb = GameObject::New("chessboard", board->transform());
            auto* rt = cb->AddComponent<RectTransform>();
            // The width that counts includes the scale: 600 at an x scale of 0.5 measures 300, or
            // 50 per cell with six columns.
            rt->SetSizeDelta(Vector2(frameWidth, frameWidth));
            rt->SetLocalScale(Vector3(frameScaleX, 1, 1));
        } else if (frame == Frame::Roundsquare) {
            GameObject* rs = GameObject::New("Roundsquare", board->transform());
            rs->AddComponent<SpriteRenderer>()->sprite =
                Resources::Load<Sprite>("slidebox/sprite/frame");
        }
        GameObject::New("EventSystem")->AddComponent<EventSystem>();
    }

    // init() and the two frames of the build routine.
    void Build() {
        // init() only schedules the work. The first frame creates the pieces and the second starts
        // the blocks, so after a single step the drag components are not ready yet.
        builder->init();
        Step();
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) platform::Engine::Frame(1.0f / 60.0f);
    }

    // Found by name, and null when there is no board. After a second init() two holders share the
    // name, so destroy the old one before relying on the result.
    platform::GameObject* Holder() { return platform::GameObject::Find("gridContainer"); }
    // Child order is the order of creation: the blocks as in the record, then the exit. Without a
    // holder the list is empty.
    std::vector<platform::GameObject*> Pieces() {
        std::vector<platform::GameObject*> out;
        if (platform::GameObject* h = Holder())
            for (int i = 0; i < h->transform()->childCount(); ++i)
                out.push_back(h->transform()->GetChild(i)->gameObject());
        return out;
    }
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (platform::GameObject* g : Pieces()) out.push_back(g->name);
        return out;
    }
    // Cells taken in the grid, as "x,y" in column order.
    std::string Taken() {
        // The first index is the column. Each cell is followed by a space, the last one too, so
        // expected strings end in a space: a 2 x 1 block at (0, 2) gives "0,2 1,2 ".
        std::ostringstream out;
        const auto& g = Velkor_slidebox::SlideboxData::getInstance()->blockState;
        for (size_t x = 0; x < g.size(); ++x)
            for (size_t y = 0; y < g[x].size(); ++y)
                if (g[x][y] == 1) out << x << "," << y << " ";
        return out.str();
    }
    Velkor_slidebox::GameData* gd() { return Velkor_slidebox::GameData::getInstance(); }

    // Set by MakeScene and owned by the engine. After an Engine::Reset they must not be used until
    // MakeScene has run again.
    platform::Camera* camera = nullptr;
    platform::GameObject* builderObject = nullptr;
    Velkor_slidebox::slidebox* builder = nullptr;
};

}  // namespace puzzletest
