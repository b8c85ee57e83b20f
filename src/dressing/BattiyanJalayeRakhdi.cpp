/*
 * Moves a light along a list of wall materials on a repeating timer, keeping its place in
 * `counter`.
 */
#include "dressing/BattiyanJalayeRakhdi.h"

#include "platform/core/Reflection.h"

// The first material lights one step after the start, not at once.
void BattiyanJalayeRakhdi::Start() { InvokeRepeating(&BattiyanJalayeRakhdi::LightNext, kStep, kStep); }

void BattiyanJalayeRakhdi::LightNext() {
    if (WallClipsMats.empty()) return;
    for (auto& m : WallClipsMats)
        if (m) m->SetFloat("_Intensity", 0.0f);
    // A counter set out of range in the scene starts again from the first.
    if (counter < 0 || counter >= static_cast<int>(WallClipsMats.size())) counter = 0;
    // An empty slot still takes its turn, with nothing lit.
    if (auto& m = WallClipsMats[static_cast<size_t>(counter)]) m->SetFloat("_Intensity", kLit);
    counter = (counter + 1) % static_cast<int>(WallClipsMats.size());
}

void BattiyanJalayeRakhdi::Reflect(platform::ComponentBuilder<BattiyanJalayeRakhdi>& r) {
    r.FIELD(WallClipsMats);
    r.FIELD(counter);
    r.METHOD(LightNext);
}
