// A clean engine, store, device and set of simulated SDKs for each test, with
// the service types registered and the engine's frame hooks installed.
#pragma once

#include <gtest/gtest.h>

#include "platform/Platform.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/device/DeviceProfile.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/SdkSimulators.h"
#include "services/Register.h"

class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::InstallEngine();
        RegisterServicesTypes();
        Clean();
    }
    void TearDown() override { Clean(); }

    // Between the cases of a table, too.
    static void Clean() {
        // The SDKs first: their worker must be gone before the objects it calls back into.
        platform::sdk::SdkSimulators::Reset();
        platform::Engine::Reset();
        platform::PlayerPrefs::DeleteAll();
        platform::DeviceProfile::Reset();
        platform::Debug::Clear();
    }
};
