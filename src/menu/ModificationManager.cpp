/*
 * Drives three parallel item categories through shared helpers: the public rim, camber and paint
 * methods pass their own lists, labels and panels to ShowCategory, LoadLocks, AskToBuy and Buy. A
 * purchase takes two calls: the Purchase method remembers the item number and opens a confirmation
 * panel, then its YES counterpart charges for the remembered number. Lists are matched by
 * position: a lock's place in its list is its item number, and a place in allVehicles or camParent
 * is a vehicle number. A change of the displayed vehicle refreshes nothing by itself, so the Load
 * methods have to be called again after it.
 */
#include "menu/ModificationManager.h"

#include <string>

#include "menu/MainMenuNEW.h"
#include "menu/VehicleModificationsMenu.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/DOTween.h"
#include "store/PlayerPrefsManager.h"
#include "store/StoreKeys.h"

using platform::PlayerPrefs;
using P = PlayerPrefsManager;
using GameObjects = std::vector<platform::Ref<platform::GameObject>>;

namespace {

// Empty slots are skipped, so a list may have gaps without shifting the numbers of the items after
// them.
void ShowAll(const GameObjects& objects, bool on) {
    for (const auto& o : objects)
        if (o) o->SetActive(on);
}

void ShowOne(const platform::Ref<platform::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

// Gives null both for an index outside the list and for an empty slot, so callers need a single
// null test. With 3 entries, indices -1 and 3 give null.
template <typename T>
T* At(const std::vector<platform::Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get() : nullptr;
}

}  // namespace

void ModificationManager::Reflect(platform::ComponentBuilder<ModificationManager>& r) {
    r.FIELD(_mainMenuManager).FIELD(camParent).FIELD(mainCamera);
    r.FIELD(PaintSelected).FIELD(CamSelected).FIELD(RimSelected);
    r.FIELD(itemsPrices).FIELD(rimsText).FIELD(camberText).FIELD(paintText);
    r.FIELD(RimsButton).FIELD(CambersButton).FIELD(PaintsButton);
    r.FIELD(RimsLocks).FIELD(CambersLocks).FIELD(PaintsLocks);
    r.FIELD(RimsImages).FIELD(RimsSprites).FIELD(PaintsButtonColors).FIELD(allVehicles);
    r.FIELD(rimLockNumber).FIELD(camberLockNumber).FIELD(paintLockNumber).FIELD(indexOfVehicle);
    r.METHOD(ChangeCameraView).METHOD(RimBtnsON).METHOD(CambersBtnsON).METHOD(PaintsBtnsON);
    r.METHOD(LoadRimsLocks).METHOD(LoadCamberLocks).METHOD(LoadPaintLocks);
    r.METHOD(LoadRimsOnStart).METHOD(LoadPaintsOnStart).METHOD(LoadCambersOnStart);
    r.METHOD(RimsChange).METHOD(CamberChange).METHOD(PaintChange);
    r.METHOD(PurchaseRim).METHOD(PurchaseCamber).METHOD(PurchasePaint);
    r.METHOD(PurchaseRimYES).METHOD(PurchaseCamberYES).METHOD(PurchasePaintYES);
}

// Only the lock icons are loaded here; rim pictures and paint swatches wait for a call to their
// own Load methods.
void ModificationManager::Start() {
    LoadRimsLocks();
    LoadCamberLocks();
    LoadPaintLocks();
}

// The menu's currentVehicle may differ from the stored selection, which serves only as the
// fallback when no menu is assigned. Locks, models, camera views and purchases all take the
// vehicle from here, so they agree on which one is meant.
int ModificationManager::Displayed() const {
    return _mainMenuManager ? _mainMenuManager->currentVehicle : P::GetSelectedVehicle();
}

// May be null, when the vehicle number has no entry in allVehicles; each caller tests for that and
// then does nothing.
VehicleModificationsMenu* ModificationManager::DisplayedModel() const {
    return At(allVehicles, Displayed());
}

// One price list serves all three categories, so item 2 costs the same as a rim, a camber or a
// paint. An item outside the list reads as 0, so itemsPrices must have an entry for every item on
// sale.
int ModificationManager::Price(int item) const {
    return item >= 0 && item < static_cast<int>(itemsPrices.size()) ? itemsPrices[static_cast<size_t>(item)] : 0;
}

// ---- camera and categories ---------------------------------------------------------

void ModificationManager::ChangeCameraView(int CamViewNumber) {
    platform::GameObject* parent = At(camParent, Displayed());
    // The view number is checked against the children this vehicle's parent really has: with 4
    // children, 0 to 3 are accepted and 4 leaves the camera where it is.
    if (!parent || !mainCamera || CamViewNumber < 0 || CamViewNumber >= parent->transform()->childCount()) return;
    platform::Transform* view = parent->transform()->GetChild(CamViewNumber);
    platform::Transform* cam = mainCamera->transform();
    // A new view replaces every move of the camera still under way (the
    // showroom's focus included), so that two never pull it apart.
    platform::DOTween::Kill(cam);
    // These tweens must be started after the Kill above, which would otherwise end them too. Both
    // last one second, so the camera arrives and stops turning together.
    move_ = platform::DOMove(cam, view->position(), 1.0f);
    rotate_ = platform::DORotate(cam, view->eulerAngles(), 1.0f);
}

// Sets all three categories on each call, the unwanted ones to off, so no earlier category stays
// visible whatever was shown before.
void ModificationManager::ShowCategory(bool rims, bool cambers, bool paints) {
    ShowOne(RimSelected, rims);
    ShowOne(CamSelected, cambers);
    ShowOne(PaintSelected, paints);
    ShowAll(RimsButton, rims);
    ShowAll(CambersButton, cambers);
    ShowAll(PaintsButton, paints);
}

void ModificationManager::RimBtnsON() { ShowCategory(true, false, false); }
void ModificationManager::CambersBtnsON() { ShowCategory(false, true, false); }
void ModificationManager::PaintsBtnsON() { ShowCategory(false, false, true); }

// ---- locks and pictures ----------------------------------------------------------------

void ModificationManager::LoadLocks(ModificationType type, const GameObjects& locks) {
    // All locks go on first because the previous vehicle may have hidden some; without this, an
    // item bought for that one would look bought for this one as well.
    ShowAll(locks, true);
    const int vehicle = Displayed();
    // n is both the place in the list and the item number asked of the store, so the order of the
    // lock lists must match the item numbers.
    for (int n = 0; n < static_cast<int>(locks.size()); ++n)
        if (P::GetUnlockedModification(type, vehicle, n)) ShowOne(locks[static_cast<size_t>(n)], false);
}

void ModificationManager::LoadRimsLocks() { LoadLocks(ModificationType::Rims, RimsLocks); }
void ModificationManager::LoadCamberLocks() { LoadLocks(ModificationType::Camber, CambersLocks); }
void ModificationManager::LoadPaintLocks() { LoadLocks(ModificationType::Paints, PaintsLocks); }

void ModificationManager::LoadRimsOnStart() {
    VehicleModificationsMenu* model = DisplayedModel();
    if (!model) return;
    // Two lookups lead to a picture: button j reads a number from the model's rimSprites, and that
    // number picks from the shared RimsSprites. If rimSprites[1] is 7, button 1 shows
    // RimsSprites[7].
    for (int j = 0; j < VehicleModificationsMenu::kRimCount; ++j) {
        platform::Image* picture = At(RimsImages, j);
        // A missing image, a short list or a number out of range leaves that button's picture as
        // it was, and the loop goes on to the next.
        if (!picture || j >= static_cast<int>(model->rimSprites.size())) continue;
        const int sprite = model->rimSprites[static_cast<size_t>(j)];
        if (sprite >= 0 && sprite < static_cast<int>(RimsSprites.size()))
            picture->sprite = RimsSprites[static_cast<size_t>(sprite)];
    }
}

void ModificationManager::LoadPaintsOnStart() {
    VehicleModificationsMenu* model = DisplayedModel();
    if (!model) return;
    // Stops at the shorter list: with 6 swatches and 4 paints, the last two swatches keep their
    // colour.
    for (int i = 0; i < static_cast<int>(PaintsButtonColors.size()) && i < static_cast<int>(model->allPaints.size());
         ++i)
        if (platform::Image* swatch = PaintsButtonColors[static_cast<size_t>(i)].get())
            swatch->color = model->allPaints[static_cast<size_t>(i)];
}

void ModificationManager::LoadCambersOnStart() {}

// ---- applying -------------------------------------------------------------------------------

void ModificationManager::RimsChange(int rimNumber) {
    if (VehicleModificationsMenu* model = DisplayedModel()) model->ApplyRims(rimNumber);
}

void ModificationManager::CamberChange(int camberNumber) {
    if (VehicleModificationsMenu* model = DisplayedModel()) model->ApplyCamber(camberNumber);
}

void ModificationManager::PaintChange(int paintNumber) {
    if (VehicleModificationsMenu* model = DisplayedModel()) model->ApplyPaint(paintNumber);
}

// ---- buying ------------------------------------------------------------------------------------

void ModificationManager::AskToBuy(int item, int& pending, const platform::Ref<platform::Text>& priceLabel,
                                   platform::Ref<platform::GameObject> MainMenuNEW::*panel) {
    // pending refers to the category's own lock number member, which is how the item reaches the
    // YES method later. No coins move at this stage.
    pending = item;
    // panel is a pointer to a member of MainMenuNEW, so each category can name its own
    // confirmation panel and still share this code.
    if (_mainMenuManager) ShowOne((*_mainMenuManager).*panel, true);
    if (priceLabel) priceLabel->text = std::to_string(Price(item));
}

void ModificationManager::PurchaseRim(int rimLock) {
    AskToBuy(rimLock, rimLockNumber, rimsText, &MainMenuNEW::RimConfirmationPanel);
}
void ModificationManager::PurchaseCamber(int camberLock) {
    AskToBuy(camberLock, camberLockNumber, camberText, &MainMenuNEW::CamberConfirmationPanel);
}
void ModificationManager::PurchasePaint(int paintLock) {
    AskToBuy(paintLock, paintLockNumber, paintText, &MainMenuNEW::PaintConfirmationPanel);
}

// The second half of a purchase. The price is looked up again from the item number rather than
// taken from the label.
void ModificationManager::Buy(ModificationType type, int item, const GameObjects& locks) {
    const int price = Price(item);
    const int balance = P::GetCoinsAmount();
    // A balance equal to the price is enough: 500 coins buy an item of 500, while 499 lead to the
    // not-enough-coins screen with nothing charged or unlocked.
    if (balance < price) {
        if (!_mainMenuManager) return;
        _mainMenuManager->ChangeState(MainMenuNEW::MenuState::NotEnoughCoinScreen);
        _mainMenuManager->UpdateCash();
        // Entry 1 of the menu's PriceText list receives the price that could not be paid; a
        // shorter list is simply skipped.
        if (platform::Text* label = At(_mainMenuManager->PriceText, 1)) label->text = std::to_string(price);
        return;
    }
    // The amount is a change and not a new balance, hence the minus sign.
    P::ChangeCoinsAmount(-price);
    // Hides the icon directly, so the purchase shows at once without reloading the whole list.
    ShowOne(item >= 0 && item < static_cast<int>(locks.size()) ? locks[static_cast<size_t>(item)] : nullptr, false);
    // The item comes first here, whereas GetUnlockedModification takes type, vehicle and item in
    // that order.
    P::SetUnlockedModification(item, type, Displayed());
    // Comes after the charge, so that the menu refreshes its cash display from the new balance.
    if (_mainMenuManager) _mainMenuManager->UpdateCash();
}

// Relies on PurchaseRim having set rimLockNumber; before any such call it is 0, the first rim.
void ModificationManager::PurchaseRimYES() { Buy(ModificationType::Rims, rimLockNumber, RimsLocks); }
void ModificationManager::PurchaseCamberYES() { Buy(ModificationType::Camber, camberLockNumber, CambersLocks); }
void ModificationManager::PurchasePaintYES() { Buy(ModificationType::Paints, paintLockNumber, PaintsLocks); }
