// Registration of the camera and visibility aids of the level scenes; safe
// to call again.
#pragma once

void RegisterCameraAidTypes();
