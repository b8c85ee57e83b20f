// The garage showroom: paging, buying, what a locked vehicle shows, the
// lights and the required-vehicle pictures.
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "menu/CarRotate.h"
#include "menu/FixTexture.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Texture2D.h"
#include "store/PlayerPrefsManager.h"

using namespace platform;
using P = PlayerPrefsManager;
using S = MainMenuNEW::MenuState;

namespace {

// Each test writes its stored state (installed mark, owned vehicles, coins) before MakeMenu,
// because the menu is expected to show that state once it is running. Tests that page, show or buy
// vehicles also run one frame first.
class ShowroomTest : public MenuFixture {
protected:
    // Dereferences the component directly, so every model in the fixture must carry a
    // CarController.
    static bool ControllerOn(const Menu& m, int i) {
        return m.models[i]->GetComponent<CarController>()->enabled();
    }
};

// Paging clamps at both ends instead of wrapping round, and the selected index, the displayed
// index, the visible model and the labels must move together.
TEST_F(ShowroomTest, PagingStopsAtBothEndsAndShowsOnlyTheDisplayedModel) {
    MarkInstalled();
    Menu m = MakeMenu();
    Frames(1);
    m.mm->GarageButtons(3);
    EXPECT_EQ(m.mm->currentVehicle, 0) << "previous on the first vehicle keeps it";
    // The loop presses next two times more than needed to reach the last vehicle, so the final two
    // passes check the clamp at kVehicles - 1.
    for (int i = 1; i <= kVehicles + 1; ++i) {
        m.mm->GarageButtons(2);
        const int expected = std::min(i, kVehicles - 1);
        EXPECT_EQ(m.mm->currentVehicle, expected);
        EXPECT_EQ(m.mm->currentlyDisplayedVehicle, expected);
        // All models are checked, not just the expected one, so a model left active by the
        // previous step fails the test.
        for (int k = 0; k < kVehicles; ++k)
            EXPECT_EQ(m.models[k]->activeSelf(), k == expected) << k;
        EXPECT_EQ(m.vehicleName->text, "Car" + std::to_string(expected));
        // Prices in the fixture are 1000 times the index. The purchase tests build on this:
        // vehicle 1 costs 1000 and vehicle 2 costs 2000.
        EXPECT_EQ(m.price->text, std::to_string(1000 * expected));
    }
    // One step back must land directly on the last but one. If the surplus presses had been
    // counted, this would still show the last vehicle.
    m.mm->GarageButtons(3);
    EXPECT_EQ(m.mm->currentVehicle, kVehicles - 2);
}

// A locked vehicle can be bought but not selected; its controller runs only
// while it is displayed. Owned models keep theirs.
TEST_F(ShowroomTest, LockedVehicleOffersBuyingAndRunsOnlyWhileDisplayed) {
    MarkInstalled();
    // Vehicles 0 and 3 are now owned while 1 and 2 are locked, which gives the checks below one
    // displayed locked model, one hidden locked model and two hidden owned ones.
    P::SetUnlockedVehicle(3, true);
    Menu m = MakeMenu();
    Frames(1);
    m.mm->ShowVehicle(2);
    EXPECT_TRUE(m.buy->interactable);
    EXPECT_FALSE(m.select->interactable);
    EXPECT_FALSE(m.modificationBtn->activeSelf());
    EXPECT_TRUE(ControllerOn(m, 2));
    EXPECT_FALSE(ControllerOn(m, 1));
    EXPECT_TRUE(ControllerOn(m, 0));
    EXPECT_TRUE(ControllerOn(m, 3));
    // Showing a locked vehicle must not move this index. It stays at 0 here and changes only when
    // the owned vehicle 3 is shown further down.
    EXPECT_EQ(m.mm->lastSelectedUnlockedVehicle, 0);
    // Going from one locked vehicle to another has to switch off the controller of the one left
    // behind.
    m.mm->ShowVehicle(1);
    EXPECT_FALSE(ControllerOn(m, 2));
    m.mm->ShowVehicle(3);
    EXPECT_FALSE(m.buy->interactable);
    EXPECT_TRUE(m.select->interactable);
    EXPECT_TRUE(m.modificationBtn->activeSelf());
    EXPECT_EQ(m.mm->lastSelectedUnlockedVehicle, 3);
}

// Tests both sides of the price limit for vehicle 2, which costs 2000: with 2000 coins the
// purchase leaves 0, with 1999 it is refused.
TEST_F(ShowroomTest, BuyingWithExactlyThePriceSucceedsAndOneCoinShortChangesNothing) {
    for (int shortBy : {0, 1}) {
        SCOPED_TRACE(shortBy);
        // Without a clean start the second pass would find vehicle 2 already owned from the first.
        Clean();
        MarkInstalled();
        P::ChangeCoinsAmount(2000 - shortBy);
        Menu m = MakeMenu();
        Frames(1);
        m.mm->GarageButtons(2);
        m.mm->GarageButtons(2);
        ASSERT_EQ(m.mm->currentVehicle, 2);
        // The result is dropped on purpose: reading the count here keeps the paging presses out of
        // the single click expected from BuyVehicle.
        Clicks();
        m.mm->BuyVehicle();
        EXPECT_EQ(Clicks(), 1);
        if (shortBy == 0) {
            EXPECT_EQ(P::GetCoinsAmount(), 0);
            EXPECT_TRUE(P::GetUnlockedVehicle(2));
            // Buying also selects the vehicle, so no separate press on select is needed.
            EXPECT_EQ(P::GetSelectedVehicle(), 2);
            EXPECT_FALSE(m.buy->interactable);
            EXPECT_TRUE(m.select->interactable);
            EXPECT_TRUE(m.modificationBtn->activeSelf());
            EXPECT_EQ(VisiblePanels(m), std::vector<std::string>{"GaragePanel"});
            EXPECT_EQ(m.coins[0]->text, "0");
        } else {
            EXPECT_TRUE(Debug::Contains("CANT BUY IT NOW"));
            EXPECT_EQ(P::GetCoinsAmount(), 1999);
            EXPECT_FALSE(P::GetUnlockedVehicle(2));
            EXPECT_EQ(P::GetSelectedVehicle(), 0);
            EXPECT_EQ(m.mm->CurrentMenuState, S::NotEnoughCoinScreen);
            // The refusal panel opens on top of the garage panel, which stays visible, while the
            // parent of the models is hidden. The buy button stays usable.
            EXPECT_EQ(VisiblePanels(m),
                      (std::vector<std::string>{"GaragePanel", "NotEnoughCoinsPanel"}));
            EXPECT_FALSE(m.vehiclesParent->activeSelf());
            EXPECT_TRUE(m.buy->interactable);
        }
    }
}

// The bought vehicle's lights flash three times and end lit.
TEST_F(ShowroomTest, PurchaseFlashesTheNewVehiclesLights) {
    MarkInstalled();
    P::ChangeCoinsAmount(1000);
    Menu m = MakeMenu();
    Frames(1);
    m.mm->GarageButtons(2);
    // Switched off by hand, so that the first lit sample must come from the flashing and not from
    // an earlier state.
    m.lights[1]->SetActive(false);
    m.mm->BuyVehicle();
    std::vector<bool> seen;
    // The samples fall at 0.25, 0.75, 1.25, 1.75, 2.25, 2.75 and 3.75 seconds, in the middle of
    // half-second phases and so clear of the switching moments. The last one shows that the lights
    // stay on after the third flash.
    for (float t : {0.25f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f}) {
        Engine::Advance(t);
        seen.push_back(m.lights[1]->activeSelf());
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true, false, true, true}));
}

