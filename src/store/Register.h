// Registration of the store's types with the engine; safe to call again.
#pragma once

void RegisterStoreTypes();
