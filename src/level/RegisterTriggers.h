#pragma once

// The level's trigger components: other ways to clear, warnings and hints,
// gates and barriers, tutorials.
void RegisterTriggerTypes();
