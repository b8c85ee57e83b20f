// Sits on every vehicle model, in the garage and as the player's car in a
// level: applies rims, camber and paint to its own model and controller,
// stores the applied item per vehicle, and puts the stored items back when
// the model starts. It also drives the brake-light material and leaves the
// parking blueprint where the car stands.
//
// The restore is also what hands a level its car with the engine off: the
// camber is applied 0.5 s after start and then the engine-running flag is
// cleared, so the player starts the engine (and with it the countdown).
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/vehiclekit/CarController.h"

class VehicleModificationsMenu : public platform::Behaviour {
public:
    CARPARK_REFLECT(VehicleModificationsMenu);

    // One wheel: the parent of its rim models and the six rim models.
    struct rimClass {
        CARPARK_REFLECT_RECORD(rimClass, "VehicleModificationsMenu.rimClass");
        platform::Ref<platform::GameObject> rimParents;
        std::vector<platform::Ref<platform::GameObject>> Rims;
    };

    static constexpr int kRimCount = 6;
    // Degrees of camber per camber item.
    static constexpr float kCamberStep = 4.5f;
    static constexpr float kBrakeLightOn = 4.0f;

    // ---- settings --------------------------------------------------------------
    int vehicleNumber = 0;
    platform::Ref<platform::Renderer> _Renderer;
    int indexofMaterialBody = 0;
    int indexofBrakeMaterial = 1;
    std::vector<std::shared_ptr<platform::Material>> allPaintsMats;
    std::vector<platform::Color> allPaints;
    std::vector<rimClass> rimC;
    std::vector<int> rimSprites;
    platform::Ref<platform::GameObject> CarBluePrint;
    bool isModificationConstraints = false;
    // Carried by the models; nothing reads them.
    std::vector<platform::Ref<platform::GameObject>> allRims;
    bool isSelectedVehicle = false;
    int mainMenuNumber = 0;

    // ---- run-time state --------------------------------------------------------
    std::vector<std::shared_ptr<platform::Material>> bodyMats;
    int savedRimsNumber = 0;
    int savedCamberNumber = 0;
    int savedPaintNumber = 0;
    platform::Ref<platform::CarController> playerVehicle;
    // The blueprint copy left by the last LeaveBluePrint (none before it).
    platform::Ref<platform::GameObject> lastBluePrint;

    void Start() override;

    void ApplyRims(int index);
    void ApplyCamber(int index);
    void ApplyPaint(int index);
    void LoadRims();
    void LoadPaints();
    void LoadCambers();
    void SaveRims();
    void SavePaints();
    void SaveCambers();
    void TurnOffPermanentGas();
    void BrakesON();
    void BrakesOFF();
    void LeaveBluePrint();

private:
    void SetBrakeIntensity(float value);
};
