/*
 * Start schedules HidePopup once, kShowFor seconds ahead. Nothing here shows the image, so it must
 * already be active.
 */
#include "level/ReverseParkPopup.h"

#include "platform/core/Reflection.h"

void ReverseParkPopup::Start() { Invoke(&ReverseParkPopup::HidePopup, kShowFor); }

void ReverseParkPopup::HidePopup() {
    if (reverseParkImage) reverseParkImage->SetActive(false);
}

void ReverseParkPopup::Reflect(platform::ComponentBuilder<ReverseParkPopup>& r) {
    r.FIELD(reverseParkImage);
    r.METHOD(HidePopup);
}
