#include "menu/Register.h"

void RegisterBootTypes() {}
