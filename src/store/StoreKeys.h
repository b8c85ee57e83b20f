// The keys that components read and write directly, spelt once as the stored
// files have them (odd spellings included), so that writer and reader of a key
// can never drift apart. The shared wrapped keys are PlayerPrefsManager's.
#pragma once

#include <string>
#include <string_view>

struct StoreKeys {
    // Device and settings.
    static constexpr std::string_view LowEndDevice = "LowEndDevice";
    static constexpr std::string_view Sound = "Sound";  // 0 on, 1 off
    static constexpr std::string_view Music = "Music";  // 0 on, 1 off
    static constexpr std::string_view SoundVolume = "SoundVolume";
    static constexpr std::string_view MusicVolume = "MusicVolume";
    static constexpr std::string_view GearBoxEntry = "GearBoxEntry";
    static constexpr std::string_view FirstTaimm = "FirstTaimm";

    // Menu and level flow.
    static constexpr std::string_view ShowAds = "ShowAds";
    static constexpr std::string_view GotoLevels = "GotoLevels";
    static constexpr std::string_view LevelUnlockedParking = "LevelUnlockedParking";
    static constexpr std::string_view LevelUnlockedParkingTW = "LevelUnlockedParkingTW";
    static constexpr std::string_view LevelUnlocked5thMode = "LevelUnlocked5thMode";
    static constexpr std::string_view LevelUnlockedOTM = "LevelUnlockedOTM";
    static constexpr std::string_view NewModeeUnlocked = "NewModeeUnlocked";
    static constexpr std::string_view FifthModeUnlocked = "FifthModeUnlocked";
    static constexpr std::string_view OneTouchModeUnlocked = "OneTouchModeUnlocked";
    static constexpr std::string_view AllCheckpoints = "AllCheckpoints";
    static constexpr std::string_view ReviewShowed = "ReviewShowed";
    static std::string BestTime(int levelNo) { return "bestTime_" + std::to_string(levelNo); }

    // The rewarded-ad mailbox: the ads manager writes 1, the asking screen clears.
    static constexpr std::string_view rewardWatched = "rewardWatched";
    static constexpr std::string_view rewardWatched1 = "rewardWatched1";
    static constexpr std::string_view rewardWatched2 = "rewardWatched2";
    static constexpr std::string_view rewardWatched3 = "rewardWatched3";
    static constexpr std::string_view OTD_2XRewarded = "OTD_2XRewarded";
    static constexpr std::string_view OTD_Skipped = "OTD_Skipped";
    // 0 none, 1 earned, 2 no ad to show.
    static constexpr std::string_view RewardWacthed = "RewardWacthed";

    // The ads manager's own.
    static constexpr std::string_view npa = "npa";
    static constexpr std::string_view ConsentValue = "ConsentValue";
    static constexpr std::string_view LowerDvc = "LowerDvc";
    static constexpr std::string_view PServicesDB = "PServicesDB";
    static constexpr std::string_view AdScreenShow = "AdScreenShow";
};
