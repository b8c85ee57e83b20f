/*
 * Pins down the stored form of the player's progress and settings: the exact key strings, the
 * values written under them and what the getters answer. Both tests run a table of small functions
 * against the process-wide PlayerPrefs store and look at it directly as well as through the
 * manager classes, so a setter and getter that agree on a wrong key still fail. The store is
 * emptied before each table row, which makes the rows independent of their order. Changing an
 * expected key or value here means that progress saved under the old one is no longer found.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "store/OTD_PlayerPrefsManager.h"
#include "store/PlayerPrefsManager.h"
#include "store/Register.h"

using platform::PlayerPrefs;
using PPM = PlayerPrefsManager;

namespace {

// PlayerPrefs outlives a single test, so it is emptied on both sides: before, against leftovers of
// earlier tests, and after, so that nothing written here reaches later ones.
class PlayerPrefsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Reset();
        PlayerPrefs::DeleteAll();
        RegisterStoreTypes();
    }
    void TearDown() override { PlayerPrefs::DeleteAll(); }
};

// The stored format: each operation lands on the key and value that earlier
// runs of the game wrote, and reads them back.
TEST_F(PlayerPrefsManagerTest, OperationsUseTheStoredKeys) {
    // One round trip: write runs the setter, stored is the number that must then lie under key,
    // and read fetches it through the matching getter. Flags are widened to int32_t so that they
    // fit the same table, true being 1.
    struct Case {
        const char* key;
        std::function<void()> write;
        int32_t stored;
        std::function<int32_t()> read;
    };
    // Modification keys are a type prefix followed by the vehicle number, and for unlocks the item
    // number after that: item 5 of vehicle 3 in Paints gives "Unlocked_.paint35". The argument
    // order differs between the calls: the setters take item, type, vehicle, while the unlock
    // getter takes type, vehicle, item. Only the rims prefix ends in an underscore. FirstTime has
    // a constant as its reader, since a second call would answer false.
    const Case cases[] = {
        {"Coins", [] { PPM::ChangeCoinsAmount(250); }, 250, [] { return PPM::GetCoinsAmount(); }},
        {"Selected_Mode_", [] { PPM::SetSelectedMode(3); }, 3,
         [] { return PPM::GetSelectedMode(); }},
        {"Selected_Level_", [] { PPM::SetSelectedLevel(17); }, 17,
         [] { return PPM::GetSelectedLevel(); }},
        {"Selected_Vehicle_", [] { PPM::SetSelectedVehicle(9); }, 9,
         [] { return PPM::GetSelectedVehicle(); }},
        {"Mode_4", [] { PPM::SetModeUnlocked(4); }, 1,
         [] { return int32_t{PPM::GetModeUnlocked(4)}; }},
        {"Level_-2", [] { PPM::SetLevelUnlocked(-2); }, 1,
         [] { return int32_t{PPM::GetLevelUnlocked(-2)}; }},
        {"Vehicle_Unlocked_7", [] { PPM::SetUnlockedVehicle(7, true); }, 1,
         [] { return int32_t{PPM::GetUnlockedVehicle(7)}; }},
        {"Controls_", [] { PPM::SetControls(2); }, 2, [] { return PPM::GetControls(); }},
        {"Graphics_", [] { PPM::SetGraphics(1); }, 1, [] { return PPM::GetGraphics(); }},
        {"Sensitivity_", [] { PPM::SetSensitivity(8); }, 8,
         [] { return static_cast<int32_t>(PPM::GetSensitivity()); }},
        {"Selected_.rims_3", [] { PPM::SetSelectedModification(4, ModificationType::Rims, 3); }, 4,
         [] { return PPM::GetSelectedModification(ModificationType::Rims, 3); }},
        {"Selected_.camber0", [] { PPM::SetSelectedModification(2, ModificationType::Camber, 0); },
         2, [] { return PPM::GetSelectedModification(ModificationType::Camber, 0); }},
        {"Unlocked_.paint35", [] { PPM::SetUnlockedModification(5, ModificationType::Paints, 3); },
         1, [] { return int32_t{PPM::GetUnlockedModification(ModificationType::Paints, 3, 5)}; }},
        {"rewind_", [] { PPM::SetRewindClearChecks(false, true, false); }, 1,
         [] { return int32_t{PPM::GetRewindClearChecks()}; }},
        {"FirstTime", [] { PPM::FirstTime(); }, 1, [] { return 1; }},
        {"Free Click Once", [] { PPM::SetFreeOnceClick(); }, 1,
         [] { return int32_t{PPM::GetFreeOnceClick()}; }},
        {"SelectedVehicle", [] { OTD_PlayerPrefsManager::SetSelectedVehicle(6); }, 6,
         [] { return OTD_PlayerPrefsManager::GetSelectedVehicle(); }},
        {"SelectedLevel_OTD", [] { OTD_PlayerPrefsManager::SetSelectedLevel(12); }, 12,
         [] { return OTD_PlayerPrefsManager::GetSelectedLevel(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        PlayerPrefs::DeleteAll();
        c.write();
        // The default of -99 equals none of the expected values, so a missing key can't pass for a
        // stored one.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -99), c.stored);
        EXPECT_EQ(c.read(), c.stored);
    }
    // Volume is stored as a float and so stands outside the integer table. 0.25 has an exact
    // binary form, which allows comparison without a tolerance.
    PlayerPrefs::DeleteAll();
    PPM::SetVolume(0.25f);
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.25f);
    EXPECT_EQ(PPM::GetVolume(), 0.25f);
}

// The edge cases of the store, each from its own starting store.
TEST_F(PlayerPrefsManagerTest, EdgeCases) {
    // given prepares the store, act performs the operation and expect checks the outcome. Rows
    // whose steps build on one another, such as a default read followed by a write, do it all in
    // expect.
    struct Case {
        const char* name;
        std::function<void()> given;
        std::function<void()> act;
        std::function<void()> expect;
    };
    const auto none = [] {};
    const Case cases[] = {
        {"sensitivity reads 5 until stored, then the stored number, even 0", none, none,
         [] {
             // The default stands in for a missing key only; a stored 0 is a real setting and must
             // not fall back to 5.
             EXPECT_EQ(PPM::GetSensitivity(), 5.0f);
             PPM::SetSensitivity(0);
             EXPECT_EQ(PPM::GetSensitivity(), 0.0f);
         }},
        {"volume reads 1 until stored, then the stored value, even 0", none, none,
         [] {
             EXPECT_EQ(PPM::GetVolume(), 1.0f);
             PPM::SetVolume(0.0f);
             EXPECT_EQ(PPM::GetVolume(), 0.0f);
         }},
        {"a flag holding 2 reads false", [] { PlayerPrefs::SetInt("Mode_2", 2); }, none,
         [] { EXPECT_FALSE(PPM::GetModeUnlocked(2)); }},
        {"flags read false when missing", none, none,
         [] {
             // Zero is included as a mode and vehicle number, so the first entries are not
             // unlocked by default either.
             EXPECT_FALSE(PPM::GetModeUnlocked(0));
             EXPECT_FALSE(PPM::GetLevelUnlocked(1));
             EXPECT_FALSE(PPM::GetUnlockedVehicle(0));
             EXPECT_FALSE(PPM::GetRewindClearChecks());
             EXPECT_FALSE(PPM::GetFreeOnceClick());
             EXPECT_EQ(PPM::GetCoinsAmount(), 0);
         }},
        {"selling back a vehicle stores 0", [] { PPM::SetUnlockedVehicle(4, true); },
         [] { PPM::SetUnlockedVehicle(4, false); },
         [] {
             // The key stays with a 0 in it rather than being deleted; the default of -1 tells the
             // two apart.
             EXPECT_EQ(PlayerPrefs::GetInt("Vehicle_Unlocked_4", -1), 0);
             EXPECT_FALSE(PPM::GetUnlockedVehicle(4));
         }},
        {"vehicle 1 item 12 and vehicle 11 item 2 share Unlocked_.camber112", none,
         [] { PPM::SetUnlockedModification(12, ModificationType::Camber, 1); },
         [] {
             // The numbers are joined without a separator: 1 and 12 give "112", and so do 11 and
             // 2. Unlocking one therefore unlocks the other, but only within the same type, as the
             // rims check shows. A separator would lose the unlocks already stored.
             EXPECT_EQ(PlayerPrefs::GetInt("Unlocked_.camber112"), 1);
             EXPECT_TRUE(PPM::GetUnlockedModification(ModificationType::Camber, 11, 2));
             EXPECT_FALSE(PPM::GetUnlockedModification(ModificationType::Rims, 11, 2));
         }},
        {"a modification type outside 0..2 has no key", none,
         [] {
             // Values just past either end of the enum, made by casts, must be ignored by both
             // setters.
             PPM::SetSelectedModification(3, static_cast<ModificationType>(3), 5);
             PPM::SetUnlockedModification(3, static_cast<ModificationType>(-1), 5);
         },
         [] {
             // The keys a mishandled type would most likely produce: the bare prefix without a
             // type, or the name of a valid type.
             for (const char* key : {"Selected_5", "Unlocked_53", "Selected_.camber5",
                                     "Selected_.rims_5", "Unlocked_.camber53", "Unlocked_.rims_53"})
                 EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
             // A 7 planted under the bare key shows that the getter doesn't read it: the answer
             // must still be 0.
             PlayerPrefs::SetInt("Selected_5", 7);
             EXPECT_EQ(PPM::GetSelectedModification(static_cast<ModificationType>(3), 5), 0);
             EXPECT_FALSE(PPM::GetUnlockedModification(static_cast<ModificationType>(3), 5, 3));
         }},
        {"FirstTime answers true once", none, none,
         [] {
             // The first call leaves the key behind, and its presence is what makes the second
             // answer false.
             EXPECT_TRUE(PPM::FirstTime());
             EXPECT_FALSE(PPM::FirstTime());
         }},
        {"FirstTime with the key present writes nothing",
         [] { PlayerPrefs::SetInt("FirstTime", 0); }, [] { EXPECT_FALSE(PPM::FirstTime()); },
         [] { EXPECT_EQ(PlayerPrefs::GetInt("FirstTime", -1), 0); }},
        {"rewind checks all off with the key absent write nothing", none,
         [] { PPM::SetRewindClearChecks(false, false, false); },
         [] { EXPECT_FALSE(PlayerPrefs::HasKey("rewind_")); }},
        {"rewind checks: one on writes 1, all off writes 0", none,
         [] {
             // Any one check being on is enough for a 1, whichever of the three it is, and
             // repeating it changes nothing. Only a stored 1 is turned to 0 by all three being
             // off; the rows around this one cover an absent key and a stored 2.
             PPM::SetRewindClearChecks(true, false, false);
             EXPECT_EQ(PlayerPrefs::GetInt("rewind_", -1), 1);
             PPM::SetRewindClearChecks(true, false, false);
             EXPECT_EQ(PlayerPrefs::GetInt("rewind_", -1), 1);
             PPM::SetRewindClearChecks(false, false, true);
             EXPECT_EQ(PlayerPrefs::GetInt("rewind_", -1), 1);
             PPM::SetRewindClearChecks(false, false, false);
         },
         [] { EXPECT_EQ(PlayerPrefs::GetInt("rewind_", -1), 0); }},
        {"rewind checks all off leave a stored 2 alone", [] { PlayerPrefs::SetInt("rewind_", 2); },
         [] { PPM::SetRewindClearChecks(false, false, false); },
         [] { EXPECT_EQ(PlayerPrefs::GetInt("rewind_"), 2); }},
        {"rewind checks with one on replace a stored 2 by 1",
         [] { PlayerPrefs::SetInt("rewind_", 2); },
         [] { PPM::SetRewindClearChecks(false, true, false); },
         [] { EXPECT_EQ(PlayerPrefs::GetInt("rewind_"), 1); }},
        {"spending 300 of 100 coins leaves -200", [] { PlayerPrefs::SetInt("Coins", 100); },
         [] { PPM::ChangeCoinsAmount(-300); }, [] { EXPECT_EQ(PPM::GetCoinsAmount(), -200); }},
        {"coins stop at the 32-bit limits instead of wrapping",
         [] { PlayerPrefs::SetInt("Coins", std::numeric_limits<int32_t>::max() - 10); },
         [] { PPM::ChangeCoinsAmount(500); },
         [] {
             // Ten below the maximum plus 500 would pass the limit, so the balance stops at the
             // maximum. The same is then done at the lower end, within one row.
             EXPECT_EQ(PPM::GetCoinsAmount(), std::numeric_limits<int32_t>::max());
             PlayerPrefs::SetInt("Coins", std::numeric_limits<int32_t>::min() + 10);
             PPM::ChangeCoinsAmount(-500);
             EXPECT_EQ(PPM::GetCoinsAmount(), std::numeric_limits<int32_t>::min());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied before given, so that a row's own preparation survives while that of the row
        // before does not.
        PlayerPrefs::DeleteAll();
        c.given();
        c.act();
        c.expect();
    }
}

}  // namespace
