/*
 * Shows the stored gearbox mode in three forms and lets two of them change it. Control runs one
 * way: a change is stored first, then the refresh reads the store back, applies it to the vehicle
 * settings and redraws. The displays do not notify each other, so one that is already active keeps
 * its old picture until its own refresh runs again.
 */
#include "vehicle/GearDisplays.h"

#include "platform/core/Reflection.h"
#include "vehicle/GearboxMode.h"

namespace {

// The stored mode, applied to the controller.
int ReadAndApply() {
    const int mode = GearboxMode::Stored();
    GearboxMode::Apply(mode);
    return mode;
}

}  // namespace

// ---- GearGameplay ---------------------------------------------------------------------

void GearGameplay::Reflect(platform::ComponentBuilder<GearGameplay>& r) {
    r.FIELD(ManualGear).FIELD(oldIndex);
    r.METHOD(ChangeGear);
}

void GearGameplay::OnEnable() { Refresh(); }

void GearGameplay::Refresh() {
    oldIndex = ReadAndApply();
    if (platform::CanvasGroup* panel = ManualGear.get()) {
        // Touches are switched here but alpha is not, so this class never hides the panel.
        const bool manual = oldIndex == GearboxMode::Manual;
        panel->interactable = manual;
        panel->blocksRaycasts = manual;
    }
}

void GearGameplay::ChangeGear() {
    // The step starts from the mode last read, not from a fresh read of the store: 1 goes to 2,
    // and 2 wraps to 0.
    oldIndex = GearboxMode::Next(oldIndex);
    GearboxMode::Store(oldIndex);
    Refresh();
}

// ---- ToggleGear -----------------------------------------------------------------------------

void ToggleGear::Reflect(platform::ComponentBuilder<ToggleGear>& r) {
    r.FIELD(gearboxImage).FIELD(gearText).FIELD(manualSprite).FIELD(semiSprite).FIELD(AutoSprite).FIELD(oldIndex);
    r.METHOD(GearChange).METHOD(SetGear);
}

void ToggleGear::OnEnable() { Refresh(); }

void ToggleGear::Refresh() {
    oldIndex = ReadAndApply();
    // oldIndex keeps the raw stored number, while the picture and label use a mode limited to the
    // three known ones. A stored 7 is shown as automatic, and the next GearChange takes it to
    // manual.
    const int mode = oldIndex == GearboxMode::Manual || oldIndex == GearboxMode::SemiAuto ? oldIndex
                                                                                         : GearboxMode::Automatic;
    if (gearboxImage)
        gearboxImage->sprite = mode == GearboxMode::Manual ? manualSprite
                               : mode == GearboxMode::SemiAuto ? semiSprite
                                                               : AutoSprite;
    if (gearText) gearText->text = std::string(GearboxMode::Label(mode));
}

void ToggleGear::GearChange() { SetGear(GearboxMode::Next(oldIndex)); }

void ToggleGear::SetGear(int index) {
    oldIndex = index;
    GearboxMode::Store(oldIndex);
    Refresh();
}

// ---- GearBoxCheck --------------------------------------------------------------------------

void GearBoxCheck::Reflect(platform::ComponentBuilder<GearBoxCheck>& r) {
    r.FIELD(manualSprite).FIELD(semiSprite).FIELD(AutoSprite).FIELD(oldIndex);
    r.METHOD(GearboxGUI);
}

void GearBoxCheck::OnEnable() { GearboxGUI(); }

void GearBoxCheck::GearboxGUI() {
    oldIndex = ReadAndApply();
    const bool manual = oldIndex == GearboxMode::Manual;
    const bool semi = oldIndex == GearboxMode::SemiAuto;
    if (manualSprite) manualSprite->SetActive(manual);
    if (semiSprite) semiSprite->SetActive(semi);
    // Defined as neither of the others, so an unknown stored number still shows exactly one mode.
    if (AutoSprite) AutoSprite->SetActive(!manual && !semi);
}
