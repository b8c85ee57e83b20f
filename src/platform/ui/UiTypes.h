// Registration of the UI types with the type registry (names = class names),
// so that scene files can build and bind UI. Friend of the types whose
// reflected fields sit behind setters.
#pragma once

namespace platform {

struct UiTypes {
    static void Register();
    static void RegisterEnums();
    static void RegisterControls();
};

}  // namespace platform
