#include "menu/CarRotate.h"

#include <memory>

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/render/MeshFilter.h"

using platform::Vector3;

void CarRotate::Start() {
    if (root) position = root->position();
}

void CarRotate::Update() {
    if (currentCar < 0 || currentCar >= static_cast<int>(cars.size())) return;
    platform::GameObject* car = cars[static_cast<size_t>(currentCar)].get();
    if (!car) return;
    car->transform()->Rotate(Vector3::up(), rotateSpeed * platform::Time::deltaTime);
    if (!root) return;
    // The cars ride on root, so a car's place in the row is its local z; read
    // in world space the target would move with the row and never be reached.
    const Vector3 target(position.x, position.y,
                         position.z + car->transform()->localPosition().z - 50.0f);
    root->SetPosition(Vector3::Lerp(root->position(), target,
                                    platform::Mathf::Clamp01(10.0f * platform::Time::deltaTime)));
}

void CarRotate::Right() {
    --currentCar;
    if (currentCar < 0) currentCar = static_cast<int>(cars.size()) - 1;
    ActiveCurrentCar(currentCar);
}

void CarRotate::Left() {
    ++currentCar;
    if (currentCar >= static_cast<int>(cars.size())) currentCar = 0;
    ActiveCurrentCar(currentCar);
}

void CarRotate::ActiveCurrentCar(int /*current*/) {
    for (int i = 0; i < static_cast<int>(cars.size()); ++i) {
        platform::GameObject* car = cars[static_cast<size_t>(i)].get();
        if (!car) continue;
        if (i != currentCar) {
            car->transform()->SetEulerAngles(Vector3(0.0f, 270.0f, 0.0f));
            continue;
        }
        if (CarNameUI) CarNameUI->text = "Vehcile " + std::to_string(i + 1);
        // Each child draws its own copy of its mesh from now on.
        platform::Transform* t = car->transform();
        for (int c = 0; c < t->childCount(); ++c)
            if (auto* filter = t->GetChild(c)->gameObject()->GetComponent<platform::MeshFilter>())
                if (filter->mesh) filter->mesh = std::make_shared<platform::Mesh>(*filter->mesh);
    }
}

void CarRotate::Reflect(platform::ComponentBuilder<CarRotate>& r) {
    r.FIELD(rotateSpeed);
    r.FIELD(CarNameUI);
    r.FIELD(root);
    r.FIELD(cars);
    r.FIELD(currentCar);
    r.FIELD(position);
    r.METHOD(Right);
    r.METHOD(Left);
    r.METHOD(ActiveCurrentCar);
}
