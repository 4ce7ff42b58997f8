#include "platform/audio/SoundServerProbe.h"

#include <new>
#include <optional>

#include <dlfcn.h>
#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/operation.h>
#include <pulse/proplist.h>

namespace tallowby::platform {
namespace {

// The server's answer comes through `pa_context_get_server_info` below, which gives every name, if only an empty one.
void NoteServer(pa_context* /*unused*/, const pa_server_info* server, void* lacksOutput) {
    *static_cast<std::optional<bool>*>(lacksOutput) = server->default_sink_name[0] == '\0';
}

} // namespace

SoundServerState AskSoundServer(std::chrono::milliseconds patience) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + patience;
    pa_mainloop* loop = pa_mainloop_new();
    if (!loop)
        return SoundServerState::NoAnswer;
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "Corvetta");
    pa_operation* asking = nullptr;
    std::optional<bool> lacksOutput;
    // Only a server that is there already counts: none is started for the question.
    if (context && pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) == 0) {
        while (!lacksOutput) {
            const pa_context_state_t state = pa_context_get_state(context);
            if (!PA_CONTEXT_IS_GOOD(state))
                break;
            if (state == PA_CONTEXT_READY && !asking &&
                !(asking = pa_context_get_server_info(context, NoteServer, &lacksOutput)))
                break;
            // A question that has ended without an answer, as on an error, has none to wait for.
            if (asking && pa_operation_get_state(asking) != PA_OPERATION_RUNNING)
                break;
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
            if (left.count() <= 0 || pa_mainloop_prepare(loop, static_cast<int>(left.count())) < 0 ||
                pa_mainloop_poll(loop) < 0 || pa_mainloop_dispatch(loop) < 0)
                break;
        }
    }
    if (asking)
        pa_operation_unref(asking);
    if (context) {
        pa_context_disconnect(context);
        pa_context_unref(context);
    }
    pa_mainloop_free(loop);
    if (!lacksOutput)
        return SoundServerState::NoAnswer;
    return *lacksOutput ? SoundServerState::WithoutOutput : SoundServerState::Playable;
}

} // namespace tallowby::platform

/// A replacement for libpulse's `pa_operation_unref`. The executable exports it (see src/CMakeLists.txt), so every call
/// in the process, SDL's included, comes here instead of to libpulse. Why: each time SDL 2.26's PulseAudio driver
/// starts, it subscribes to the server's news of its devices on a thread of its own and releases the operation it gets
/// back without checking it. libpulse returns a null operation when the connection has died since the driver listed the
/// devices, as when the server is killed as the game tries to open its sound again, and libpulse's own release aborts
/// the process on a null operation. So this one ignores a null operation and passes every other one on to libpulse's.
extern "C" void pa_operation_unref(pa_operation* operation) {
    using Unref = decltype(&pa_operation_unref);
    static const auto libpulses = reinterpret_cast<Unref>(dlsym(RTLD_NEXT, "pa_operation_unref"));
    if (operation && libpulses)
        libpulses(operation);
}

/// A replacement for libpulse's `pa_context_new`, exported the same way, so that every connection of the process, SDL's
/// and the probe's above among them, is made here. It makes the same context as libpulse's, with libpulse's own
/// property that keeps the connection off shared memory. Why: on a connection with shared memory, the server offers a
/// second channel for its messages, and libpulse 16 switches to it once its pending writes are out; if the connection
/// dies before that switch, as when the server is killed just then, libpulse loops forever as it tears the connection
/// down, keeping a core busy, and the game's try to open its sound never returns. Without shared memory no such channel
/// is offered, and the sound goes through the connection's socket.
extern "C" pa_context* pa_context_new(pa_mainloop_api* api, const char* name) {
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_CONTEXT_FORCE_DISABLE_SHM, "true");
    pa_context* context = pa_context_new_with_proplist(api, name, properties);
    pa_proplist_free(properties);
    return context;
}

namespace {

/// A question for the server's information, and who asked it.
struct ServerQuestion {
    pa_server_info_cb_t callback;
    void* userdata;
};

void PassOnServerInfo(pa_context* context, const pa_server_info* info, void* question) {
    // Without an answer, as after an error or a server that took too long, there is nothing to pass on.
    if (!info)
        return;
    const auto& asked = *static_cast<const ServerQuestion*>(question);
    pa_server_info complete = *info;
    for (const char** name : {&complete.server_name, &complete.server_version, &complete.user_name, &complete.host_name,
                              &complete.default_sink_name, &complete.default_source_name})
        if (!*name)
            *name = "";
    asked.callback(context, &complete, asked.userdata);
}

void ForgetServerQuestion(pa_operation* operation, void* question) {
    // Answered or given up, as when the connection goes: the answer is not passed on after this.
    if (pa_operation_get_state(operation) != PA_OPERATION_RUNNING)
        delete static_cast<ServerQuestion*>(question);
}

} // namespace

/// A replacement for libpulse's `pa_context_get_server_info`, exported the same way. It asks libpulse's, and passes on
/// an answer only when there is one, with a name, if only an empty one, wherever the server gave none. Why: SDL 2.26's
/// PulseAudio driver copies the names of the default sink and source from every answer without looking. It asks as it
/// starts, and again on its own thread at each change to a sink or a source; a server that has no sink just then, as
/// when the only one has been removed and a source that remains changes, names no default sink, and the copy crashes
/// the process. So does an answer that never came, or came as an error, which libpulse gives as none at all; nothing
/// is passed on then, which no caller here minds, since each waits for the question to end, not for its answer.
extern "C" pa_operation* pa_context_get_server_info(pa_context* context, pa_server_info_cb_t callback, void* userdata) {
    using Ask = decltype(&pa_context_get_server_info);
    static const auto libpulses = reinterpret_cast<Ask>(dlsym(RTLD_NEXT, "pa_context_get_server_info"));
    if (!libpulses)
        return nullptr;
    if (!callback)
        return libpulses(context, callback, userdata);
    auto* question = new (std::nothrow) ServerQuestion{callback, userdata};
    if (!question)
        return nullptr;
    pa_operation* operation = libpulses(context, PassOnServerInfo, question);
    if (!operation) {
        delete question;
        return nullptr;
    }
    pa_operation_set_state_callback(operation, ForgetServerQuestion, question);
    return operation;
}
