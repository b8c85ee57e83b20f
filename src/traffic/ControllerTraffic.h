// A junction on a timer: 1 s after start the back direction opens, then
// every 10 s the next one, in the order back, left, forward, right, back...
// Opening a direction shows the objects of its _Enabled list and hides those
// of its _Disabled list.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class ControllerTraffic : public platform::Behaviour {
public:
    CARPARK_REFLECT(ControllerTraffic);

    using Objects = std::vector<platform::Ref<platform::GameObject>>;
    Objects back_Enabled, back_Disabled;
    Objects right_Enabled, right_Disabled;
    Objects left_Enabled, left_Disabled;
    Objects forward_Enabled, forward_Disabled;

    static constexpr float kFirst = 1.0f;
    static constexpr float kPeriod = 10.0f;

    void OpenBack();
    void OpenLeft();
    void OpenForward();
    void OpenRight();

    void Start() override;

private:
    static void Show(const Objects& on, const Objects& off);
};
