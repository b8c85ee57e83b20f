// The records the engine keeps in memory beside their real destination (the
// log, analytics events, the simulated ads' records, the one-shots only a
// window drains) hold their last entries only, however long the session.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerModel.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Install.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/device/Analytics.h"
#include "platform/sdk/AdsSimulator.h"

using namespace platform;
using platform::sdk::AdAction;
using platform::sdk::AdKind;
using platform::sdk::AdsSimulator;

namespace {

// Runs one table over four recorders. Each case adds 37 entries more than its capacity, then
// checks which entries are left by the number in their text, and how many.
TEST(HistoryBoundsTest, EachRecordKeepsItsLastEntries) {
    Engine::Reset();
    InstallAudio();
    AudioSource* source = GameObject::New("speaker")->AddComponent<AudioSource>();
    struct Case {
        const char* name;
        size_t capacity;
        std::function<void(int i)> add;
        std::function<size_t()> kept;
        // The text of the newest kept entry, and of the oldest.
        std::function<std::string()> newest, oldest;
    };
    const Case cases[] = {
        {"log", Debug::kDefaultCapacity,
         [](int i) { Debug::Log("line " + std::to_string(i)); },
         [] { return Debug::Entries().size(); },
         [] { return Debug::Entries().back().message; },
         [] { return Debug::Entries().front().message; }},
        {"analytics events", Analytics::kKeptEvents,
         [](int i) { Analytics::CustomEvent("line " + std::to_string(i)); },
         [] { return Analytics::Events().size(); },
         [] { return Analytics::Events().back().name; },
         [] { return Analytics::Events().front().name; }},
        {"ads records", AdsSimulator::kKeptRecords,
         [](int i) {
             // One step adds to all three ad lists, so that they stay the same length and kept()
             // can compare each of them with History().
             AdsSimulator::Record(AdKind::Banner, "line " + std::to_string(i), AdAction::Loaded);
             AdsSimulator::RecordLoad({AdKind::Banner, "line " + std::to_string(i), {}, {}});
             AdsSimulator::RecordConsentMetaData("line " + std::to_string(i), true);
         },
         [] {
             // These checks sit inside the getter, so they run when the loop calls kept(), after
             // the last entry is added. The count must go on past the limit while the list does
             // not.
             EXPECT_EQ(AdsSimulator::Loads().size(), AdsSimulator::History().size());
             EXPECT_EQ(AdsSimulator::ConsentMetaDataCalls().size(),
                       AdsSimulator::History().size());
             // Counts are of everything, not only of what is kept.
             EXPECT_EQ(AdsSimulator::Count(AdKind::Banner, AdAction::Loaded),
                       static_cast<int>(AdsSimulator::kKeptRecords) + 37);
             return AdsSimulator::History().size();
         },
         [] { return AdsSimulator::History().back().adUnitId; },
         [] { return AdsSimulator::History().front().adUnitId; }},
        {"one-shots", AudioMixerModel::kKeptOneShots,
         [&](int i) {
             // The lambda holds source by reference, which works because the table never outlives
             // the test body.
             AudioMixerModel::RecordOneShot(
                 source, AudioClip::Create("line " + std::to_string(i), 10, 1, 1000), 1.0f);
         },
         [] { return AudioMixerModel::ReadOneShots().size(); },
         nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every recorder is emptied before each case, so an entry left by the case before cannot
        // shift the oldest one.
        Debug::Clear();
        Analytics::Reset();
        AdsSimulator::Reset();
        AudioMixerModel::Reset();
        const int total = static_cast<int>(c.capacity) + 37;
        for (int i = 0; i < total; ++i) c.add(i);
        // The one-shots case has no text getters, so only its size is checked.
        if (c.newest) {
            EXPECT_EQ(c.newest(), "line " + std::to_string(total - 1));
            EXPECT_EQ(c.oldest(), "line 37");
        }
        EXPECT_EQ(c.kept(), c.capacity);
    }
    AdsSimulator::Reset();
    Analytics::Reset();
    Engine::Reset();
}

}  // namespace
