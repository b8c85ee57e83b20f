// Registration of the one-touch components and of the reset of their
// statics; safe to call again.
#pragma once

void RegisterOneTouchTypes();
