// Scratch folders for tests: each is made fresh under the system temp dir and removed when the
// test process ends, so a run leaves nothing behind (a failed assertion included).
#pragma once
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace scratch {

class Registry {
  public:
    static Registry& get() {
        static Registry r;
        return r;
    }
    void add(const std::filesystem::path& p) {
        std::lock_guard<std::mutex> lock(m_);
        paths_.push_back(p);
    }
    ~Registry() {
        // NOTE: a forked death-test child that exits must not remove what its parent still uses.
        if (::getpid() != owner_) return;
        std::error_code ec;
        for (const auto& p : paths_) std::filesystem::remove_all(p, ec);
    }

  private:
    Registry() = default;
    pid_t owner_ = ::getpid();
    std::mutex m_;
    std::vector<std::filesystem::path> paths_;
};

// A fresh, empty folder named after `name` and this process, removed at exit.
inline std::filesystem::path folder(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Registry::get().add(dir);
    return dir;
}

}  // namespace scratch
