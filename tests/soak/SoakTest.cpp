// A long session in one process: the shipped levels loaded and played one
// after another 2,000 times, through the game's own start-up of the engine.
// The live heap after the first 100 loads is where it stays.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "Sanitizers.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

#ifdef CARPARK_ASAN
// From the sanitizer runtime (its header does not come with every compiler).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

using namespace platform;

namespace {

// Bytes the program holds on the heap now.
size_t LiveHeap() {
#ifdef CARPARK_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

TEST(SoakTest, TwoThousandLevelLoadsKeepTheHeapFlat) {
    carpark::testing::CleanStart();
    // As the game starts: the boot scene brings up the outside services
    // (ads, consent, analytics, review), which stay for the session.
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    Engine::Advance(2.0f);
    // The three career missions, each followed by puzzle levels, which are
    // smaller; ten loads a round, so that every hundredth load is the same one.
    const int levels[] = {2, 121, 121, 3, 121, 121, 4, 121, 121, 121};
    constexpr int kLoads = 2000;
    std::vector<size_t> heap;  // after loads 0, 100, 200, ...
    for (int load = 0; load <= kLoads; ++load) {
        if (load % 100 == 0) heap.push_back(LiveHeap());
        if (load == kLoads) break;
        const int level = levels[load % 10];
        ASSERT_TRUE(SceneManager::LoadSceneNow(level))
            << "load " << load << ": " << carpark::testing::LogText();
        // Half a second of play: Awake, Start, updates, timers, the services'
        // answers.
        for (int f = 0; f < 30; ++f) Engine::Frame(1.0f / 60.0f);
    }
    std::string table;
    for (size_t i = 0; i < heap.size(); ++i)
        table += "  after " + std::to_string(i * 100) + " loads: " + std::to_string(heap[i]) +
                 " bytes\n";
    std::printf("live heap\n%s", table.c_str());
    // Allocators keep some slack; a leak of even 100 bytes a load would add
    // 190,000 over the run.
    constexpr long kSlack = 64 * 1024;
    const long base = static_cast<long>(heap[1]);
    for (size_t i = 2; i < heap.size(); ++i)
        EXPECT_LT(static_cast<long>(heap[i]) - base, kSlack) << "after " << i * 100 << " loads\n"
                                                             << table;
    carpark::testing::CleanStart();
}

}  // namespace
