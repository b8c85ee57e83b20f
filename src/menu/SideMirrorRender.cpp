/*
 * Flips the view object's own active flag, which is thus the only record of whether it is shown.
 */
#include "menu/SideMirrorRender.h"

#include "platform/core/Reflection.h"

void SideMirrorRender::ShowReverseRender() {
    if (RenderUI) RenderUI->SetActive(!RenderUI->activeSelf());
}

void SideMirrorRender::Reflect(platform::ComponentBuilder<SideMirrorRender>& r) {
    r.FIELD(RenderUI);
    r.METHOD(ShowReverseRender);
}
