// One on-screen driving button (gas, brake, left, right, handbrake). A
// press makes its input rise towards 1 at the button sensitivity of
// VehicleSettings, a release makes it fall back at the button gravity.
// Pointer presses from the event system and Press()/Release() from code
// (scripts, the one-touch control, tests) do the same.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/EventHandlers.h"

namespace platform {

enum class MobileButtonType { Gas, Brake, Left, Right, Handbrake };

class MobileInput : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    CARPARK_REFLECT(MobileInput);
    ~MobileInput() override;

    MobileButtonType buttonType = MobileButtonType::Gas;
    // Put on the button's graphic while it is held.
    Color pressedTint{0.55f, 0.55f, 0.55f, 1.0f};

    // 0..1, eased as described above.
    float input() const { return input_; }
    bool pressing() const { return pressing_; }
    void Press();
    void Release();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float input_ = 0.0f;
    void ShowPressed();

    bool pressing_ = false;
    bool listed_ = false;
};

}  // namespace platform
