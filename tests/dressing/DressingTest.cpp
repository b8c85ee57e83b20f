// The car transporter's decks and pickup, and the small scene props' clocks.
#include <gtest/gtest.h>

#include "GameTestSupport.h"

#include <memory>
#include <string>
#include <vector>

#include "dressing/BattiyanJalayeRakhdi.h"
#include "dressing/CarTransporterController.h"
#include "dressing/CarTransporterPickup.h"
#include "dressing/LerPColor.h"
#include "dressing/OnDisableEvent.h"
#include "dressing/OnEnableEvent.h"
#include "dressing/Offthis.h"
#include "dressing/Offthis1.h"
#include "dressing/redONOFF.h"
#include "dressing/rotate.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehiclekit/CarController.h"

using namespace platform;

namespace {

// CleanStart runs before and after each test because the engine's clock is shared by them all. The
// colour test leans on this: it advances by 1 s minus Time::time, which needs a clock still below
// one second after its first frame.
class DressingTest : public ::testing::Test {
protected:
    void SetUp() override { carpark::testing::CleanStart(); }
    void TearDown() override { carpark::testing::CleanStart(); }
    static void Frames(int n) {
        // The step is fixed, so game time follows from the count: Frames(3) is 3/60 = 0.05 s.
        for (int i = 0; i < n; ++i) Engine::Frame(1.0f / 60.0f);
    }
};

TEST_F(DressingTest, EachDeckOffersOnlyItsCloseButtonWhileOpen) {
    auto* truck = GameObject::New("Truck");
    auto* anim = truck->AddComponent<Animator>();
    auto* c = truck->AddComponent<CarTransporterController>();
    c->animatorController = anim;
    c->controllerCanvas = GameObject::New("Canvas");
    // Switched off first, so that finding it active later can only be the work of Inititate.
    c->controllerCanvas->SetActive(false);
    GameObject* openTop = GameObject::New("OpenTopButton");
    GameObject* closeTop = GameObject::New("CloseTopButton");
    GameObject* openBottom = GameObject::New("OpenBottomButton");
    GameObject* closeBottom = GameObject::New("CloseBottomButton");
    c->OpenTopButton = openTop;
    c->CloseTopButton = closeTop;
    c->OpenBottomButton = openBottom;
    c->CloseBottomButton = closeBottom;
    // Reads the buttons in the order open top, close top, open bottom, close bottom. The expected
    // lists below use the same order, so the two can be compared whole.
    auto shown = [&] {
        return std::vector<bool>{openTop->activeSelf(), closeTop->activeSelf(), openBottom->activeSelf(),
                                 closeBottom->activeSelf()};
    };

    c->Inititate();
    EXPECT_TRUE(c->controllerCanvas->activeSelf());
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, true, false}));

    using S = CarTransporterController::TransporterState;
    struct Case {
        // A pointer to member lets one loop press either deck's button.
        void (CarTransporterController::*press)(bool);
        bool open;
        const char* trigger;
        std::vector<bool> buttons;  // open top, close top, open bottom, close bottom
    };
    // The rows share one controller and build on each other, so their order matters: each close
    // row needs the open row before it. While one deck is open the other deck's open button is
    // hidden too, so the buttons never offer to open both decks at once.
    for (const Case& k : {Case{&CarTransporterController::TopButton, true, "OpenTop", {false, true, false, false}},
                          Case{&CarTransporterController::TopButton, false, "CloseTop", {true, false, true, false}},
                          Case{&CarTransporterController::BottomButton, true, "OpenBottom", {false, false, false, true}},
                          Case{&CarTransporterController::BottomButton, false, "CloseBottom", {true, false, true, false}}}) {
        SCOPED_TRACE(k.trigger);
        (c->*k.press)(k.open);
        EXPECT_EQ(shown(), k.buttons);
        EXPECT_EQ(anim->firedTriggers().back(), k.trigger);
        // Expected to be CloseTop even after the OpenTop row, so this field can't be used to tell
        // which deck is open.
        EXPECT_EQ(c->currentTransporterState, S::CloseTop) << "the state field is left alone";
    }
}

