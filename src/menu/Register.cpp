#include "menu/Register.h"

void RegisterMenuTypes() {}
