/*
 * Registers the ten traffic component classes with the engine in a single call. The template names
 * each class, so a new component needs both its header included here and a place in the list.
 */
#include "traffic/Register.h"

#include "platform/core/Reflection.h"
#include "traffic/AIMoveDelayed.h"
#include "traffic/AI_Collider.h"
#include "traffic/ControllerTraffic.h"
#include "traffic/NavigationScript.h"
#include "traffic/Traffic.h"
#include "traffic/TrafficAI.h"
#include "traffic/TrafficLight.h"
#include "traffic/TrafficOFF.h"
#include "traffic/trafficCarWheelRotation.h"
#include "traffic/trafficStopper.h"

void RegisterTrafficTypes() {
    platform::RegisterTypes<TrafficAI, Traffic, NavigationScript, TrafficOFF, trafficStopper,
                            AI_Collider, AIMoveDelayed, TrafficLight, ControllerTraffic,
                            trafficCarWheelRotation>();
}