// The arming delay is bracketed from both sides: 1.5 s after EnableSelf the slot must still refuse
// the car, and at 1.5 + 0.7 = 2.2 s it must be ready. A change to the delay has to stay between
// those two times or move them.
TEST_F(DressingTest, APickupTakesThePlayerCarOnceAndOnlyAfterItsArmingDelay) {
    GameObject* deck = GameObject::New("Deck");
    deck->transform()->SetPosition(Vector3(0, 1.5f, 0));
    GameObject* slotObj = GameObject::New("Slot", deck->transform());
    slotObj->transform()->SetLocalPosition(Vector3(0, 0, 2));
    // The car stands unrotated, so the quarter turn gives the rotation check at the end something
    // to prove.
    slotObj->transform()->SetLocalEulerAngles(Vector3(0, -90, 0));
    auto* box = slotObj->AddComponent<BoxCollider>();
    box->size = Vector3(3, 2, 3);
    box->isTrigger = true;
    auto* pickup = slotObj->AddComponent<CarTransporterPickup>();
    int picked = 0;
    pickup->onPickup.AddListener([&] { ++picked; });
    // The slot starts inactive, so EnableSelf has to switch the object on as well as start the
    // delay.
    slotObj->SetActive(false);

    GameObject* car = GameObject::New("Car");
    car->tag = "Player";
    auto* body = car->AddComponent<Rigidbody>();
    // Nothing here holds the car up, so with gravity it would drop away from the slot during the
    // waits.
    body->useGravity = false;
    // The collider sits on a child while Rigidbody and CarController are on the root, so the
    // pickup has to find its way from the touched shape to the root's controller.
    GameObject* shell = GameObject::New("Body", car->transform());
    shell->tag = "Player";
    shell->AddComponent<BoxCollider>()->size = Vector3(1.8f, 1, 4);
    auto* controller = car->AddComponent<CarController>();
    car->transform()->SetPosition(Vector3(0, 1.6f, -30));
    Frames(2);

    pickup->EnableSelf();
    EXPECT_TRUE(slotObj->activeSelf());
    // The slot's world position is (0, 1.5, 2), so the car is off by 0.3, 0.1 and 0.2, about 0.37
    // m in all. That is inside the 3 x 2 x 3 box but far from the 0.01 m demanded after the
    // pickup, so the car must really be moved.
    car->transform()->SetPosition(Vector3(0.3f, 1.6f, 2.2f));
    Engine::Advance(1.5f);
    EXPECT_EQ(picked, 0) << "too early: the slot is not armed yet";
    EXPECT_FALSE(pickup->canPickCar);

    // Taken out before the slot arms, so that the pickup below comes from a fresh entry.
    car->transform()->SetPosition(Vector3(0, 1.6f, -30));
    Engine::Advance(0.7f);
    EXPECT_TRUE(pickup->canPickCar);
    car->transform()->SetPosition(Vector3(0.3f, 1.6f, 2.2f));
    Engine::Advance(0.1f);
    ASSERT_EQ(picked, 1);
    EXPECT_EQ(pickup->pickedController.get(), controller);
    EXPECT_FALSE(controller->canControl);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_EQ(car->transform()->parent(), slotObj->transform());
    // Time for the car to settle: the pickup is reported first, and position and rotation are
    // compared with the slot only after this wait.
    Engine::Advance(1.1f);
    EXPECT_LT(Vector3::Distance(car->transform()->position(), slotObj->transform()->position()), 0.01f);
    EXPECT_LT(Quaternion::Angle(car->transform()->rotation(), slotObj->transform()->rotation()), 0.1f);

    // Out and in again: the slot has done its work.
    car->transform()->SetParent(nullptr, true);
    car->transform()->SetPosition(Vector3(0, 1.6f, -30));
    // Both waits are twice the 0.1 s that was enough for the first pickup, so a count that stays
    // at 1 isn't just a matter of too little time.
    Engine::Advance(0.2f);
    car->transform()->SetPosition(Vector3(0.3f, 1.6f, 2.2f));
    Engine::Advance(0.2f);
    EXPECT_EQ(picked, 1);
}

