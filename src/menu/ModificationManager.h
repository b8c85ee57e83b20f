// The garage's modification shop: moves the camera to the view of a
// category, shows that category's item buttons, the rim pictures, paint
// swatches, lock icons and prices, runs the buy-with-confirmation flow and
// hands the application of an item to the displayed vehicle's model.
//
// Every operation works on the menu controller's displayed vehicle
// (currentVehicle). Applying is free and needs no purchase: the item buttons
// sit under their lock icons, which carry the purchase instead.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "store/ModificationType.h"

class MainMenuNEW;
class VehicleModificationsMenu;

class ModificationManager : public platform::Behaviour {
public:
    CARPARK_REFLECT(ModificationManager);

    // Children of a vehicle's camera parent, by view.
    static constexpr int kRimView = 0;
    static constexpr int kCamberView = 1;
    static constexpr int kPaintView = 2;
    static constexpr int kWholeView = 3;

    // ---- settings --------------------------------------------------------------
    platform::Ref<MainMenuNEW> _mainMenuManager;
    std::vector<platform::Ref<platform::GameObject>> camParent;
    platform::Ref<platform::GameObject> mainCamera;
    platform::Ref<platform::GameObject> PaintSelected;
    platform::Ref<platform::GameObject> CamSelected;
    platform::Ref<platform::GameObject> RimSelected;
    std::vector<int> itemsPrices;
    platform::Ref<platform::Text> rimsText;
    platform::Ref<platform::Text> camberText;
    platform::Ref<platform::Text> paintText;
    std::vector<platform::Ref<platform::GameObject>> RimsButton;
    std::vector<platform::Ref<platform::GameObject>> CambersButton;
    std::vector<platform::Ref<platform::GameObject>> PaintsButton;
    std::vector<platform::Ref<platform::GameObject>> RimsLocks;
    std::vector<platform::Ref<platform::GameObject>> CambersLocks;
    std::vector<platform::Ref<platform::GameObject>> PaintsLocks;
    std::vector<platform::Ref<platform::Image>> RimsImages;
    std::vector<std::shared_ptr<platform::Sprite>> RimsSprites;
    std::vector<platform::Ref<platform::Image>> PaintsButtonColors;
    std::vector<platform::Ref<VehicleModificationsMenu>> allVehicles;

    // ---- run-time state --------------------------------------------------------
    int rimLockNumber = 0;
    int camberLockNumber = 0;
    int paintLockNumber = 0;
    int indexOfVehicle = 0;

    void Start() override;

    void ChangeCameraView(int CamViewNumber);
    void RimBtnsON();
    void CambersBtnsON();
    void PaintsBtnsON();
    void LoadRimsLocks();
    void LoadCamberLocks();
    void LoadPaintLocks();
    void LoadRimsOnStart();
    void LoadPaintsOnStart();
    void LoadCambersOnStart();
    void RimsChange(int rimNumber);
    void CamberChange(int camberNumber);
    void PaintChange(int paintNumber);
    void PurchaseRim(int rimLock);
    void PurchaseCamber(int camberLock);
    void PurchasePaint(int paintLock);
    void PurchaseRimYES();
    void PurchaseCamberYES();
    void PurchasePaintYES();

private:
    int Displayed() const;
    VehicleModificationsMenu* DisplayedModel() const;
    int Price(int item) const;
    void ShowCategory(bool rims, bool cambers, bool paints);
    void LoadLocks(ModificationType type, const std::vector<platform::Ref<platform::GameObject>>& locks);
    void AskToBuy(int item, int& pending, const platform::Ref<platform::Text>& priceLabel,
                  platform::Ref<platform::GameObject> MainMenuNEW::*panel);
    void Buy(ModificationType type, int item, const std::vector<platform::Ref<platform::GameObject>>& locks);

    platform::Tween move_;
    platform::Tween rotate_;
};
