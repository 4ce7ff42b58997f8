// Loaded into the game with LD_PRELOAD: each answer that SDL's thread for news of devices gets to its questions about
// the sound server itself is damaged, by turns as a server that has no sink gives it, naming no default sink or source,
// and as libpulse gives an answer that never came, or came as an error: as none at all. SDL asks on that thread at each
// change to a sink or a source. Questions asked on any other thread are passed on untouched.
#include <cstdio>
#include <cstring>
#include <deque>
#include <utility>

#include <dlfcn.h>
#include <pthread.h>
#include <pulse/introspect.h>

namespace {

using Asker = std::pair<pa_server_info_cb_t, void*>;
// A connection answers in the order asked, and the thread has one connection.
thread_local std::deque<Asker> waiting;
thread_local int answered = 0;

bool OnDeviceNewsThread() {
    char name[16] = {};
    return pthread_getname_np(pthread_self(), name, sizeof name) == 0 && std::strcmp(name, "PulseHotplug") == 0;
}

void Damage(pa_context* context, const pa_server_info* info, void* /*unused*/) {
    const auto [callback, userdata] = waiting.front();
    waiting.pop_front();
    if (info && answered++ % 2 == 0) {
        std::fprintf(stderr, "The sound server's answer named no default sink on purpose\n");
        pa_server_info damaged = *info;
        damaged.default_sink_name = damaged.default_source_name = nullptr;
        callback(context, &damaged, userdata);
    } else {
        std::fprintf(stderr, "The sound server's answer was lost on purpose\n");
        callback(context, nullptr, userdata);
    }
}

} // namespace

extern "C" pa_operation* pa_context_get_server_info(pa_context* context, pa_server_info_cb_t callback, void* userdata) {
    using Ask = decltype(&pa_context_get_server_info);
    static const auto next = reinterpret_cast<Ask>(dlsym(RTLD_NEXT, "pa_context_get_server_info"));
    if (!callback || !OnDeviceNewsThread())
        return next(context, callback, userdata);
    pa_operation* operation = next(context, Damage, nullptr);
    if (operation)
        waiting.emplace_back(callback, userdata);
    return operation;
}
