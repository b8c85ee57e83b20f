/*
 * Makes the puzzle's components known to the reflection registry and hooks the clearing of its
 * static state into the engine's reset. A new component type has to join the type list, and a new
 * static that must not survive a reset belongs in the hook.
 */
#include "puzzle/Register.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "puzzle/BlockDrag.h"
#include "puzzle/CameraControls.h"
#include "puzzle/DragInEditor.h"
#include "puzzle/Explosion.h"
#include "puzzle/GameData.h"
#include "puzzle/GameManager.h"
#include "puzzle/LevelEditor.h"
#include "puzzle/LevelMenu.h"
#include "puzzle/Localization.h"
#include "puzzle/MainScript.h"
#include "puzzle/MediumDifficultyStart.h"
#include "puzzle/PanelMain.h"
#include "puzzle/SlideboxData.h"
#include "puzzle/TestGame.h"
#include "puzzle/TextLocalizer.h"
#include "puzzle/TipPanel.h"
#include "puzzle/WinPanel.h"
#include "puzzle/musicScript.h"
#include "puzzle/slidebox.h"

namespace Velkor_slidebox {

void RegisterPuzzleTypes() {
    platform::RegisterTypes<musicScript, Localization, TextLocalizer, slidebox, BlockDrag,
                            MainScript, WinPanel, TipPanel, LevelMenu, MediumDifficultyStart,
                            PuzzleGameplay, LevelEditor, DragInEditor, flashRed, EditorTest,
                            TestGame, PanelMain, CameraControls, Explosion>();

    static bool hooked = false;
    // The types are registered on each call but the hook is added on the first only; otherwise one
    // engine reset would run the same clearing several times.
    if (hooked) return;
    hooked = true;
    platform::Engine::AddResetHook([] {
        GameData::ResetStatics();
        SlideboxData::ResetStatics();
        GameManager::ResetStatics();
        musicScript::loaded = false;
        musicScript::backKeyFrame = -1;
        musicScript::leaving.reset();
        // Forgets the registered instance without destroying it, so the next Instance() call
        // searches the open scenes again.
        Singleton<Localization>::ResetInstance();
    });
}

}  // namespace Velkor_slidebox
