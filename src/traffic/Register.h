// Registration of the traffic and AI vehicle types.
#pragma once

void RegisterTrafficTypes();
