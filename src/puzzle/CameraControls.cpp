/*
 * Moves the camera against a one-finger drag and stops it where its view would pass the edge of
 * the map. Start works out the limits from the map's size and the camera's view, and Update then
 * clamps to them on each move. The limits are computed once, so a later change of the screen's
 * shape or the camera's size does not reach them.
 */
#include "puzzle/CameraControls.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Input.h"

namespace Velkor_slidebox {

using namespace platform;

void CameraControls::Start() {
    Transform* t = transform();
    if (!(defaultPosition == Vector2::zero())) {
        const Vector3 p = t->position();
        t->SetPosition(Vector3(defaultPosition.x, defaultPosition.y, p.z));
    }
    // The size is taken before bounds is replaced below; the limits join this earlier size with
    // the new centre, midway between the corners sizeX and sizeY.
    const Vector3 map = bounds.size();
    Bounds box;
    box.center = Vector3((sizeX.x + sizeY.x) * 0.5f, (sizeX.y + sizeY.y) * 0.5f, 0.0f);
    box.extents = Vector3((sizeY.x - sizeX.x) * 0.5f, (sizeY.y - sizeX.y) * 0.5f, 0.0f);
    bounds = box;
    const Vector3 c = bounds.center;
    auto* cam = GetComponent<Camera>();
    // orthographicSize is half the view's height; times width over height it gives half the width,
    // so 5 on a 1600 by 800 screen gives 10.
    const float halfH = cam ? cam->orthographicSize : 0.0f;
    const float screenH = static_cast<float>(Screen::height);
    const float halfW = screenH > 0.0f ? halfH * static_cast<float>(Screen::width) / screenH : 0.0f;
    // The centre must stay half a view inside the edge: a map 40 wide centred on 0 with halfW 10
    // gives -10 to 10.
    minX_ = c.x - map.x * 0.5f + halfW;
    maxX_ = c.x + map.x * 0.5f - halfW;
    minY_ = c.y - map.y * 0.5f + halfH;
    maxY_ = c.y + map.y * 0.5f - halfH;
}

void CameraControls::Update() {
    if (Input::touchCount() != 1) return;
    const Touch touch = Input::GetTouch(0);
    if (touch.phase != TouchPhase::Moved) return;
    const float step = dragSpeed * Time::deltaTime;
    Vector3 p = transform()->position();
    // Subtracting moves the camera against the finger, so the map seems to follow it.
    if (dragAxes != 2) p.x -= touch.deltaPosition.x * step;
    if (dragAxes != 1) p.y -= touch.deltaPosition.y * step;
    p.x = Mathf::Clamp(p.x, minX_, maxX_);
    p.y = Mathf::Clamp(p.y, minY_, maxY_);
    transform()->SetPosition(p);
}

void CameraControls::Reflect(platform::ComponentBuilder<CameraControls>& r) {
    r.FIELD(dragSpeed);
    r.FIELD(sizeX);
    r.FIELD(sizeY);
    r.FIELD(dragAxes);
    r.FIELD(bounds);
    r.FIELD(defaultPosition);
}

}  // namespace Velkor_slidebox
