/*
 * Registers the chapter list and both paging operations for reflection.
 */
#include "menu/LevelsManager.h"

#include "platform/core/Reflection.h"

void LevelsManager::Reflect(platform::ComponentBuilder<LevelsManager>& r) {
    r.FIELD(Chapters);
    r.METHOD(NextChapter);
    r.METHOD(PreviousChapter);
}
