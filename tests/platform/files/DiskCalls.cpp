#include "DiskCalls.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <mutex>
#include <optional>
#include <stdexcept>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace tallowby::test {
namespace {

struct Watch {
    std::vector<std::string> calls;
    std::string failing;
    int error = 0;
};

std::mutex guard;
std::optional<Watch> watch;

std::string PathOf(int descriptor) {
    std::string path(PATH_MAX, '\0');
    const ssize_t size = readlink(("/proc/self/fd/" + std::to_string(descriptor)).c_str(), path.data(), path.size());
    path.resize(size > 0 ? static_cast<size_t>(size) : 0);
    return path;
}

/// Records the call; answers whether it is to fail instead of being made, with errno set for the failure.
bool Record(std::string call) {
    const std::scoped_lock lock(guard);
    if (!watch)
        return false;
    const bool fails = !watch->failing.empty() && call == watch->failing;
    watch->calls.push_back(std::move(call));
    if (!fails)
        return false;
    watch->failing.clear();
    errno = watch->error;
    return true;
}

template <typename Call>
Call Next(const char* name) {
    return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

} // namespace

DiskCalls::DiskCalls() {
    const std::scoped_lock lock(guard);
    if (watch)
        throw std::logic_error("the disk's calls are watched already");
    watch.emplace();
}

DiskCalls::~DiskCalls() {
    const std::scoped_lock lock(guard);
    watch.reset();
}

std::vector<std::string> DiskCalls::Calls() const {
    const std::scoped_lock lock(guard);
    return watch->calls;
}

void DiskCalls::Fail(std::string_view call, int error) {
    const std::scoped_lock lock(guard);
    watch->failing = call;
    watch->error = error;
}

} // namespace tallowby::test

using tallowby::test::PathOf;
using tallowby::test::Record;

extern "C" int rename(const char* from, const char* to) noexcept {
    static const auto next = tallowby::test::Next<int (*)(const char*, const char*)>("rename");
    return Record(std::string("rename ") + from + " " + to) ? -1 : next(from, to);
}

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
    return Record("sync " + PathOf(descriptor)) ? -1 : next(descriptor);
}

extern "C" int fdatasync(int descriptor) {
    static const auto next = tallowby::test::Next<int (*)(int)>("fdatasync");
    return Record("sync " + PathOf(descriptor)) ? -1 : next(descriptor);
}
