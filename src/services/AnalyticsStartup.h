// Start-up check of the analytics SDK: it asks the SDK to check and fix its
// dependencies and logs when the platform cannot be used. Nothing else waits
// for the result.
#pragma once

#include "platform/core/Component.h"

class AnalyticsStartup : public platform::MonoBehaviour {
public:
    CARPARK_REFLECT(AnalyticsStartup);
    void Start() override;
};
