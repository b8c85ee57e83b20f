/*
 * Defines the table's function pointers and fills them through SDL, which needs a current OpenGL
 * context.
 */
#include "app/desktop/GLApi.h"

#include <SDL2/SDL.h>

namespace carpark::desktop::gl {

#define CARPARK_GL_DEFINE(type, name) type name = nullptr;
CARPARK_GL_FUNCTIONS(CARPARK_GL_DEFINE)
#undef CARPARK_GL_DEFINE

bool Load(std::string& error) {
// The row for Clear looks up "glClear"; a missing function ends the load there, leaving later rows
// unloaded.
#define CARPARK_GL_LOAD(type, name)                                   \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!name) {                                                      \
        error = "OpenGL function gl" #name " is missing";             \
        return false;                                                 \
    }
    CARPARK_GL_FUNCTIONS(CARPARK_GL_LOAD)
#undef CARPARK_GL_LOAD
    return true;
}

}  // namespace carpark::desktop::gl
