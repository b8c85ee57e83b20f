// The ten vehicle prefabs of content/resources/vehicles: what the garage and
// the levels rely on, and that each one drives.
#include <string>
#include <vector>

#include "VehicleTestFixture.h"
#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/render/Install.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehiclekit/VehicleLight.h"
#include "platform/vehiclekit/VehicleSceneManager.h"

namespace vehicletest {
namespace {

// Each test runs once for every vehicle number. One looks at the loaded prefab without running a
// frame; the other spawns it and drives it through a whole run.
class VehiclePrefabTest : public VehicleFixture, public ::testing::WithParamInterface<int> {
protected:
    // The base SetUp comes first because it resets the engine, and the render types are to be
    // installed into the engine after that reset. Prefab materials, renderers and lights are
    // looked up by the tests below.
    void SetUp() override {
        VehicleFixture::SetUp();
        InstallRender();
    }
    static std::string Path(int i) { return "vehicles/Vehicle" + std::to_string(i); }
};

// Length of the car along z from its solid colliders, as placed.
float LengthOf(GameObject* root) {
    // Starts with an inverted range, so the first box sets both ends. With no box collider at all
    // the result is -2e9, which fails a length check plainly.
    float lo = 1e9f, hi = -1e9f;
    for (BoxCollider* c : root->GetComponentsInChildren<BoxCollider>(true)) {
        // The half size is scaled but not rotated, so the length is right for boxes whose z axis
        // runs along the car's. A box 3.8 long centred on the root spans -1.9 to 1.9.
        const Vector3 half = Vector3::Scale(c->size, c->transform()->lossyScale()) * 0.5f;
        // Goes through world space and back into the root's space, so neither the root's own
        // placement nor the nesting of the colliders affects the length.
        const float z =
            root->transform()->InverseTransformPoint(c->transform()->TransformPoint(c->center)).z;
        lo = std::min(lo, z - half.z);
        hi = std::max(hi, z + half.z);
    }
    return hi - lo;
}

// Works on the prefab as loaded, without spawning it, so it checks the data itself and not what
// components do when they start.
TEST_P(VehiclePrefabTest, HasTheBodiesWheelsAndLightsTheGameUses) {
    GameObject* prefab = Resources::LoadPrefab(Path(GetParam()));
    // When loading fails, the newest log entry is shown as the reason. ASSERT is needed because
    // the lines below dereference the pointer.
    ASSERT_NE(prefab, nullptr) << (Debug::Entries().empty() ? "" : Debug::Entries().back().message);
    EXPECT_EQ(prefab->name, "Vehicle" + std::to_string(GetParam()));
    EXPECT_NE(prefab->GetComponent<Rigidbody>(), nullptr);
    auto* car = prefab->GetComponent<CarController>();
    ASSERT_NE(car, nullptr);
    EXPECT_GT(prefab->GetComponent<Rigidbody>()->mass, 800.0f);
    EXPECT_GE(car->gearCount(), 4);
    int playerColliders = 0;
    // Counts boxes on child objects only; one on the root, a trigger or one without the Player tag
    // does not count.
    for (BoxCollider* c : prefab->GetComponentsInChildren<BoxCollider>(true))
        if (c->gameObject() != prefab && c->CompareTag("Player") && !c->isTrigger)
            ++playerColliders;
    EXPECT_GE(playerColliders, 3) << "body, cabin and bumpers";
    std::vector<Wheel*> wheels = prefab->GetComponentsInChildren<Wheel>(true);
    ASSERT_EQ(wheels.size(), 4u);
    int steered = 0, powered = 0;
    for (Wheel* w : wheels) {
        EXPECT_TRUE(w->wheelModel) << w->gameObject()->name;
        // EXPECT does not stop the test, so the model has to be checked again before it is used.
        if (w->wheelModel) {
            EXPECT_TRUE(w->wheelModel->IsChildOf(w->transform()));
        }
        // Each flag adds 0 or 1. Exactly two wheels must steer, while two or more may be powered,
        // which leaves room for four-wheel drive.
        steered += w->canSteer;
        powered += w->canPower;
    }
    EXPECT_EQ(steered, 2);
    EXPECT_GE(powered, 2);
    int brakeLights = 0, headLights = 0;
    for (VehicleLight* l : prefab->GetComponentsInChildren<VehicleLight>(true)) {
        auto* r = l->GetComponent<MeshRenderer>();
        ASSERT_NE(r, nullptr);
        // A lamp is shown through its material's emission colour, so a lamp without a material or
        // without that property could not be seen to light up.
        ASSERT_NE(r->sharedMaterial(), nullptr);
        EXPECT_TRUE(r->sharedMaterial()->HasProperty("_EmissionColor"));
        if (l->lightType == VehicleLightType::BrakeLight) {
            ++brakeLights;
            // Compares pointers: the prefab must refer to the loaded asset itself, not to a
            // material with the same values.
            EXPECT_EQ(r->sharedMaterial(),
                      Resources::Load<Material>("vehicles/materials/BrakeLight"));
        }
        if (l->lightType == VehicleLightType::HeadLight) {
            ++headLights;
            EXPECT_NE(l->GetComponent<Light>(), nullptr);
        }
    }
    EXPECT_EQ(brakeLights, 2);
    EXPECT_EQ(headLights, 2);
    // The body renderer carries the paint and the brake-light material, for the garage.
    auto* body = prefab->transform()->Find("Body")->gameObject()->GetComponent<MeshRenderer>();
    // Stops the test here if the count is off, since the next line reads the second slot.
    ASSERT_EQ(body->materials.size(), 2u);
    EXPECT_EQ(body->materials[1], Resources::Load<Material>("vehicles/materials/BrakeLight"));
}

// One continuous run: each phase starts from the speed and heading the previous one left, so
// changing a duration shifts all the later checks.
TEST_P(VehiclePrefabTest, SettlesOnItsWheelsDrivesTurnsAndStops) {
    Ground();
    GameObject* prefab = Resources::LoadPrefab(Path(GetParam()));
    ASSERT_NE(prefab, nullptr);
    CarController* car =
        VehicleSceneManager::SpawnPlayer(prefab, {0, 0.05f, -300}, Quaternion::identity());
    ASSERT_NE(car, nullptr);
    // Hands the inputs to the test; the values written to throttleInput, steerInput and brakeInput
    // below then come from here alone.
    car->externalController = true;
    int touches = 0;
    // Added before the first frame, so a body that touches down while the car is still settling is
    // counted too.
    VehicleSceneManager::OnPlayerCollision.AddListener(
        [&](CarController*, const Collision&) { ++touches; });
    Seconds(1.5f);
    for (const Wheel* w : car->wheels()) EXPECT_TRUE(w->isGrounded()) << w->gameObject()->name;
    EXPECT_EQ(touches, 0) << "the body clears the ground";
    EXPECT_LT(car->speed, 0.2f);
    car->throttleInput = 1.0f;
    Seconds(5);
    EXPECT_GT(car->speed, 35.0f) << "pulls away like its class: even the van does 0-50 in about 6 s";
    car->steerInput = 0.5f;
    car->throttleInput = 0.4f;
    Seconds(2);
    // The car starts at heading 0 and a right turn raises the yaw. DeltaAngle gives a signed
    // value, so a turn to the left, say 350, reads as -10 and fails.
    EXPECT_GT(Mathf::DeltaAngle(0.0f, car->transform()->eulerAngles().y), 15.0f);
    // Roll is read the same way: 356 degrees counts as -4 and passes, while a car tipping over
    // does not.
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, car->transform()->eulerAngles().z), 0.0f, 6.0f);
    car->steerInput = 0.0f;
    car->throttleInput = 0.0f;
    car->brakeInput = 1.0f;
    // With automatic reverse the held brake would drive the car backwards after it stops, and the
    // speed check would not see it standing.
    VehicleSettings::autoReverse = false;
    Seconds(5);
    EXPECT_LT(car->speed, 0.2f);
    EXPECT_EQ(touches, 0);
}

