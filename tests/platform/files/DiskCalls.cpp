/*
 * Puts functions of this program in front of the C library's rename, sync and open calls, so that
 * a test can see their order and make one fail. Each wrapper asks Record or IsRefused whether to
 * fail, and otherwise passes the call to the library's own function, found by Next. What to record
 * and what to fail is kept in one optional Watch, which the living DiskCalls fills and a mutex
 * guards. With no Watch, the calls go straight through.
 */
#include "DiskCalls.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <optional>
#include <stdexcept>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace tallowby::test {
namespace {

// `failing` and `error` describe one failure that is used up when it happens; `refused` and
// `refusal` stay in force as long as the watch. An empty string means that no such failure is
// asked for.
struct Watch {
    std::vector<std::string> calls;
    std::string failing;
    int error = 0;
    std::string refused;
    int refusal = 0;
};

// Guards `watch`, as the wrappers may be called from any thread. It isn't recursive, so nothing
// that takes it again may run while it is held; the real calls are made after its release.
std::mutex guard;
std::optional<Watch> watch;

std::string PathOf(int descriptor) {
    std::string path(PATH_MAX, '\0');
    // readlink writes no null and returns the length, so the string is cut to that. An error gives
    // an empty path, and the call is then recorded as "sync " alone.
    const ssize_t size = readlink(("/proc/self/fd/" + std::to_string(descriptor)).c_str(), path.data(), path.size());
    path.resize(size > 0 ? static_cast<size_t>(size) : 0);
    return path;
}

/// Records the call; answers whether it is to fail instead of being made, with errno set for the failure.
bool Record(std::string call) {
    const std::scoped_lock lock(guard);
    if (!watch)
        return false;
    // Compared before the call's text is moved into the list.
    const bool fails = !watch->failing.empty() && call == watch->failing;
    watch->calls.push_back(std::move(call));
    if (!fails)
        return false;
    // Used up, so a retry of the same call goes through.
    watch->failing.clear();
    errno = watch->error;
    return true;
}

/// Answers whether this open is to fail instead of being made, with errno set for the failure.
bool IsRefused(int folder, const char* path) {
    const std::scoped_lock lock(guard);
    // A relative path counts only when it starts from the working folder, while an absolute one
    // counts whatever `folder` is. Paths are compared as text: "/a/./b" doesn't match "/a/b".
    if (!watch || watch->refused.empty() || path == nullptr || (folder != AT_FDCWD && path[0] != '/') ||
        watch->refused != path)
        return false;
    errno = watch->refusal;
    return true;
}

/// The mode that open(2) takes after its flags, there only for a file it may create.
mode_t ModeOf(int flags, va_list arguments) {
    // Reading an argument that the caller didn't pass is undefined, so the flags decide. O_TMPFILE
    // includes the bit of O_DIRECTORY, and needs the whole mask compared: a plain test for any bit
    // would take the opening of a folder for it.
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(arguments, mode_t) : 0;
}

// RTLD_NEXT looks past this program's own definition to the one behind it. Calling the function by
// its name would lead back into the wrapper without end.
template <typename Call>
Call Next(const char* name) {
    return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

} // namespace

DiskCalls::DiskCalls() {
    const std::scoped_lock lock(guard);
    // A constructor that throws is never followed by its destructor, so the refused second watcher
    // leaves the first one's watch alone.
    if (watch)
        throw std::logic_error("the disk's calls are watched already");
    watch.emplace();
}

DiskCalls::~DiskCalls() {
    const std::scoped_lock lock(guard);
    watch.reset();
}

// Gives a copy made under the lock, so the list a test compares can't grow meanwhile.
std::vector<std::string> DiskCalls::Calls() const {
    const std::scoped_lock lock(guard);
    return watch->calls;
}

// There is room for one pending failure: a second request replaces the first.
void DiskCalls::Fail(std::string_view call, int error) {
    const std::scoped_lock lock(guard);
    watch->failing = call;
    watch->error = error;
}

void DiskCalls::FailOpens(std::string_view path, int error) {
    const std::scoped_lock lock(guard);
    watch->refused = path;
    watch->refusal = error;
}

} // namespace tallowby::test

using tallowby::test::IsRefused;
using tallowby::test::ModeOf;
using tallowby::test::PathOf;
using tallowby::test::Record;

// The library's function is looked up once, at the first call. A call that is to fail is recorded
// and returns -1 without touching the disk.
extern "C" int rename(const char* from, const char* to) noexcept {
    static const auto next = tallowby::test::Next<int (*)(const char*, const char*)>("rename");
    return Record(std::string("rename ") + from + " " + to) ? -1 : next(from, to);
}

// The folder descriptors are left out of the text, so a relative path is recorded without what it
// is relative to.
extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept {
    static const auto next = tallowby::test::Next<int (*)(int, const char*, int, const char*)>("renameat");
    return Record(std::string("rename ") + from + " " + to) ? -1 : next(fromFolder, from, toFolder, to);
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) noexcept {
    static const auto next =
        tallowby::test::Next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    return Record(std::string("rename ") + from + " " + to) ? -1 : next(fromFolder, from, toFolder, to, flags);
}

extern "C" int fsync(int descriptor) {
    static const auto next = tallowby::test::Next<int (*)(int)>("fsync");
    // The path is read before the real call and outside the lock, which Record takes for itself.
    return Record("sync " + PathOf(descriptor)) ? -1 : next(descriptor);
}

extern "C" int fdatasync(int descriptor) {
    static const auto next = tallowby::test::Next<int (*)(int)>("fdatasync");
    return Record("sync " + PathOf(descriptor)) ? -1 : next(descriptor);
}

// The standard library's and this program's opens alike reach one of these, under whatever name the headers give them.
#define TALLOWBY_OPEN(name)                                                                                            \
    extern "C" int name(const char* path, int flags, ...) {                                                            \
        static const auto next = tallowby::test::Next<int (*)(const char*, int, ...)>(#name);                          \
        va_list arguments;                                                                                             \
        va_start(arguments, flags);                                                                                    \
        const mode_t mode = ModeOf(flags, arguments);                                                                  \
        va_end(arguments);                                                                                             \
        return IsRefused(AT_FDCWD, path) ? -1 : next(path, flags, mode);                                               \
    }
// Differs from the one above in passing its folder to IsRefused, which needs it to judge a
// relative path. The mode is handed on even when it is 0, as the real call ignores it unless it
// creates a file.
#define TALLOWBY_OPENAT(name)                                                                                          \
    extern "C" int name(int folder, const char* path, int flags, ...) {                                                \
        static const auto next = tallowby::test::Next<int (*)(int, const char*, int, ...)>(#name);                     \
        va_list arguments;                                                                                             \
        va_start(arguments, flags);                                                                                    \
        const mode_t mode = ModeOf(flags, arguments);                                                                  \
        va_end(arguments);                                                                                             \
        return IsRefused(folder, path) ? -1 : next(folder, path, flags, mode);                                         \
    }
TALLOWBY_OPEN(open)
TALLOWBY_OPEN(open64)
TALLOWBY_OPENAT(openat)
TALLOWBY_OPENAT(openat64)
