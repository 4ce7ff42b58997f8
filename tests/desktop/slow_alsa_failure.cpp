// Loaded into the game with LD_PRELOAD: the first two failures to open an ALSA output come at once, as they do without
// it; the third and each later one only once the sound server named by PULSE_SERVER takes connections, or two minutes
// have passed, which a test on a busy machine, slow to reach the moment it starts the server, does not outrun. SDL's
// audio then stops just after the server has started, while its ALSA driver, which looks for new devices once more as
// it stops, finds the default one that the server brings. Its regular looks come 5 s apart, so one falls between the
// server's start and that last look only rarely. It says on stderr, which goes into the game's log, when it begins to
// hold a failure, and when it lets it go, after how long and whether the server took connections by then; a failure
// that comes once the server does so is let go at once, and unsaid.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

/// A server that has stopped may have left its socket behind.
bool Listening(std::string_view path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    const int client = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool connected = client >= 0 && connect(client, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    if (client >= 0)
        close(client);
    return connected;
}

} // namespace

// ALSA's own declaration, with its handle left opaque.
extern "C" int snd_pcm_open(void** pcm, const char* name, int stream, int mode) {
    using Open = decltype(&snd_pcm_open);
    static const auto next = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "snd_pcm_open"));
    const int opened = next(pcm, name, stream, mode);
    const char* server = std::getenv("PULSE_SERVER");
    constexpr std::string_view LOCAL = "unix:";
    static std::atomic<int> failures = 0;
    constexpr int SAID_AT_ONCE = 2;
    if (opened >= 0 || !server || !std::string_view(server).starts_with(LOCAL))
        return opened;
    const int failure = ++failures;
    const std::string_view path = std::string_view(server).substr(LOCAL.size());
    if (failure <= SAID_AT_ONCE || Listening(path))
        return opened;
    std::fprintf(stderr, "Failure %d to open an ALSA output is held on purpose until the sound server listens\n",
                 failure);
    using namespace std::chrono_literals;
    const auto began = std::chrono::steady_clock::now();
    bool listening = false;
    while (!listening && std::chrono::steady_clock::now() < began + 120s) {
        std::this_thread::sleep_for(10ms);
        listening = Listening(path);
    }
    const std::chrono::duration<double> held = std::chrono::steady_clock::now() - began;
    std::fprintf(stderr, "Failure %d to open an ALSA output was let go after %.1f s, with the sound server %s\n",
                 failure, held.count(), listening ? "listening" : "still not listening");
    return opened;
}
