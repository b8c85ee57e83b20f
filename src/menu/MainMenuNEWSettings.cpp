// What the menu itself does with the settings (steering highlight, graphics
// level) and the calls it makes into the modification shop. The settings
// overlay's own buttons and the shop are built with their screens; until a
// shop is assigned, the shop calls are skipped.
#include "menu/MainMenuNEW.h"
#include "menu/VehicleSelectionVossel.h"
#include "platform/core/Reflection.h"
#include "platform/render/QualitySettings.h"
#include "store/PlayerPrefsManager.h"

using P = PlayerPrefsManager;

void MainMenuNEW::CheckControls() {
    const int scheme = P::GetControls();
    for (int i = 0; i < static_cast<int>(selectedControlsImage.size()); ++i)
        if (platform::Image* img = selectedControlsImage[static_cast<size_t>(i)].get())
            img->SetEnabled(i == scheme);
}

void MainMenuNEW::ChangeSelectedControls(int v) {
    P::SetControls(v);
    CheckControls();
}

void MainMenuNEW::ChangeGraphicsQuality(int a) {
    P::SetGraphics(a);
    // A level outside the engine's three is kept but not applied.
    if (a >= 0 && a <= 2) platform::QualitySettings::SetQualityLevel(a);
}

void MainMenuNEW::ShopCall(const char* method) {
    if (platform::Behaviour* shop = _ModificationManager.get()) platform::CallMethod(*shop, method);
}

void MainMenuNEW::ShopCall(const char* method, int arg) {
    if (platform::Behaviour* shop = _ModificationManager.get()) platform::CallMethod(*shop, method, arg);
}

void MainMenuNEW::PrepareShop() {
    ShopCall("ChangeCameraView", 3);
    ShopCall("LoadPaintsOnStart");
    ShopCall("LoadRimsOnStart");
    ShopCall("LoadCambersOnStart");
    ShopCall("LoadRimsLocks");
    ShopCall("LoadCamberLocks");
    ShopCall("LoadPaintLocks");
    if (_VehicleSelection) _VehicleSelection->LightsOFF();
    SetControllerEnabled(currentVehicle, true);
}
