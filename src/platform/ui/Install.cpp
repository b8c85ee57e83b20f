/*
 * Hooks the UI into the engine: InstallUI registers the component types, clears the UI statics and
 * adds one hook for the input phase and one for resets.
 */
#include "platform/ui/Install.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiRegistry.h"
#include "platform/ui/UiTypes.h"

namespace platform {
namespace {

void RunInputPhase() {
    // Order matters: fresh input first, then canvases, so that events are processed after the
    // canvas update, and control looks last, after the handlers have run.
    Input::BeginFrame();
    Canvas::UpdateCanvases();
    if (EventSystem* es = EventSystem::current()) es->Process();
    Selectable::RefreshAll();
}

void ResetStatics() {
    Input::Reset();
    UiRegistry::Reset();
}

}  // namespace

void InstallUI() {
    UiTypes::Register();
    // Later calls repeat the type registration but must not add the hooks twice, or the input
    // phase would run twice a frame.
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    ResetStatics();
    Engine::AddHook(Hook::Input, RunInputPhase);
    Engine::AddResetHook(ResetStatics);
}

}  // namespace platform