// The same flashing runs without a purchase when the menu starts on vehicle 0.
TEST_F(ShowroomTest, StartOnVehicleZeroFlashesItsLights) {
    Menu m = MakeMenu();
    Frames(1);
    m.lights[0]->SetActive(false);
    // The checks come at 0.55, 1.05 and 2.55 seconds, each just past a half-second switch: on, off
    // again, and finally lit.
    Engine::Advance(0.55f);
    EXPECT_TRUE(m.lights[0]->activeSelf());
    Engine::Advance(0.5f);
    EXPECT_FALSE(m.lights[0]->activeSelf());
    Engine::Advance(1.5f);
    EXPECT_TRUE(m.lights[0]->activeSelf());
}

TEST_F(ShowroomTest, PagingSwitchesTheLightsOfTheVehicleLeftBehind) {
    MarkInstalled();
    // Owning vehicle 1 but not 2 lets the two presses cover both cases: from owned to owned the
    // lights move along, from owned to locked they only go out.
    P::SetUnlockedVehicle(1, true);
    Menu m = MakeMenu();
    Frames(1);
    ASSERT_TRUE(m.lights[0]->activeSelf());
    m.mm->GarageButtons(2);
    EXPECT_FALSE(m.lights[0]->activeSelf());
    EXPECT_TRUE(m.lights[1]->activeSelf());
    m.mm->GarageButtons(2);
    EXPECT_FALSE(m.lights[1]->activeSelf());
    EXPECT_FALSE(m.lights[2]->activeSelf()) << "a locked vehicle stays dark";
}

