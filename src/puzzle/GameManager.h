// The puzzle's start-up and sound manager (a plain object, one per run): the
// once-per-run loading of stored progress, music and effects by name through
// the "music" object, and the leaderboard hooks, which only write log lines.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace Velkor_slidebox {

class GameManager {
public:
    static GameManager* getInstance();

    platform::Ref<platform::GameObject> music;
    std::vector<platform::Ref<platform::AudioSource>> currentSFX;
    std::map<std::string, int> sfxdic;
    platform::Ref<platform::AudioSource> bgMusic;
    std::string musicName;
    static inline bool inited = false;
    bool isAuthored = false;

    // Once per run: the text table's language, then the stored progress.
    void init();
    void initLocalize();

    void playMusic(const std::string& str, bool isforce = false);
    platform::AudioSource* playSfx(const std::string& str);
    void stopBGMusic();
    void stopAllSFX();
    void stopMusic(const std::string& name);

    void submitGameCenter();
    void ShowLeaderboard();

    static void ResetStatics();
};

}  // namespace Velkor_slidebox
