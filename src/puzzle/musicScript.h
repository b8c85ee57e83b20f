// The long-lived sound object "music": plays clips on players of its own,
// recycles old one-shot players, and handles the back key of the puzzle, in
// its stand-alone scenes and in the one scene whose panels stand for them.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace Velkor_slidebox {

class musicScript : public platform::Behaviour {
public:
    CARPARK_REFLECT(musicScript);
    static inline bool loaded = false;
    std::vector<platform::Ref<platform::AudioSource>> asgroups;

    void Start() override;
    void Update() override;

    platform::AudioSource* PlayAudioClip(std::shared_ptr<platform::AudioClip> clip, bool isloop);

    // One-shot players kept before the oldest are recycled, and how many go.
    static constexpr size_t kMaxPlayers = 30;
    static constexpr size_t kRecycled = 15;

    // A copy of the object brought by a later load of the puzzle scene sees
    // the same key press; the first to take a press answers it.
    static inline int backKeyFrame = -1;
    // The way back to the driving game's menu, while it loads.
    static inline std::shared_ptr<platform::AsyncOperation> leaving;

private:
    // The game screen, the level list and the main panel; null where absent.
    using Panels = std::array<platform::GameObject*, 3>;

    platform::Routine recycle();
    void onBackKey();
    static Panels findPanels();
    void backThroughPanels(const Panels& panels);
};

}  // namespace Velkor_slidebox
