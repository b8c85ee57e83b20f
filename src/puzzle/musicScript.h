// The long-lived sound object "music": plays clips on players of its own,
// recycles old one-shot players, and handles the back key of the puzzle's
// stand-alone scenes.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace Velkor_slidebox {

class musicScript : public platform::Behaviour {
public:
    static inline bool loaded = false;
    std::vector<platform::Ref<platform::AudioSource>> asgroups;

    void Start() override;
    void Update() override;

    platform::AudioSource* PlayAudioClip(std::shared_ptr<platform::AudioClip> clip, bool isloop);

    // One-shot players kept before the oldest are recycled, and how many go.
    static constexpr size_t kMaxPlayers = 30;
    static constexpr size_t kRecycled = 15;

private:
    platform::Routine recycle();
    void onBackKey();
};

}  // namespace Velkor_slidebox
