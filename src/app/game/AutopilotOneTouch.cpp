/*
 * Finds a way over the ground and drives along it with two simulated touches. Step waits until the
 * level is in play and its car is built, gathers the solid colliders as boxes, has Plan turn them
 * into points and hands the car to Drive. Drive moves nearest_ along path_, turns the wheel
 * towards a point further ahead and presses or lifts the holding finger by speed. An empty path_
 * means there is no plan yet, so the next step tries again. The first step that sees a result
 * lifts both fingers.
 */
#include "app/game/AutopilotOneTouch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "app/game/GroundPlane.h"
#include "onetouch/OTD_GameController.h"
#include "onetouch/OTD_Level.h"
#include "onetouch/OTD_SteeringWheel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/SteeringWheel.h"

using namespace platform;

namespace carpark {
namespace {

// A finger of its own holds the touch area (the wheel's is the other).
constexpr int kHoldFinger = 8;
// The grid of the planner, metres a cell, and the clearance it keeps beyond
// the car's half width: at least `kMargin`, and it pays to keep `kComfort`.
constexpr float kCell = 0.25f;
// For a half width of 1.0 m, cells nearer than 1.45 m to a box are barred and cells from 3.0 m on
// cost nothing extra.
constexpr float kMargin = 0.45f;
// Must stay above kMargin, because Plan divides by the difference of the two.
constexpr float kComfort = 2.0f;
// Half the width of the largest vehicle, for a car whose body is not known.
constexpr float kHalfWidth = 1.01f;

}  // namespace

// An A* search over a grid: the boxes are marked, their distance is spread to every cell, and the
// way found is thinned and smoothed. Height is ignored, so a box bars the ground whatever its
// height. A way that is found has at least two points, hence an empty result can stand for
// failure.
std::vector<Vector3> AutopilotOneTouch::Plan(Vector3 from, Vector3 to, const std::vector<Bounds>& obstacles,
                                             float halfWidth) {
    float x0 = std::min(from.x, to.x), x1 = std::max(from.x, to.x);
    float z0 = std::min(from.z, to.z), z1 = std::max(from.z, to.z);
    for (const Bounds& b : obstacles) {
        x0 = std::min(x0, b.min().x), x1 = std::max(x1, b.max().x);
        z0 = std::min(z0, b.min().z), z1 = std::max(z1, b.max().z);
    }
    // The free border lets the way pass outside boxes that lie at the edge of the area.
    x0 -= 2.0f, z0 -= 2.0f, x1 += 2.0f, z1 += 2.0f;
    const int nx = static_cast<int>(std::ceil((x1 - x0) / kCell)) + 1;
    const int nz = static_cast<int>(std::ceil((z1 - z0) / kCell)) + 1;
    // Four million cells cover 500 m by 500 m; a larger area yields no way rather than taking the
    // memory.
    if (nx <= 0 || nz <= 0 || static_cast<long>(nx) * nz > 4'000'000) return {};
    const size_t n = static_cast<size_t>(nx) * static_cast<size_t>(nz);
    auto at = [nx](int x, int z) { return static_cast<size_t>(z) * static_cast<size_t>(nx) + static_cast<size_t>(x); };
    auto centre = [&](int x, int z) { return Vector3(x0 + x * kCell, 0.0f, z0 + z * kCell); };

    // Distance of every cell to the nearest obstacle (a chamfer transform).
    constexpr float kFar = std::numeric_limits<float>::max() / 4;
    // A quarter of the largest float leaves room to add step lengths without overflow.
    std::vector<float> dist(n, kFar);
    for (const Bounds& b : obstacles) {
        const int bx0 = std::max(0, static_cast<int>(std::floor((b.min().x - x0) / kCell)));
        const int bx1 = std::min(nx - 1, static_cast<int>(std::ceil((b.max().x - x0) / kCell)));
        const int bz0 = std::max(0, static_cast<int>(std::floor((b.min().z - z0) / kCell)));
        const int bz1 = std::min(nz - 1, static_cast<int>(std::ceil((b.max().z - z0) / kCell)));
        for (int z = bz0; z <= bz1; ++z)
            for (int x = bx0; x <= bx1; ++x) {
                const Vector3 c = centre(x, z);
                // Half a cell of slack on each side makes even a wall thinner than 0.25 m cover a
                // cell centre.
                if (c.x >= b.min().x - kCell / 2 && c.x <= b.max().x + kCell / 2 && c.z >= b.min().z - kCell / 2 &&
                    c.z <= b.max().z + kCell / 2)
                    dist[at(x, z)] = 0.0f;
            }
    }
    const float d1 = kCell, d2 = kCell * 1.41421356f;
    // This sweep carries distances towards higher x and z, the next one carries them back; a cell
    // needs both to know the boxes on all sides. Two cells across and one up gives 0.25 + 0.354 =
    // 0.604 m, slightly more than the true 0.559 m.
    for (int z = 0; z < nz; ++z)
        for (int x = 0; x < nx; ++x) {
            float& d = dist[at(x, z)];
            if (x > 0) d = std::min(d, dist[at(x - 1, z)] + d1);
            if (z > 0) {
                d = std::min(d, dist[at(x, z - 1)] + d1);
                if (x > 0) d = std::min(d, dist[at(x - 1, z - 1)] + d2);
                if (x + 1 < nx) d = std::min(d, dist[at(x + 1, z - 1)] + d2);
            }
        }
    for (int z = nz - 1; z >= 0; --z)
        for (int x = nx - 1; x >= 0; --x) {
            float& d = dist[at(x, z)];
            if (x + 1 < nx) d = std::min(d, dist[at(x + 1, z)] + d1);
            if (z + 1 < nz) {
                d = std::min(d, dist[at(x, z + 1)] + d1);
                if (x + 1 < nx) d = std::min(d, dist[at(x + 1, z + 1)] + d2);
                if (x > 0) d = std::min(d, dist[at(x - 1, z + 1)] + d2);
            }
        }

    // The cheapest way: a step costs its length, more the closer it passes.
    const float clear = halfWidth + kMargin, comfort = halfWidth + kComfort;
    auto cell = [&](Vector3 p, int& x, int& z) {
        // Rounds to the nearest centre; a point outside the grid is read at its edge.
        x = std::clamp(static_cast<int>(std::lround((p.x - x0) / kCell)), 0, nx - 1);
        z = std::clamp(static_cast<int>(std::lround((p.z - z0) / kCell)), 0, nz - 1);
    };
    int sx, sz, gx, gz;
    cell(from, sx, sz);
    cell(to, gx, gz);
    std::vector<float> cost(n, kFar);
    std::vector<int> came(n, -1);
    using Item = std::pair<float, int>;
    // std::greater puts the smallest estimate on top, where the default order would give the
    // largest.
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    // The straight line never exceeds the real cost, since a step costs at least its length. The
    // way is therefore the cheapest when the goal is first taken from the queue.
    auto h = [&](int x, int z) { return std::hypot(static_cast<float>(x - gx), static_cast<float>(z - gz)) * kCell; };
    cost[at(sx, sz)] = 0.0f;
    open.push({h(sx, sz), static_cast<int>(at(sx, sz))});
    bool found = false;
    while (!open.empty()) {
        const auto [f, i] = open.top();
        open.pop();
        const int x = i % nx, z = i / nx;
        if (x == gx && z == gz) {
            found = true;
            break;
        }
        // Cells are queued again when a cheaper way to them turns up, and the older entry stays
        // behind. Its cost, recovered by taking h off again, is then above the stored one; the
        // small tolerance absorbs rounding.
        if (f - h(x, z) > cost[static_cast<size_t>(i)] + 1e-4f) continue;
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                if (!dx && !dz) continue;
                const int x2 = x + dx, z2 = z + dz;
                if (x2 < 0 || z2 < 0 || x2 >= nx || z2 >= nz) continue;
                const size_t j = at(x2, z2);
                const float d = dist[j];
                // The goal cell is exempt, as a parking place may lie close to a box.
                if (d < clear && !(x2 == gx && z2 == gz)) continue;
                // Rises from 0 at the comfort distance to 1 at the least clearance. Halfway
                // between them a step costs 1 + 20 * 0.25 = 6 times its length, at the limit 21
                // times.
                const float near = std::max(0.0f, comfort - d) / (comfort - clear);
                const float step = (dx && dz ? d2 : d1) * (1.0f + 20.0f * near * near);
                const float c = cost[static_cast<size_t>(i)] + step;
                if (c < cost[j]) {
                    cost[j] = c;
                    came[j] = i;
                    open.push({c + h(x2, z2), static_cast<int>(j)});
                }
            }
    }
    if (!found) return {};
    std::vector<Vector3> cells;
    // The start keeps -1, since nothing undercuts its cost of zero, and that ends the walk back.
    for (int i = static_cast<int>(at(gx, gz)); i >= 0; i = came[static_cast<size_t>(i)])
        cells.push_back(centre(i % nx, i / nx));
    std::reverse(cells.begin(), cells.end());
    // A point every metre or so, the last one on the destination.
    std::vector<Vector3> path;
    // Four cells are 1 m along an axis and about 1.41 m on a diagonal.
    for (size_t i = 0; i < cells.size(); i += 4) path.push_back(cells[i]);
    path.push_back(Flat(to));
    // Smoothed out of the grid's steps, every point kept as clear as before.
    auto distAt = [&](Vector3 p) {
        int x, z;
        cell(p, x, z);
        return dist[at(x, z)];
    };
    // Each inner point moves towards the middle of its neighbours while both ends stay fixed. A
    // move counts only if the new spot is at least as clear as the old one, or reaches the comfort
    // distance.
    for (int pass = 0; pass < 30; ++pass)
        for (size_t i = 1; i + 1 < path.size(); ++i) {
            const Vector3 q = path[i] * 0.5f + (path[i - 1] + path[i + 1]) * 0.25f;
            if (distAt(q) >= std::min(comfort, distAt(path[i]))) path[i] = q;
        }
    return path;
}

