/*
 * Finds and changes labels, buttons and panels for the puzzle's screens. A missing object or
 * component makes a call do nothing or return null or 0, so screens can use them on scenes that
 * lack a part.
 */
#include "puzzle/ScreenParts.h"

#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Velkor_slidebox {

using namespace platform;

void SetLabel(GameObject* go, const std::string& text) {
    if (!go) return;
    Text* t = go->GetComponent<Text>();
    // A Text on the object itself wins; the child is tried only without one, which suits a button
    // whose caption is a child.
    if (!t)
        if (GameObject* c = Child(go, "Text")) t = c->GetComponent<Text>();
    if (t) t->text = text;
}

void SetLabel(std::string_view name, const std::string& text) {
    SetLabel(GameObject::Find(name), text);
}

void SetPressable(std::string_view name, bool pressable) {
    if (GameObject* go = GameObject::Find(name))
        if (auto* b = go->GetComponent<Button>()) b->interactable = pressable;
}

GameObject* Child(GameObject* from, std::string_view path) {
    if (!from) return nullptr;
    Transform* t = from->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

float ParentWidth(GameObject* panel) {
    if (!panel || !panel->transform()->parent()) return 0.0f;
    auto* rt = dynamic_cast<RectTransform*>(panel->transform()->parent());
    // The width is 0 as well when the parent is not a RectTransform, so callers get no slide
    // distance from it.
    return rt ? rt->rect().width : 0.0f;
}

void PlaceX(GameObject* panel, float x) {
    if (!panel) return;
    const Vector3 p = panel->transform()->localPosition();
    panel->transform()->SetLocalPosition(Vector3(x, p.y, 0.0f));
}

}  // namespace Velkor_slidebox
