// The parking spot of the fifth-wheel levels: the car stands in the bay once
// nine or more of the bay's corner sensors hold it for a second after an
// entry facing the spot's way (less than 45 degrees off). No fill bar, no
// speed or rewind test and no chaining; the bay walls turn green when it is
// reached. It also keeps the flags that the pivot control and the raise
// prompt share.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/GameControllerNEW.h"
#include "level/ParkingDirectionChecker.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/ui/Image.h"
#include "platform/vehiclekit/CarController.h"

class FinalParking5thWheelLevels : public platform::Behaviour {
public:
    CARPARK_REFLECT(FinalParking5thWheelLevels);
    // The completion rule: more corner sensors than this hold the car.
    static constexpr int kSensorsNeeded = 8;
    // Entries further off the spot's forward direction are ignored, degrees.
    static constexpr float kEntryAngle = 45.0f;

    platform::Ref<ParkingDirectionChecker> _directionChecker;
    platform::Ref<platform::GameObject> ParkingImage;
    platform::Ref<platform::Image> parkingSign;
    platform::Vector3 MidPoint;
    float minimumDistance = 0.0f;
    float fill_value = 1.0f;
    float distanceIs = 0.0f;
    std::string tagToDetect = "Player";
    std::shared_ptr<platform::Material> Green;
    std::vector<platform::Ref<platform::GameObject>> parkingWalls;
    bool TutorialEnded = false;

    bool startTimer = false;
    float timer = 0.0f;
    float t = 0.0f;
    float maxDistance = 0.0f;
    bool tagDetected = false;
    platform::Ref<platform::Transform> player;
    platform::Ref<platform::CarController> controller;
    platform::Ref<GameControllerNEW> gameManager;

    // Shared with the corner sensors, the pivot control and the raise prompt.
    static inline int colliderCount1 = 0;
    static inline bool reached = false;
    static inline bool TutEnded = false;
    static inline bool isCarPosRestored = false;
    static inline bool isCarPosRestored1 = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider* other) override;
    void OnTriggerExit(platform::Collider* other) override;

    void findPlayer();
    void parkingBarFill() {}
    bool SecondaryParkingCheck();
    void SecondaryPromptMsgCheck();

    static void ResetShared();

private:
    void Parked();
    platform::Vector3 VehicleCentre(platform::Collider* body) const;
};
