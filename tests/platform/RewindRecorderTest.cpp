// The time-rewind recorder's history: a fixed ring, newest first, that
// keeps exactly the last period once it has wrapped round.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/rewind/Install.h"
#include "platform/rewind/RewindRecorder.h"
#include "platform/tween/Install.h"

using namespace platform;

TEST(RewindRecorderTest, KeepsTheLastPeriodNewestFirstAcrossTheWrap) {
    Engine::Reset();
    InstallTweens();
    InstallRewind();
    auto* rec = GameObject::New("Body")->AddComponent<RewindRecorder>();
    rec->SetRecordingPeriod(1.0f);
    const size_t n = rec->capacity();
    // Adding 0.5 before the cast rounds to the nearest step count, so a quotient just under a
    // whole number doesn't lose a slot.
    ASSERT_EQ(n, static_cast<size_t>(1.0f / Time::fixedDeltaTime + 0.5f));
    const size_t bytes = rec->historyBytes();
    EXPECT_EQ(rec->IndexAt(1.0f), -1) << "no history yet";
    // Seven more records than the ring holds: x values 0 to 6 are overwritten and 7 to n + 6
    // remain.
    for (size_t i = 0; i < n + 7; ++i) {
        rec->transform()->SetLocalPosition({static_cast<float>(i), 0, 0});
        rec->Record();
    }
    EXPECT_EQ(rec->historyLength(), n);
    EXPECT_EQ(rec->historyBytes(), bytes) << "no growth per step";
    EXPECT_EQ(rec->At(0).localPosition.x, static_cast<float>(n + 6));
    EXPECT_EQ(rec->At(n - 1).localPosition.x, 7.0f) << "the oldest kept";
    EXPECT_EQ(rec->IndexAt(1.0f), 0);
    // The fraction runs against the index: 1 is the newest record at index 0, and 0 is the oldest
    // at n - 1.
    EXPECT_EQ(rec->IndexAt(0.0f), static_cast<int>(n - 1));
    EXPECT_EQ(rec->IndexAt(0.5f), static_cast<int>(n / 2));

    rec->RewindTo(0.0f);
    // The extra 0.1 s carries time past the end of the move.
    Engine::Advance(RewindRecorder::kMoveSeconds + 0.1f);
    EXPECT_NEAR(rec->transform()->localPosition().x, 7.0f, 1e-4f);
    Engine::Reset();
}
