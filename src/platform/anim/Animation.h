// Legacy clip player: named clips with a length and a loop flag. Play runs a
// clip on scaled time until its length has passed (never, when looping).
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

struct AnimationClipInfo {
    CARPARK_REFLECT_RECORD(AnimationClipInfo, "AnimationClipInfo");
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
};

class Animation : public Behaviour {
public:
    CARPARK_REFLECT(Animation);
    std::vector<AnimationClipInfo> clips;
    std::string clip;  // the default clip's name
    bool playAutomatically = true;
    float speed = 1.0f;

    // The default clip; false when there is none.
    bool Play();
    // False, with a warning, when no clip has that name.
    bool Play(const std::string& name);
    void Stop();
    void Stop(const std::string& name);
    bool isPlaying() const { return !playing_.empty(); }
    bool IsPlaying(const std::string& name) const { return isPlaying() && playing_ == name; }
    // Name of the clip playing now ("" when none) and its time.
    const std::string& currentClip() const { return playing_; }
    float time() const { return time_; }

    void Start() override;
    void Update() override;

private:
    const AnimationClipInfo* Find(const std::string& name) const;
    std::string playing_;
    float time_ = 0.0f;
};

}  // namespace platform
