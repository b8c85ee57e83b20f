// Small helpers the puzzle's screens share: labels and buttons found by name,
// and the horizontal slide of a panel inside its parent rectangle.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace Velkor_slidebox {

// The text of the label on `go` (or on its child "Text"), when it has one.
void SetLabel(platform::GameObject* go, const std::string& text);
// The label of the active object called `name`.
void SetLabel(std::string_view name, const std::string& text);
// The button on the active object called `name` made pressable or not.
void SetPressable(std::string_view name, bool pressable);
// A child of `from` by path, active or not.
platform::GameObject* Child(platform::GameObject* from, std::string_view path);
// Width of the rectangle of the panel's parent (0 without one).
float ParentWidth(platform::GameObject* panel);
// The panel's local position with x replaced (and z = 0).
void PlaceX(platform::GameObject* panel, float x);

}  // namespace Velkor_slidebox