// Garage button 13 and modification button 0 without a shop assigned: the
// screens change, the displayed model's controller and the lights follow.
TEST_F(ShowroomTest, ModificationScreenWithoutAShopStillSwitchesControllerAndLights) {
    MarkInstalled();
    Menu m = MakeMenu();
    Frames(1);
    m.mm->GarageButtons(13);
    EXPECT_EQ(VisiblePanels(m), std::vector<std::string>{"ModificationPanel"});
    EXPECT_TRUE(m.vehiclesParent->activeSelf());
    // Entering the modification screen turns the lights off and leaves the controller on.
    // Returning to the garage must reverse both, as checked after the next two presses.
    EXPECT_FALSE(m.lights[0]->activeSelf());
    EXPECT_TRUE(ControllerOn(m, 0));
    m.mm->ModificationButtons(2);
    m.mm->ModificationButtons(0);
    EXPECT_EQ(VisiblePanels(m), std::vector<std::string>{"GaragePanel"});
    EXPECT_FALSE(ControllerOn(m, 0));
    EXPECT_TRUE(m.lights[0]->activeSelf());
    m.mm->ModificationButtons(1);
    EXPECT_EQ(VisiblePanels(m), std::vector<std::string>{"ModeSelectionPanel"});
}

// The build index selects a picture by ranges; an index outside them leaves the image alone.
TEST_F(ShowroomTest, RequiredPictureFollowsTheLevelsBuildIndex) {
    Menu m = MakeMenu();
    struct Case {
        int level, picture;  // -1: unchanged
    };
    // The cases sit around the places where the picture changes: 4 still gives picture 0 and 5
    // gives 1, while 25 and 26 share picture 9. Indexes 1 and 27 lie just outside the covered
    // range.
    for (Case c : {Case{1, -1},
                   {2, 0},
                   {4, 0},
                   {5, 1},
                   {9, 2},
                   {10, 3},
                   {14, 4},
                   {16, 5},
                   {17, 6},
                   {21, 7},
                   {24, 8},
                   {25, 9},
                   {26, 9},
                   {27, -1}}) {
        SCOPED_TRACE(c.level);
        // A fresh sprite for each case differs from every entry in carSprites, so an untouched
        // image can be told from one that was set again.
        auto before = std::make_shared<Sprite>();
        m.requiredCar->CarImage->sprite = before;
        m.requiredCar->ApplySprite(c.level);
        EXPECT_EQ(m.requiredCar->CarImage->sprite,
                  c.picture < 0 ? before : m.carSprites[c.picture]);
    }
}