// Every prop's clock, read at the times its behaviour turns.
TEST_F(DressingTest, ThePropsKeepTheirTimings) {
    // Blinking: on for 0.5 s, off for 0.5 s.
    GameObject* lamp = GameObject::New("Lamp");
    auto* blink = GameObject::New("Blinker")->AddComponent<redONOFF>();
    blink->Lights = {Ref<GameObject>(lamp)};
    lamp->SetActive(false);
    // A running light over three materials.
    auto* run = GameObject::New("Wall")->AddComponent<BattiyanJalayeRakhdi>();
    for (int i = 0; i < 3; ++i) run->WallClipsMats.push_back(std::make_shared<Material>());
    // Gives the index of the lit material when exactly one has intensity 4. None lit gives -1, two
    // give -3 and three give -4, so a wrong number of lights can't pass for an index.
    auto lit = [&] {
        int which = -1, count = 0;
        for (int i = 0; i < 3; ++i)
            if (run->WallClipsMats[static_cast<size_t>(i)]->GetFloat("_Intensity") == 4.0f) which = i, ++count;
        return count == 1 ? which : -1 - count;
    };
    // Delayed events.
    GameObject* sign = GameObject::New("Sign");
    // Made inactive before the components are added, so the enable event is timed from
    // SetActive(true) at t0 and not from the set-up.
    sign->SetActive(false);
    auto* onEnable = sign->AddComponent<OnEnableEvent>();
    onEnable->eventDelay = 0.3f;
    int enabledCalls = 0;
    onEnable->eventToCall.AddListener([&] { ++enabledCalls; });
    auto* onDisable = sign->AddComponent<OnDisableEvent>();
    onDisable->eventDelay = 0.2f;
    int disabledCalls = 0;
    onDisable->eventToCall.AddListener([&] { ++disabledCalls; });
    // The locked message, two presses 1 s apart with OffAfter 2.
    auto* locked = GameObject::New("LockedBtn")->AddComponent<Offthis1>();
    locked->OffAfter = 2;
    locked->LockedMessege = GameObject::New("LockedMessege");
    locked->LockedMessege->SetActive(false);

    // t = 0: start of everything.
    Engine::Frame(1.0f / 60.0f);
    // Taken after the first frame, so the times in the table count from the moment the props have
    // started.
    const float t0 = Time::time;
    // Advances by what is left until t, read from the clock each time, so rounding to whole frames
    // does not add up over the steps.
    auto at = [&](float t) { Engine::Advance(t0 + t - Time::time); };
    sign->SetActive(true);
    locked->LockedMessage();

    struct Step {
        float t;
        bool lamp;
        int lit;
        int enabled, disabled;
        bool message;
    };
    at(0.05f);
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_EQ(lit(), -1) << "nothing lit before the first step";
    bool pressedAgain = false, hid = false;
    // The rows sit close to either side of each turn. The running light moves every 0.4 s:
    // material 0 at 0.4, 1 at 0.8, 2 at 1.2, then 0 again at 1.6. The lamp changes at each half
    // second, the enable event falls at 0.3 s, and the message goes at 2 s.
    for (Step s : {Step{0.25f, true, -1, 0, 0, true}, Step{0.35f, true, -1, 1, 0, true}, Step{0.45f, true, 0, 1, 0, true},
                   Step{0.55f, false, 0, 1, 0, true}, Step{0.85f, false, 1, 1, 0, true}, Step{1.05f, true, 1, 1, 0, true},
                   Step{1.25f, true, 2, 1, 0, true}, Step{1.65f, false, 0, 1, 0, true}, Step{1.95f, false, 0, 1, 0, true},
                   Step{2.05f, true, 1, 1, 0, false}, Step{2.15f, true, 1, 1, 0, false}, Step{2.3f, true, 1, 1, 1, false},
                   Step{2.45f, true, 2, 1, 1, false}}) {
        // Done before at(s.t), so the press happens at the previous row's time. The flag keeps
        // later rows from pressing again.
        if (!pressedAgain && s.t > 1.0f) {
            locked->LockedMessage();  // the second press, at 0.85 s: its hide falls at 2.85 s
            pressedAgain = true;
        }
        if (!hid && s.t > 2.1f) {
            // The object is inactive while the delay runs, so the event must not depend on its own
            // object being updated: the row at 2.15 s expects no call yet, the one at 2.3 s
            // expects one.
            sign->SetActive(false);  // at 2.05 s: the disable event falls at 2.25 s
            hid = true;
        }
        at(s.t);
        SCOPED_TRACE("t = " + std::to_string(s.t));
        EXPECT_EQ(lamp->activeSelf(), s.lamp);
        EXPECT_EQ(lit(), s.lit);
        EXPECT_EQ(enabledCalls, s.enabled);
        EXPECT_EQ(disabledCalls, s.disabled);
        EXPECT_EQ(locked->LockedMessege->activeSelf(), s.message) << "the first press's hide wins";
    }
}