bool AutopilotOneTouch::Attach() {
    touch_ = GameObject::FindObjectOfType<OTD_SteeringWheel>(true);
    wheel_ = GameObject::FindObjectOfType<SteeringWheel>(true);
    if (!touch_ || !wheel_) {
        problem_ = "the one-touch level has no touch area or steering wheel";
        return false;
    }
    return true;
}

// Sends a touch only when the state changes, so each press is matched by one release; holding_
// remembers which came last.
void AutopilotOneTouch::SetHold(bool down) {
    if (down == holding_ || !touch_) return;
    auto* rt = ComponentCast<RectTransform>(touch_->transform());
    const Rect r = rt ? RectTransformUtility::GetScreenRect(rt) : Rect();
    // The right half of the screen, clear of the wheel and the buttons.
    const Vector2 p(r.x + r.width * 0.8f, r.y + r.height * 0.45f);
    Input::SimulateTouch(kHoldFinger, down ? TouchPhase::Began : TouchPhase::Ended, p);
    holding_ = down;
}

void AutopilotOneTouch::ReleaseAll() {
    SetHold(false);
    wheelFinger_.LetGo(wheel_.get());
}

// Returns true while it waits and also when planning fails, with the reason in problem_; false
// means only that no game controller was found.
bool AutopilotOneTouch::Step() {
    if (!level_) level_ = GameObject::FindObjectOfType<OTD_GameController>();
    OTD_GameController* gc = level_.get();
    if (!gc) return false;
    if (gc->result() != OTD_GameController::Result::None) {
        if (!finished_) ReleaseAll();
        finished_ = true;
        return true;
    }
    if (gc->currentState != OTD_GameController::GameState::Gameplay) return true;
    CarController* car = gc->playerVehicle.get();
    if (!car || !car->isBuilt()) return true;
    if (!touch_ && !Attach()) return true;
    // Planned from where the car stands now and then kept, so later movement of the obstacles does
    // not change the way.
    if (path_.empty()) {
        std::vector<Bounds> obstacles;
        if (OTD_Level* open = gc->currentLevel.get(); open && open->levelElements)
            for (Collider* c : open->levelElements->GetComponentsInChildren<Collider>())
                if (!c->isTrigger) obstacles.push_back(c->bounds());
        // An object of this name takes precedence over the level's own destination point.
        const GameObject* marker = GameObject::Find("Destination");
        const Transform* dest = marker ? marker->transform() : nullptr;
        if (!dest && gc->currentLevel) dest = gc->currentLevel->destinationPoint.get();
        if (!dest) {
            problem_ = "the one-touch level has no destination";
            return true;
        }
        // Half the car's width across its nose, from its body's colliders.
        float half = 0.0f;
        const Vector3 right = FlatDirection(car->transform()->right());
        for (Collider* c : car->gameObject()->GetComponentsInChildren<Collider>())
            if (!c->isTrigger) {
                // The box is projected onto the car's right: the offset of its centre plus its
                // half extents. With the car facing along z, a centred body with an x extent of
                // 0.9 gives 0.9 m.
                const Bounds b = c->bounds();
                const Vector3 o = b.center - car->transform()->position();
                half = std::max(half, std::fabs(Vector3::Dot(o, right)) + std::fabs(b.extents.x * right.x) +
                                          std::fabs(b.extents.z * right.z));
            }
        // A half width of 0.3 m or less, such as the 0 left when there are no solid colliders, is
        // replaced by the default.
        path_ = Plan(Flat(car->transform()->position()), Flat(dest->position()), obstacles,
                     half > 0.3f ? half : kHalfWidth);
        nearest_ = 0;
        if (path_.empty()) {
            problem_ = "no way round the obstacles to the destination";
            return true;
        }
    }
    Drive(*car);
    return true;
}