TEST_F(ShowroomTest, FixTexturePutsTheVehiclesTextureOnEveryMaterial) {
    auto* fix = GameObject::New("Fix")->AddComponent<FixTexture>();
    fix->allMats = {std::make_shared<Material>(), std::make_shared<Material>()};
    // Three textures make 2 the last valid index and 7 one past the end, which must keep the
    // previous texture.
    for (int i = 0; i < 3; ++i) fix->MainTexture.push_back(std::make_shared<Texture2D>(4, 4));
    fix->ChangeVehicle(2);
    for (auto& mat : fix->allMats) EXPECT_EQ(mat->mainTexture(), fix->MainTexture[2]);
    fix->ChangeVehicle(7);
    for (auto& mat : fix->allMats)
        EXPECT_EQ(mat->mainTexture(), fix->MainTexture[2]) << "no texture: unchanged";
}

TEST_F(ShowroomTest, CarRotateSpinsTheCurrentCarAndWrapsBothWays) {
    GameObject* row = GameObject::New("Row");
    auto* turntable = GameObject::New("Turntable")->AddComponent<CarRotate>();
    turntable->root = row->transform();
    turntable->CarNameUI = GameObject::New("Name")->AddComponent<Text>();
    // The cars stand in one row at z 0, 20 and 40, each with a child that carries its own mesh.
    for (int i = 0; i < 3; ++i) {
        GameObject* car = GameObject::New("Car" + std::to_string(i), row->transform());
        car->transform()->SetLocalPosition(Vector3(0, 0, 20.0f * static_cast<float>(i)));
        GameObject::New("Body", car->transform())->AddComponent<MeshFilter>()->mesh =
            std::make_shared<Mesh>();
        turntable->cars.emplace_back(car);
    }
    // Holding the pointer keeps the original mesh alive, so a replacement cannot reuse its address
    // and the comparison below is reliable.
    const std::shared_ptr<Mesh> shared = turntable->cars[2]
                                             ->transform()
                                             ->GetChild(0)
                                             ->gameObject()
                                             ->GetComponent<MeshFilter>()
                                             ->mesh;
    // Right steps down and wraps from car 0 to car 2; Left steps up and wraps back to 0. The label
    // counts from one, so index 2 reads 3.
    turntable->Right();
    EXPECT_EQ(turntable->currentCar, 2);
    EXPECT_EQ(turntable->CarNameUI->text, "Vehcile 3");
    EXPECT_NE(turntable->cars[2]
                  ->transform()
                  ->GetChild(0)
                  ->gameObject()
                  ->GetComponent<MeshFilter>()
                  ->mesh,
              shared);
    EXPECT_NEAR(turntable->cars[0]->transform()->eulerAngles().y, 270.0f, 1e-3f);
    turntable->Left();
    EXPECT_EQ(turntable->currentCar, 0);
    EXPECT_EQ(turntable->CarNameUI->text, "Vehcile 1");

    turntable->currentCar = 1;
    Engine::Advance(1.0f);
    // One second adds about 10 degrees to the resting angle of 270. The tolerance of half a degree
    // allows for frame steps.
    EXPECT_NEAR(turntable->cars[1]->transform()->localEulerAngles().y, 270.0f + 10.0f, 0.5f);
    EXPECT_NEAR(turntable->cars[0]->transform()->localEulerAngles().y, 270.0f, 1e-3f)
        << "only the current car spins";
    // The row slides until the current car stands 50 units behind the start.
    Engine::Advance(3.0f);
    // Car 1 has a local z of 20, so the row must come to rest at 20 - 50 = -30.
    EXPECT_NEAR(row->transform()->position().z, 20.0f - 50.0f, 0.01f);
}

}  // namespace