// Range leaves out its end value, so this gives Vehicle0 to Vehicle9.
INSTANTIATE_TEST_SUITE_P(AllTen, VehiclePrefabTest, ::testing::Range(0, 10));

TEST_F(VehicleFixture, VehiclesGrowFromASmallHatchbackToALongVan) {
    // The plain fixture installs only the vehicle kit, so tests that use it directly add the
    // render types themselves before loading a prefab.
    InstallRender();
    std::vector<float> lengths;
    for (int i = 0; i < 10; ++i) {
        GameObject* prefab = Resources::LoadPrefab("vehicles/Vehicle" + std::to_string(i));
        ASSERT_NE(prefab, nullptr);
        lengths.push_back(LengthOf(prefab));
    }
    EXPECT_NEAR(lengths.front(), 3.6f, 0.15f);
    EXPECT_NEAR(lengths.back(), 6.0f, 0.2f);
    // Only the ends are fixed: nothing may be longer than the last vehicle or shorter than the
    // first. The order in between is free.
    EXPECT_EQ(*std::max_element(lengths.begin(), lengths.end()), lengths.back());
    EXPECT_EQ(*std::min_element(lengths.begin(), lengths.end()), lengths.front());
}

TEST_F(VehicleFixture, ACarWhoseControllerIsOffFromTheStartStillStandsOnItsWheels) {
    // As the garage does with the models of locked vehicles.
    InstallRender();
    Ground();
    CarController* car = VehicleSceneManager::SpawnPlayer(
        Resources::LoadPrefab("vehicles/Vehicle0"), {0, 0.05f, 0}, Quaternion::identity());
    ASSERT_NE(car, nullptr);
    // No frame has run since the spawn, so the controller is off before its first update. The
    // wheels have to carry the car without it.
    car->SetEnabled(false);
    Seconds(2);
    // The root's origin belongs at ground level, so a height near 0 means the suspension holds the
    // body up.
    EXPECT_NEAR(car->transform()->position().y, 0.0f, 0.06f) << "on its springs, not on its belly";
    EXPECT_LT(car->speed, 0.2f);
}

