// Loaded into the game with LD_PRELOAD: the window-size query that the GL driver makes as a frame's drawing begins
// fails once, at the call that FAIL_SIZE_QUERY_AT counts to, as it fails for a window that another client has just
// destroyed. Like Xlib, it then writes nothing into the answer. Once as many calls again have been answered after it as
// FAIL_SIZE_QUERY_AFTER asks, it says so, so that a test can tell frames drawn from time gone by.
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include <X11/Xlib.h>
#include <dlfcn.h>

extern "C" Status XGetGeometry(Display* display, Drawable drawable, Window* root, int* x, int* y, unsigned int* width,
                               unsigned int* height, unsigned int* border, unsigned int* depth) {
    using Query = decltype(&XGetGeometry);
    static const auto next = reinterpret_cast<Query>(dlsym(RTLD_NEXT, "XGetGeometry"));
    static const char* const at = std::getenv("FAIL_SIZE_QUERY_AT");
    static const char* const after = std::getenv("FAIL_SIZE_QUERY_AFTER");
    static std::atomic<long> calls = 0;
    const long call = at ? ++calls : 0;
    if (at && call == std::atol(at)) {
        std::fprintf(stderr, "The window-size query failed on purpose\n");
        return 0;
    }
    if (at && after && call == std::atol(at) + std::atol(after))
        std::fprintf(stderr, "The window-size queries went on past the failed one\n");
    return next(display, drawable, root, x, y, width, height, border, depth);
}
