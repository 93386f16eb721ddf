#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/TestEngine.h"

namespace dg::test {

// A folder of its own on a small RAM disk, or a read-only view of another folder. Needs root and a
// system that lets the test mount; ok() is false (with why()) where it may not, and the test skips.
class Volume {
  public:
    // A tmpfs of `bytes` bytes.
    static Volume Tmpfs(std::size_t bytes) {
        Volume v;
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        v.Mount("tmpfs", "tmpfs", 0, options.c_str());
        return v;
    }
    // `source` seen read-only.
    static Volume ReadOnlyView(const std::filesystem::path& source) {
        Volume v;
        if (v.Mount(source.c_str(), nullptr, MS_BIND, nullptr) &&
            mount(nullptr, v.path().c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            v.why_ = std::string("cannot remount read-only: ") + std::strerror(errno);
            umount2(v.path().c_str(), MNT_DETACH);
            v.mounted_ = false;
        }
        return v;
    }

    Volume(Volume&& o) noexcept : dir_(std::move(o.dir_)), why_(std::move(o.why_)), mounted_(o.mounted_) {
        o.mounted_ = false;
    }
    Volume& operator=(Volume&&) = delete;
    ~Volume() {
        if (mounted_) umount2(path().c_str(), MNT_DETACH);
    }

    bool ok() const { return mounted_; }
    const std::string& why() const { return why_; }
    std::filesystem::path path() const { return dir_->path() / "mnt"; }

    // Grows (or shrinks) a tmpfs: frees room without touching its files.
    bool Resize(std::size_t bytes) {
        const std::string options = "size=" + std::to_string(bytes);
        return mount(nullptr, path().c_str(), nullptr, MS_REMOUNT, options.c_str()) == 0;
    }

  private:
    Volume() : dir_(std::make_unique<TempDir>()) { std::filesystem::create_directory(path()); }

    bool Mount(const char* source, const char* type, unsigned long flags, const char* options) {
        if (geteuid() != 0) {
            why_ = "mounting a test volume needs root";
            return false;
        }
        if (mount(source, path().c_str(), type, flags, options) != 0) {
            why_ = std::string("this system does not let the test mount (") + std::strerror(errno) + ")";
            return false;
        }
        mounted_ = true;
        return true;
    }

    std::unique_ptr<TempDir> dir_;
    std::string why_;
    bool mounted_ = false;
};

}  // namespace dg::test
