/*
 * Keeps a car's race progress as one running number and turns its place into an ordinal label. A
 * checkpoint crossing sets startRace, and until then Update does nothing and the label stays
 * hidden. ShowPosition only displays position; nothing here computes it.
 */
#include "race/CarRankingScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

using platform::GameObject;
using platform::Vector3;

void CarRankingScript::Start() {
    if (positionText) positionText->gameObject()->SetActive(false);
    startRace = false;
    if (GameObject* first = GameObject::Find("FirstCheckPoint")) lastCheckPoint = first->transform();
}

void CarRankingScript::Update() {
    if (!startRace) return;
    if (positionText && !positionText->gameObject()->activeSelf()) positionText->gameObject()->SetActive(true);
    // The whole distance from the checkpoint is added on each frame, not the step since the last
    // one: three frames at 10 units add 30.
    if (lastCheckPoint) distanceTravelled += Vector3::Distance(transform()->position(), lastCheckPoint->position());
}

void CarRankingScript::CheckPointTrigger(int checkPointNumber, float Distance, platform::Collider* other) {
    startRace = true;
    if (other) lastCheckPoint = other->transform();
    distanceTravelled = static_cast<float>(checkPointNumber) * Distance;
}

std::string CarRankingScript::Ordinal(int n) {
    const int tens = n % 100;
    const char* suffix = "th";
    // 11 to 13 keep "th" whatever their last digit: 112 leaves 12 and gives "112th", while 22
    // gives "22nd".
    if (tens < 11 || tens > 13) {
        switch (n % 10) {
            case 1: suffix = "st"; break;
            case 2: suffix = "nd"; break;
            case 3: suffix = "rd"; break;
            default: break;
        }
    }
    return std::to_string(n) + suffix;
}

void CarRankingScript::ShowPosition() {
    // shown_ starts at -1, so a position of 0 is still written the first time.
    if (!positionText || shown_ == position) return;
    shown_ = position;
    positionText->SetText(Ordinal(position));
}

void CarRankingScript::Reflect(platform::ComponentBuilder<CarRankingScript>& r) {
    r.FIELD(lastCheckPoint);
    r.FIELD(distanceTravelled);
    r.FIELD(position);
    r.FIELD(positionText);
    r.FIELD(id);
    r.FIELD(startRace);
}
