// What a pending rewarded ad pays for. The asking screen raises its bool right
// after RewardedAdShowMultiple; when a reward is earned the ads manager stores
// 1 under the key of every raised bool and lowers it. A bool whose request
// found no ad stays raised, so the next earned reward of any screen pays it.
// The screens alias their static fields to these, e.g.
//   static inline bool& isDoubleReward = RewardFlags::isDoubleReward;
#pragma once

#include <array>
#include <string_view>

#include "store/StoreKeys.h"

struct RewardFlags {
    static inline bool isFreeCash = false;      // MainMenuNEW
    static inline bool isDoubleReward = false;  // GameControllerNEW
    static inline bool isFreeRewind = false;    // GameControllerNEW
    static inline bool isSkipLevel = false;     // GameControllerNEW
    static inline bool isOTM2X = false;         // OTD_GameController
    static inline bool isOTMSkip = false;       // OTD_GameController

    struct Entry {
        bool* flag;
        std::string_view key;
    };
    // The order in which an earned reward pays the raised bools.
    static const std::array<Entry, 6>& Mailbox() {
        static const std::array<Entry, 6> mailbox = {{
            {&isFreeCash, StoreKeys::rewardWatched},
            {&isDoubleReward, StoreKeys::rewardWatched1},
            {&isFreeRewind, StoreKeys::rewardWatched2},
            {&isSkipLevel, StoreKeys::rewardWatched3},
            {&isOTM2X, StoreKeys::OTD_2XRewarded},
            {&isOTMSkip, StoreKeys::OTD_Skipped},
        }};
        return mailbox;
    }

    static void Reset() {
        for (const Entry& e : Mailbox()) *e.flag = false;
    }
};
