/*
 * Gathers driving input from two sources and merges them into one state. On-screen buttons and
 * wheels sit in two shared lists that Add and Remove maintain. Each call to Current polls Keyboard
 * and OnScreen afresh and keeps nothing between calls, so a control counts only while it is
 * listed. The lists hold plain pointers that OnScreen dereferences, so a control has to be removed
 * before it is destroyed.
 */
#include "platform/vehiclekit/VehicleInputs.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/Input.h"
#include "platform/vehiclekit/MobileInput.h"
#include "platform/vehiclekit/SteeringWheel.h"
#include "platform/vehiclekit/VehicleSettings.h"

namespace platform {

// Never destroyed: objects torn down after static destruction began (a process
// that exits without Shutdown) still leave them.
std::vector<MobileInput*>& VehicleInputs::Buttons() {
    static std::vector<MobileInput*>& all = *new std::vector<MobileInput*>;
    return all;
}

std::vector<SteeringWheel*>& VehicleInputs::Wheels() {
    static std::vector<SteeringWheel*>& all = *new std::vector<SteeringWheel*>;
    return all;
}

// Duplicates are not checked on adding, but removal erases every equal entry, so one Remove undoes
// repeated Adds of the same control.
void VehicleInputs::Add(MobileInput* b) {
    Buttons().push_back(b);
}
void VehicleInputs::Remove(MobileInput* b) {
    std::erase(Buttons(), b);
}
void VehicleInputs::Add(SteeringWheel* w) {
    Wheels().push_back(w);
}
void VehicleInputs::Remove(SteeringWheel* w) {
    std::erase(Wheels(), w);
}

VehicleInputState VehicleInputs::OnScreen() {
    VehicleInputState s;
    float left = 0.0f, right = 0.0f;
    // Buttons of the same type combine by the strongest press, not by sum: two gas buttons at 0.4
    // and 0.7 give 0.7.
    for (const MobileInput* b : Buttons()) {
        const float v = b->input();
        switch (b->buttonType) {
            case MobileButtonType::Gas:
                s.gas = std::max(s.gas, v);
                break;
            case MobileButtonType::Brake:
                s.brake = std::max(s.brake, v);
                break;
            case MobileButtonType::Handbrake:
                s.handbrake = std::max(s.handbrake, v);
                break;
            case MobileButtonType::Left:
                left = std::max(left, v);
                break;
            case MobileButtonType::Right:
                right = std::max(right, v);
                break;
        }
    }
    switch (VehicleSettings::mobileController) {
        case MobileController::TouchScreen:
            // Opposite presses cancel: left 1.0 with right 0.25 steers -0.75, and both fully held
            // steer straight.
            s.steer = right - left;
            break;
        case MobileController::SteeringWheel:
            // The wheel a finger holds wins; otherwise the one still turning back.
            for (const SteeringWheel* w : Wheels())
                if (w->held() || std::fabs(w->input()) > std::fabs(s.steer)) s.steer = w->input();
            break;
        case MobileController::Gyro:
            // With a sensitivity of 2.5, a tilt reading of 0.2 steers 0.5, and anything from 0.4
            // up is held at full lock.
            s.steer = Mathf::Clamp(Input::acceleration().x * VehicleSettings::gyroSensitivity,
                                   -1.0f, 1.0f);
            break;
    }
    return s;
}

VehicleInputState VehicleInputs::Keyboard() {
    VehicleInputState s;
    const float v = Input::GetAxis("Vertical");
    // One signed axis feeds both pedals, so the keyboard never presses gas and brake together:
    // -0.6 gives gas 0 and brake 0.6.
    s.gas = std::max(0.0f, v);
    s.brake = std::max(0.0f, -v);
    s.steer = Input::GetAxis("Horizontal");
    s.handbrake = Input::GetKey(KeyCode::Space) ? 1.0f : 0.0f;
    return s;
}

VehicleInputState VehicleInputs::Current() {
    const VehicleInputState k = Keyboard();
    const VehicleInputState t = OnScreen();
    VehicleInputState s;
    s.gas = std::max(k.gas, t.gas);
    s.brake = std::max(k.brake, t.brake);
    s.handbrake = std::max(k.handbrake, t.handbrake);
    // Steering is signed, so a maximum would favour the right. The keyboard replaces the on-screen
    // value once it leaves the dead zone: 0.3 on the keys beats -1 on screen.
    s.steer = std::fabs(k.steer) > 0.001f ? k.steer : t.steer;
    return s;
}

}  // namespace platform
