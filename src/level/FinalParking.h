// A parking spot: a trigger volume around the bay that measures the vehicle
// standing in it (fill bar towards MidPoint, corner sensors, speed, time)
// and, once it is parked, clears the level or hands over to the next stage.
#pragma once

#include <string>
#include <vector>

#include "level/GameControllerNEW.h"
#include "level/ParkingDirectionChecker.h"
#include "menu/VehicleModificationsMenu.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/vehiclekit/CarController.h"

class FinalParking : public platform::Behaviour {
public:
    CARPARK_REFLECT(FinalParking);
    std::string tagToDetect = "Player";
    platform::Vector3 MidPoint;
    float minimumDistance = 0.0f;
    float fill_value = 1.0f;
    float distanceIs = 0.0f;
    platform::Ref<platform::GameObject> ParkingImage;
    platform::Ref<platform::Image> parkingSign;
    platform::Ref<ParkingDirectionChecker> _directionChecker;
    bool reverseParking = false;
    platform::Ref<platform::GameObject> ParkInReverse;
    bool isCallLevelClear = true;
    bool isObjectsToEnable = false;
    std::vector<platform::Ref<platform::GameObject>> objectsToEnable;
    platform::Ref<platform::GameObject> thisObjective;
    platform::Ref<platform::GameObject> nextObjective;
    platform::Ref<platform::GameObject> prevCheckpointSystem;
    platform::Ref<platform::GameObject> nextCheckpointSystem;
    platform::Ref<platform::GameObject> nextParkingText;

    bool startTimer = false;
    float timer = 0.0f;
    float t = 0.0f;
    float maxDistance = 0.0f;
    bool tagDetected = false;
    platform::Ref<platform::Transform> player;
    platform::Ref<platform::CarController> controller;
    platform::Ref<VehicleModificationsMenu> _vehicleMenu;
    platform::Ref<GameControllerNEW> gameManager;

    // Shared by all spots of the scene; reset by the start of each spot.
    static inline int colliderCount = 0;
    static inline bool reached = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider* other) override;
    void OnTriggerExit(platform::Collider* other) override;

    void findPlayer();
    void parkingBarFill();
    bool SecondaryParkingCheck();
    void SecondaryPromptMsgCheck();
    void HideNextParkingText();

private:
    void StartMeasuring(platform::Collider* body);
    void Parked();
    void SetSignShown(bool on);
    platform::Vector3 VehicleCentre() const;
    // The body that started the measuring, for a vehicle without a controller.
    platform::Ref<platform::Rigidbody> body_;
};
