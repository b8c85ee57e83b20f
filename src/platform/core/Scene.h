// A loaded scene: its name, build index and root objects.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

class GameObject;

class Scene {
public:
    std::string name;
    std::string path;
    int buildIndex = -1;
    int handle = 0;
    bool isLoaded = true;

    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class GameObject;
    friend class Transform;
    friend class Engine;
    friend class SceneManager;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace platform
