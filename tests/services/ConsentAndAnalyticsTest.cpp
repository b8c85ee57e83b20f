/*
 * Checks the consent form flow and the analytics start-up check against simulated SDKs. Each case
 * cleans the state, puts the wanted status or error into the simulator's settings, adds the
 * component and advances the engine. The settings must come before the component's first frames,
 * which send the requests. The results are read from the simulators' call counts and from the log,
 * where the severity of a line matters as well as its text.
 */
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/AnalyticsApp.h"
#include "platform/sdk/ConsentSimulator.h"
#include "services/AnalyticsStartup.h"
#include "services/ConsentFormManager.h"

using namespace platform;
using sdk::ConsentSimulator;
using sdk::ConsentStatus;

namespace {

class ConsentAndAnalyticsTest : public ServicesFixture {
protected:
    // Counts log lines of type Error alone. Debug::Contains also finds text logged at other
    // levels, so the two together show how an error was reported.
    static int Errors(const std::string& text) {
        int n = 0;
        for (const LogEntry& e : Debug::Entries())
            n += e.type == LogType::Error && e.message.find(text) != std::string::npos;
        return n;
    }
};

// The user answers each shown form in turn; a dismissed form is loaded again
// and comes back only while consent is still required.
TEST_F(ConsentAndAnalyticsTest, FormIsShownWhileConsentIsRequired) {
    struct Case {
        const char* name;
        ConsentStatus status;
        bool formAvailable;
        std::vector<ConsentStatus> answers;
        int loads;
        int shows;
    };
    // Each dismissal is followed by a new load. In the second case the first form is closed with
    // consent still required, so a second is shown; it is answered and a third is loaded but not
    // shown: 3 loads, 2 shows.
    const Case cases[] = {
        {"required, answered", ConsentStatus::Required, true, {ConsentStatus::Obtained}, 2, 1},
        {"required, closed unanswered once",
         ConsentStatus::Required,
         true,
         {ConsentStatus::Required, ConsentStatus::Obtained},
         3,
         2},
        {"not required", ConsentStatus::NotRequired, true, {}, 1, 0},
        {"no form", ConsentStatus::Required, false, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clean();
        ConsentSimulator::settings.statusOnUpdate = c.status;
        ConsentSimulator::settings.formAvailable = c.formAvailable;
        // Keeps a shown form on screen until the test answers it through UserDismiss.
        ConsentSimulator::settings.autoDismiss = false;
        auto* consent = GameObject::New("Consent")->AddComponent<ConsentFormManager>();
        Engine::Advance(1.0f);
        for (ConsentStatus answer : c.answers) {
            ASSERT_TRUE(ConsentSimulator::UserDismiss(answer));
            // Gives the flow time to load the next form and, if consent is still required, to show
            // it before the next answer.
            Engine::Advance(1.0f);
        }
        EXPECT_FALSE(ConsentSimulator::FormOnScreen());
        EXPECT_EQ(ConsentSimulator::UpdateCalls(), 1);
        EXPECT_EQ(ConsentSimulator::FormLoads(), c.loads);
        EXPECT_EQ(ConsentSimulator::FormShows(), c.shows);
        // The last form loaded is kept even when it is not shown, so the field is null only if
        // nothing was ever loaded.
        EXPECT_EQ(consent->_consentForm != nullptr, c.loads > 0);
        const auto request = ConsentSimulator::LastRequest();
        ASSERT_TRUE(request);
        EXPECT_FALSE(request->tagForUnderAgeOfConsent);
        EXPECT_FALSE(request->consentDebugSettings) << "not in test mode";
    }
}

TEST_F(ConsentAndAnalyticsTest, ConsentErrorIsLoggedAndEndsTheFlow) {
    struct Case {
        const char* name;
        // A pointer to a member selects which of the simulator's error strings the case fills, so
        // one loop covers all three steps.
        std::string ConsentSimulator::Settings::*error;
        int loads;
        bool loggedAsError;
    };
    // The error stops the flow at its step: an update error allows no load, the other two come
    // after exactly one. Only the update error is logged as an error.
    const Case cases[] = {
        {"update", &ConsentSimulator::Settings::updateError, 0, true},
        {"load", &ConsentSimulator::Settings::loadError, 1, false},
        {"show", &ConsentSimulator::Settings::showError, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clean();
        ConsentSimulator::settings.*c.error = "Consent service down.";
        GameObject::New("Consent")->AddComponent<ConsentFormManager>();
        Engine::Advance(2.0f);
        EXPECT_TRUE(Debug::Contains("Consent service down."));
        EXPECT_EQ(Errors("Consent service down.") == 1, c.loggedAsError);
        EXPECT_EQ(ConsentSimulator::FormLoads(), c.loads) << "no load after the error";
        // Holds for the show case too, since a form that fails to show is not counted.
        EXPECT_EQ(ConsentSimulator::FormShows(), 0);
    }
}

TEST_F(ConsentAndAnalyticsTest, TestModeAsksAsFromTheEeaWithTheTestDevice) {
    auto* consent = GameObject::New("Consent")->AddComponent<ConsentFormManager>();
    // Set after AddComponent and before the first frame, which is early enough because the request
    // is built later than Awake.
    consent->TestBool = true;
    Engine::Advance(0.5f);
    const auto request = ConsentSimulator::LastRequest();
    ASSERT_TRUE(request);
    const auto& debug = request->consentDebugSettings;
    ASSERT_TRUE(debug);
    EXPECT_EQ(debug->debugGeography, sdk::DebugGeography::EEA);
    EXPECT_EQ(debug->testDeviceHashedIds, std::vector<std::string>{consent->TestDeviceHashedId});
}

TEST_F(ConsentAndAnalyticsTest, AnalyticsCheckLogsOnlyWhenThePlatformIsUnavailable) {
    // Runs a good and a bad status through the same checks.
    for (auto status : {sdk::DependencyStatus::Available, sdk::DependencyStatus::UnavailableMissing}) {
        SCOPED_TRACE(sdk::DependencyStatusName(status));
        Clean();
        sdk::AnalyticsApp::settings.status = status;
        GameObject::New("Analytics")->AddComponent<AnalyticsStartup>();
        Engine::Advance(0.5f);
        EXPECT_EQ(sdk::AnalyticsApp::CheckCalls(), 1);
        // The marker is logged as an error whatever the status, so it must appear once in both
        // cases.
        EXPECT_EQ(Errors("AnalyticsStartup"), 1) << "the marker line";
        const bool available = status == sdk::DependencyStatus::Available;
        EXPECT_EQ(Errors("will not be used"), available ? 0 : 1);
        // The line must name the status, not just say that something is wrong.
        EXPECT_EQ(Errors("dependencies: UnavailableMissing"), available ? 0 : 1);
    }
}

}  // namespace
