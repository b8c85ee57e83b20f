/*
 * Hands the component types of this directory to the platform's type registration in a single
 * call.
 */
#include "dressing/Register.h"

#include "dressing/BattiyanJalayeRakhdi.h"
#include "dressing/CarTransporterController.h"
#include "dressing/CarTransporterPickup.h"
#include "dressing/DeckRamps.h"
#include "dressing/LerPColor.h"
#include "dressing/OnDisableEvent.h"
#include "dressing/OnEnableEvent.h"
#include "dressing/Offthis.h"
#include "dressing/Offthis1.h"
#include "dressing/redONOFF.h"
#include "dressing/rotate.h"
#include "platform/core/Reflection.h"

void RegisterDressingTypes() {
    // A new component joins by having its header included above and its type added to this list.
    platform::RegisterTypes<CarTransporterController, CarTransporterPickup, DeckRamps, redONOFF, BattiyanJalayeRakhdi,
                            LerPColor, rotate, OnEnableEvent, OnDisableEvent, Offthis, Offthis1>();
}
