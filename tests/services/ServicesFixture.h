// A clean start of the whole game (engine, store, device, simulated SDKs,
// every type registered and the engine's frame hooks installed) for each test.
#pragma once

#include <gtest/gtest.h>

#include "GameTestSupport.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/device/DeviceProfile.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/SdkSimulators.h"

class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }

    // Between the cases of a table, too.
    static void Clean() { carpark::testing::CleanStart(); }
};
