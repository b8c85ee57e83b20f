#include "puzzle/Register.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "puzzle/BlockDrag.h"
#include "puzzle/CameraControls.h"
#include "puzzle/Explosion.h"
#include "puzzle/GameData.h"
#include "puzzle/GameManager.h"
#include "puzzle/Localization.h"
#include "puzzle/MainScript.h"
#include "puzzle/PanelMain.h"
#include "puzzle/SlideboxData.h"
#include "puzzle/TestGame.h"
#include "puzzle/TextLocalizer.h"
#include "puzzle/musicScript.h"
#include "puzzle/slidebox.h"

namespace Velkor_slidebox {

using platform::TypeRegistry;

void RegisterPuzzleTypes() {
    // CameraControls keeps its map as a box; the engine has no record for it yet.
    if (!platform::reflect_detail::FindRecord(typeid(platform::Bounds)))
        TypeRegistry::Record<platform::Bounds>("Bounds")
            .Field("center", &platform::Bounds::center)
            .Field("extents", &platform::Bounds::extents);

    TypeRegistry::Register<musicScript>("musicScript");
    TypeRegistry::Register<Localization>("Localization")
        .Field("languages", &Localization::languages);
    TypeRegistry::Register<TextLocalizer>("TextLocalizer").Field("key", &TextLocalizer::key);
    TypeRegistry::Register<slidebox>("slidebox");
    TypeRegistry::Register<BlockDrag>("BlockDrag")
        .Field("startX", &BlockDrag::startX)
        .Field("startY", &BlockDrag::startY)
        .Field("canMove", &BlockDrag::canMove);
    TypeRegistry::Register<MainScript>("MainScript")
        .Field("timeCount", &MainScript::timeCount)
        .Method("init", &MainScript::init)
        .Method("gameWin", &MainScript::gameWin);
    TypeRegistry::Register<TestGame>("TestGame").Method("win", &TestGame::win);
    TypeRegistry::Register<PanelMain>("PanelMain")
        .Field("mask", &PanelMain::mask)
        .Field("moreGamesUrl", &PanelMain::moreGamesUrl)
        .Field("reviewUrl", &PanelMain::reviewUrl)
        .Field("appId", &PanelMain::appId)
        .Method("OnClick", &PanelMain::OnClick)
        .Method("OnToggle", &PanelMain::OnToggle);
    TypeRegistry::Register<CameraControls>("CameraControls")
        .Field("dragSpeed", &CameraControls::dragSpeed)
        .Field("sizeX", &CameraControls::sizeX)
        .Field("sizeY", &CameraControls::sizeY)
        .Field("dragAxes", &CameraControls::dragAxes)
        .Field("bounds", &CameraControls::bounds)
        .Field("defaultPosition", &CameraControls::defaultPosition);
    TypeRegistry::Register<Explosion>("Explosion")
        .Field("Power", &Explosion::Power)
        .Field("Radius", &Explosion::Radius);

    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    platform::Engine::AddResetHook([] {
        GameData::ResetStatics();
        SlideboxData::ResetStatics();
        GameManager::ResetStatics();
        musicScript::loaded = false;
        musicScript::backKeyFrame = -1;
        musicScript::leaving.reset();
        Singleton<Localization>::ResetInstance();
    });
}

}  // namespace Velkor_slidebox