void AutopilotOneTouch::Drive(CarController& car) {
    const Vector3 p = Flat(car.transform()->position());
    const Vector3 f = FlatDirection(car.transform()->forward());
    const Vector3 r{f.z, 0.0f, -f.x};
    const float v = car.forwardSpeed();

    // The nearest point of the way ahead.
    const size_t end = std::min(path_.size(), nearest_ + 30);
    float best = std::numeric_limits<float>::max();
    for (size_t i = nearest_; i < end; ++i) {
        const float d = (path_[i] - p).sqrMagnitude();
        if (d < best) best = d, nearest_ = i;
    }
    // Pure pursuit of a point `look` metres further along the way.
    const float look = std::clamp(1.5f + 0.3f * std::fabs(v), 1.8f, 3.5f);
    // Stays the aim when less than `look` metres of the way remain.
    Vector3 aim = path_.back();
    float walked = 0.0f;
    for (size_t i = nearest_; i + 1 < path_.size(); ++i) {
        const float seg = (path_[i + 1] - path_[i]).magnitude();
        if (walked + seg >= look) {
            // Places the aim inside the segment: with points 1 m apart and a look of 2.7 m, it
            // lies 0.7 m into the third.
            aim = path_[i] + (path_[i + 1] - path_[i]) * ((look - walked) / std::max(seg, 1e-4f));
            break;
        }
        walked += seg;
    }
    const Vector3 d = aim - p;
    // The angle from the nose to the aim, positive to the right.
    const float alpha = std::atan2(Vector3::Dot(d, r), Vector3::Dot(d, f));
    const float wheelBase = car.wheelBase() > 0.0f ? car.wheelBase() : 2.4f;
    // The wheel angle whose arc passes through the aim. With a wheelbase of 2.4 m, alpha 0.2 and
    // look 2.7 m it is about 0.34 rad, or 19.5 degrees; with a steerAngle of 40 the wheel is
    // turned to about 0.49.
    const float delta = std::atan2(2.0f * wheelBase * std::sin(alpha), look);
    wheelFinger_.Turn(wheel_.get(), std::clamp(delta * Mathf::Rad2Deg / std::max(car.steerAngle, 1.0f), -1.0f, 1.0f));

    // Slower before bends: the most the way turns over the next ten metres.
    float turn = 0.0f;
    walked = 0.0f;
    // Later headings are compared with this one and the largest difference counts, so a bend that
    // builds up over many small turns is seen too.
    const Vector3 h0 = nearest_ + 1 < path_.size() ? FlatDirection(path_[nearest_ + 1] - path_[nearest_]) : f;
    for (size_t i = nearest_ + 1; i + 1 < path_.size() && walked < 10.0f; ++i) {
        walked += (path_[i + 1] - path_[i]).magnitude();
        const Vector3 h = FlatDirection(path_[i + 1] - path_[i]);
        turn = std::max(turn, std::acos(std::clamp(Vector3::Dot(h, h0), -1.0f, 1.0f)));
    }
    // With the default speeds a straight way gives 7 m/s, a turn of 0.175 rad 5.5 m/s, and 0.35
    // rad or more 4 m/s.
    const float wanted = bendSpeed + (cruiseSpeed - bendSpeed) * std::clamp(1.0f - turn / 0.35f, 0.0f, 1.0f);
    // Within 0.3 m/s of the wanted speed the finger stays as it is, which keeps it from tapping on
    // every frame.
    if (v < wanted - 0.3f)
        SetHold(true);
    else if (v > wanted + 0.3f)
        SetHold(false);
}

}  // namespace carpark
