// One level of the one-touch mode, a child of the level container. Its own
// children are, in order, the start point, the destination point and the
// group of the level's obstacles.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

class OTD_Level : public platform::Behaviour {
public:
    CARPARK_REFLECT(OTD_Level);
    platform::Ref<platform::Transform> instantiationPoint;
    platform::Ref<platform::Transform> destinationPoint;
    // Shown only while this level is open.
    platform::Ref<platform::GameObject> levelElements;
    std::vector<platform::Ref<platform::GameObject>> toClose;
    std::vector<platform::Ref<platform::GameObject>> toOpen;
    platform::Event<> toDoOnStartLevel;
    platform::Event<> OnLevelCompleteEvent;
    bool currentLevel = false;
    int hitsAllowed = 3;

    // Makes this the open level.
    void Open();
    // Closes it (the container closes every level before opening one).
    void Close();
    void Completed();
    // The editing aid: children 0, 1 and 2 as start, destination and
    // obstacles, and three allowed hits.
    void Reset();
};
