// Declaring a type's registration inside the type. Its fields and methods
// are then registered beside it, in its own source file (see the FIELD and
// METHOD helpers in Reflection.h), and the subsystem lists the type once.
//
//   class Door : public platform::Behaviour {
//   public:
//       CARPARK_REFLECT(Door);
//       float speed = 1.0f;
//       void Open();
//   };
//
// Records (structs that are field values, not components) use
// CARPARK_REFLECT_RECORD with the name scene files know them by.
#pragma once

namespace platform {
template <class T>
class ComponentBuilder;
template <class S>
class RecordBuilder;
}  // namespace platform

// Leaves the class in its public section.
#define CARPARK_REFLECT_AS(T, NAME)                      \
public:                                                  \
    using ReflectSelf = T;                               \
    static constexpr const char* kReflectName = NAME;    \
    static void Reflect(::platform::ComponentBuilder<T>& r)
#define CARPARK_REFLECT(T) CARPARK_REFLECT_AS(T, #T)

#define CARPARK_REFLECT_RECORD(T, NAME)                  \
public:                                                  \
    using ReflectSelf = T;                               \
    static constexpr const char* kReflectName = NAME;    \
    static void Reflect(::platform::RecordBuilder<T>& r)
