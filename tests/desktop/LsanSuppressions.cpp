// Mesa, X, D-Bus and SDL keep some allocations until the process ends; the
// leak checker of the sanitizer build is told to look past them. Mesa's
// driver is kept loaded so that its frames still have a name when the
// checker reports at exit.
#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri\nleak:libgallium\nleak:libGLX_mesa\nleak:libGL.so\nleak:libglapi\nleak:"
           "libLLVM\n"
           "leak:libX11\nleak:libxcb\nleak:libSDL2\nleak:libfontconfig\nleak:libdbus\n";
}

namespace {
const bool kDriverPinned = [] {
    for (const char* lib : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "swrast_dri.so"})
        if (dlopen(lib, RTLD_NOW | RTLD_NODELETE)) return true;
    return false;
}();
}  // namespace
