// Loaded into the game with LD_PRELOAD: every subscription to the sound server's news of its devices is asked for
// just after the connection to that server is lost, as when the server dies between the moment a client has listed
// its devices and the moment it subscribes. libpulse itself then refuses the subscription and gives no operation.
#include <cstdio>

#include <dlfcn.h>
#include <pulse/context.h>
#include <pulse/subscribe.h>

extern "C" pa_operation* pa_context_subscribe(pa_context* context, pa_subscription_mask_t mask,
                                              pa_context_success_cb_t callback, void* userdata) {
    using Subscribe = decltype(&pa_context_subscribe);
    static const auto next = reinterpret_cast<Subscribe>(dlsym(RTLD_NEXT, "pa_context_subscribe"));
    std::fprintf(stderr, "The sound server's connection was lost on purpose as its news was subscribed to\n");
    pa_context_disconnect(context);
    return next(context, mask, callback, userdata);
}
