// The keyboard in a driving level, the same for both runners (SDL's keys on
// the desktop, the script's `key` action everywhere): every key reaches the
// engine's input, and the driving keys also work the level's on-screen
// controls as a finger on them would. Arrows or WASD press and release the
// Gas, Brake, Left and Right MobileInput objects, Space the Handbrake; E
// clicks the engine button. C needs nothing here: the vehicle camera reads
// that key itself.
#pragma once

#include <set>

#include "platform/ui/Input.h"

namespace carpark {

class DrivingKeys {
public:
    // A key went down or up; a second down of a held key only reaches the input.
    void Set(platform::KeyCode key, bool down);
    // Before each engine frame: keeps controls pressed while their keys are
    // held (a control enabled later gets pressed too).
    void BeginFrame();
    // Lets go of every held key and its control.
    void ReleaseAll();

private:
    void Drive(platform::KeyCode key, bool down);

    std::set<platform::KeyCode> held_;
};

}  // namespace carpark