// Switches the lamps through the car's inputs and reads the result twice: from the lamp's own
// state and from the emission colour of its material.
TEST_F(VehicleFixture, LampsGlowWhenTheCarCallsForThem) {
    InstallRender();
    Ground();
    CarController* car = VehicleSceneManager::SpawnPlayer(
        Resources::LoadPrefab("vehicles/Vehicle2"), {0, 0.05f, 0}, Quaternion::identity());
    ASSERT_NE(car, nullptr);
    car->externalController = true;
    auto lamp = [&](const char* name) {
        return car->transform()->Find(name)->gameObject()->GetComponent<VehicleLight>();
    };
    // Reads the material the renderer holds at that moment, so each call sees the current colour.
    auto glow = [&](const char* name) {
        return lamp(name)->GetComponent<MeshRenderer>()->sharedMaterial()->GetColor(
            "_EmissionColor");
    };
    Seconds(1);
    EXPECT_FALSE(lamp("BrakeLight_L")->isOn());
    EXPECT_EQ(glow("BrakeLight_L"), Color(0, 0, 0, 1));
    car->brakeInput = 1.0f;
    // Keeps the held brake a brake at standstill, so it does not select reverse and light the
    // wrong lamp.
    VehicleSettings::autoReverse = false;
    Frames(3);
    EXPECT_TRUE(lamp("BrakeLight_R")->isOn());
    EXPECT_EQ(glow("BrakeLight_R"), lamp("BrakeLight_R")->onColor);
    // The lit colour must go into a copy that belongs to the lamp. Written into the asset, it
    // would light every other object using that material.
    EXPECT_EQ(
        Resources::Load<Material>("vehicles/materials/BrakeLight")->GetColor("_EmissionColor"),
        Color(0, 0, 0, 1))
        << "the shared asset is left alone";
    car->brakeInput = 0.0f;
    car->lowBeamHeadLightsOn = true;
    Frames(3);
    EXPECT_FALSE(lamp("BrakeLight_R")->isOn());
    EXPECT_TRUE(lamp("HeadLight_L")->isOn());
    EXPECT_TRUE(lamp("HeadLight_L")->GetComponent<Light>()->enabled());
    // The car has stayed out of reverse throughout, so this lamp must be dark although its
    // neighbours were switched.
    EXPECT_FALSE(lamp("ReverseLight")->isOn());
}

}  // namespace
}  // namespace vehicletest
