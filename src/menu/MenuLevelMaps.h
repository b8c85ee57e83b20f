// The mode and level screens of the menu as the stored progress draws them:
// the lock icons of the modes and of every level screen, and the pages of the
// three paged level maps. Everything here is recomputed from the store
// whenever its screen is entered; only the current pages are kept.
//
// A collaborator of the menu controller: MainMenuNEW derives from it, so its
// fields are the controller's fields in the scene file and its public
// operations the controller's lock handlers. The controller's level screen
// buttons turn the pages through TurnPage.
#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

class MainMenuNEW;

class MenuLevelMaps {
public:
    using Icons = std::vector<platform::Ref<platform::GameObject>>;

    // Current page of mapContainer, mapContainer1 and mapContainer2.
    int counter = 0;
    int counterr = 0;
    int counterrr = 0;
    // One icon per mode on the mode screen.
    Icons modeLocks;
    // The mode icons opened at menu start.
    platform::Ref<platform::GameObject> ObstacleModeLock;
    platform::Ref<platform::GameObject> FifthModeLock;
    platform::Ref<platform::GameObject> OneTouchModeLock;
    platform::Ref<platform::GameObject> PuzzleParkingLock;
    // One icon per level button: the career map, then the parking, obstacle,
    // fifth-wheel and one-touch level screens.
    Icons levelLocks;
    Icons levelLocksNEW;
    Icons levelLocksTW;
    Icons levelLocks5th;
    Icons levelLocksOTM;
    // The pages of the career map and of the parking and obstacle screens.
    Icons mapContainer;
    Icons mapContainer1;
    Icons mapContainer2;

    void CheckModeLocks();
    void CheckLevelLocks();
    void CheckLevelLocksNEW();
    void CheckLevelLocksTW();
    void CheckLevelLocks5thWheel();
    void CheckLevelLocksOTM();
    // The career map's page from the stored selected level.
    void CheckLevelMapPosition();
    void CheckLevelMapNew() {}

    // The maps' fields and handlers, registered as the menu controller's.
    static void Reflect(platform::ComponentBuilder<MainMenuNEW>& r);

protected:
    MenuLevelMaps() = default;
    ~MenuLevelMaps() = default;
    MenuLevelMaps(const MenuLevelMaps&) = delete;
    MenuLevelMaps& operator=(const MenuLevelMaps&) = delete;

    // The mode icons opened by the progress at menu start.
    void StartupModeLocks();

    enum class PagedMap { Career, Parking, Obstacle };
    // Hides the current page of `map` and shows its neighbour `step` away;
    // nothing past the first or the last page.
    void TurnPage(PagedMap map, int step);

private:
    using ReflectSelf = MenuLevelMaps;
};
