// The puzzle's own start panel: title, start, more games, review and
// leaderboard buttons, and the music and effects switches.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

namespace Velkor_slidebox {

class PanelMain : public platform::Behaviour {
public:
    CARPARK_REFLECT(PanelMain);
    // Full-screen image the panel fades in from black; optional.
    platform::Ref<platform::Image> mask;
    // Store pages; the review page is reviewUrl followed by appId.
    std::string moreGamesUrl;
    std::string reviewUrl;
    std::string appId;

    float moveX = 0.0f;

    void Start() override;

    void OnClick(platform::GameObject* g);
    void OnToggle(platform::Toggle* toggle);

private:
    platform::Routine addLevelMenu();
    int sfxChanges_ = 0;
};

}  // namespace Velkor_slidebox
