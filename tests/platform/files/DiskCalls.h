#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tallowby::test {

/// While one is alive, records the calls by which this process renames files and syncs them to the disk, and makes
/// one of them fail on request. This test program defines rename(2), renameat(2), renameat2(2), fsync(2),
/// fdatasync(2) and the open(2) family over the C library's, so the code under test, the standard library's file system
/// calls included, is watched as it stands; with none alive, each call only passes on. One at a time.
class DiskCalls {
public:
    DiskCalls();
    DiskCalls(const DiskCalls&) = delete;
    ~DiskCalls();

    /// Each call so far, in order: "sync PATH" for fsync and fdatasync, PATH being the file or folder that the
    /// descriptor stands for, as the system names it, and "rename FROM TO" for every kind of rename, each path as
    /// given.
    std::vector<std::string> Calls() const;
    /// Makes the next call to be recorded as `call`, "rename /a/b /a/c" say, fail with `error` without being made. It
    /// is recorded all the same.
    void Fail(std::string_view call, int error);
    /// Makes every open(2) of `path`, as given or relative to the working folder, fail with `error` while this one is
    /// alive, as for a folder that this user may change but not list; other opens pass on. Opens are not recorded.
    void FailOpens(std::string_view path, int error);
};

} // namespace tallowby::test