TEST_F(DressingTest, TheColourPulseRunsRedToWhiteAndBack) {
    struct Case {
        float time, phase;
    };
    // The phase climbs from 0 to 1 over one duration and falls back over the next: with 0.1 s,
    // both 0.05 and 0.15 give 0.5.
    for (Case c : {Case{0.0f, 0.0f}, Case{0.05f, 0.5f}, Case{0.1f, 1.0f}, Case{0.15f, 0.5f}, Case{0.2f, 0.0f}})
        EXPECT_NEAR(LerPColor::Phase(c.time, 0.1f), c.phase, 1e-4f) << c.time;
    EXPECT_EQ(LerPColor::Phase(1.0f, 0.0f), 0.0f) << "no period: the start colour";

    GameObject* o = GameObject::New("Beacon");
    auto* r = o->AddComponent<MeshRenderer>();
    r->materials.push_back(std::make_shared<Material>());
    auto* pulse = o->AddComponent<LerPColor>();
    pulse->duration = 1.0f;
    Engine::Frame(1.0f / 60.0f);
    // Brings the clock to about 1 s, the peak for a duration of 1. A frame more or less shifts the
    // phase by 1/60 = 0.017, which the 0.02 allowed for green covers. Red is full at both ends of
    // the pulse, so its limit can be tight.
    Engine::Advance(1.0f - Time::time);
    const Color white = r->material()->color();
    EXPECT_NEAR(white.g, 1.0f, 0.02f);
    EXPECT_NEAR(white.r, 1.0f, 1e-4f);
}

TEST_F(DressingTest, SpinnersTurnByTheirRateAndTheDriveThroughSignGoes) {
    GameObject* fan = GameObject::New("Fan");
    fan->AddComponent<rotate>()->axis = Vector3(0, 90, 0);
    Engine::Advance(1.0f);
    // The axis is in degrees per second. One frame turns 90/60 = 1.5 degrees, so 1.6 allows for a
    // single frame of rounding.
    EXPECT_NEAR(fan->transform()->eulerAngles().y, 90.0f, 1.6f);

    GameObject* sign = GameObject::New("Sign");
    auto* box = sign->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = Vector3(2, 2, 2);
    sign->AddComponent<Offthis>();
    GameObject* car = GameObject::New("Car");
    car->AddComponent<Rigidbody>()->isKinematic = true;
    car->AddComponent<BoxCollider>()->size = Vector3(1, 1, 1);
    car->transform()->SetPosition(Vector3(0, 0, -20));
    Frames(2);
    // "Car" has to come first: "Player" switches the sign off and nothing here switches it on
    // again, so in the other order the "Car" row would fail.
    for (const char* tag : {"Car", "Player"}) {
        car->tag = tag;
        car->transform()->SetPosition(Vector3(0, 0, 0));
        Frames(3);
        EXPECT_EQ(sign->activeSelf(), std::string(tag) != "Player") << tag;
        // Leaves the trigger, so the next tag is met by a new entry.
        car->transform()->SetPosition(Vector3(0, 0, -20));
        Frames(3);
    }
}

}  // namespace
