// Files: the data directory on a POSIX file system. A save writes "<name>.tmp", fsyncs it, renames
// it over the real file and fsyncs the directory (or hands the folder to its keeper), so a crash at
// any point leaves either the old or the new file whole, never a torn one.
#include "platform/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>

int FileCalls::open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}
ssize_t FileCalls::write(int fd, const void* data, std::size_t n) {
    return ::write(fd, data, n);
}
int FileCalls::fsync(int fd) {
    return ::fsync(fd);
}
int FileCalls::close(int fd) {
    return ::close(fd);
}
int FileCalls::rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int FileCalls::unlink(const char* path) {
    return ::unlink(path);
}
int FileCalls::link(const char* from, const char* to) {
    return ::link(from, to);
}

// Built on first call, so a Files constructed during static initialisation can already use it.
FileCalls& FileCalls::posix() {
    static FileCalls calls;
    return calls;
}

Files::Files(std::string data_dir) : dir_(std::move(data_dir)) {
    while (dir_.size() > 1 && dir_.back() == '/') dir_.pop_back();
    // Taking an error code keeps a failure here from throwing; it shows later, when a save cannot
    // open its temporary file.
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
}

std::string Files::path(std::string_view name) const {
    return dir_ + "/" + std::string(name);
}

const Files::Target& Files::target(std::string_view name) const {
    for (const Target& t : targets_)
        if (t.name == name) return t;
    std::string p = path(name);
    std::string tmp = p + ".tmp";
    std::string prev = p + kPreviousSuffix;
    std::string prev_tmp = prev + ".tmp";
    targets_.push_back({std::string(name), std::move(p), std::move(tmp), std::move(prev), std::move(prev_tmp)});
    return targets_.back();
}

bool Files::exists(std::string_view name) const {
    struct stat st {};
    return !name.empty() && ::stat(path(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Files::in_the_way(std::string_view name) const {
    if (name.empty()) return false;
    const char* p = target(name).path.c_str();
    struct stat st {};
    // lstat looks at a link itself, so a dangling one passes here and is caught by stat below.
    if (::lstat(p, &st) != 0) return false;  // nothing there (or nothing we may look at)
    return !(::stat(p, &st) == 0 && S_ISREG(st.st_mode));
}

bool Files::remove(std::string_view name) {
    return exists(name) && calls_->unlink(path(name).c_str()) == 0;
}

namespace {

// Opens `path` only when it is a regular file: O_NONBLOCK keeps the open itself from waiting on a
// FIFO (for a reader, or a writer, that never comes); the file's type is then checked on the open
// descriptor, and blocking mode comes back for the reads and writes. -1 with errno set otherwise.
int open_regular(FileCalls& calls, const char* path, int flags, mode_t mode = 0) {
    const int fd = calls.open(path, flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int e = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        calls.close(fd);
        errno = e;
        return -1;
    }
    const int fl = ::fcntl(fd, F_GETFL);
    if (fl < 0 || ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) != 0) {
        calls.close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::optional<std::string> Files::read(std::string_view name, std::size_t cap) const {
    if (name.empty()) return std::nullopt;
    return read_file(target(name).path, cap);
}

std::optional<std::string> Files::read_file(const std::string& path, std::size_t cap) {
    const int fd = open_regular(FileCalls::posix(), path.c_str(), O_RDONLY);
    if (fd < 0) return std::nullopt;
    // NOTE: read in pieces up to the cap rather than trusting the size: the file may grow meanwhile.
    std::string out;
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || out.size() + static_cast<std::size_t>(n) > cap) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

namespace {

// One write may take only part of the data, so the rest is offered again. A signal's interruption
// is retried, and a write of 0 bytes counts as failure rather than looping forever.
bool write_all(FileCalls& calls, int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = calls.write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A rename survives a crash only once its directory is synced. Errors are ignored because the new
// file is already in place.
void sync_dir(FileCalls& calls, const std::string& dir) {
    const int fd = calls.open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return;
    (void)calls.fsync(fd);
    calls.close(fd);
}

}  // namespace

bool Files::replace_atomic(std::string_view name, std::string_view contents, mode_t mode) {
    return replace(name, contents, false, mode);
}

bool Files::replace_keeping_previous(std::string_view name, std::string_view contents) {
    return replace(name, contents, true);
}

bool Files::replace(std::string_view name, std::string_view contents, bool keep, mode_t mode) {
    if (name.empty()) return false;
    const Target& to = target(name);
    const std::string& final_path = to.path;
    const std::string& tmp = to.tmp;
    auto failed = [&](const char* why) {
        error_ = tmp + ": " + (why ? why : std::strerror(errno));
        calls_->unlink(tmp.c_str());
        return false;
    };
    // NOTE: O_NOFOLLOW: a link left at the temporary name must not carry the save out of the folder.
    // NOTE: an open of a file that is there keeps its old mode: a secret's leftover temporary file
    // (a kill between its write and the rename) goes first, so the new one is made with `mode`.
    if (mode != 0644) calls_->unlink(tmp.c_str());
    const int fd = open_regular(*calls_, tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, mode);
    if (fd < 0) return failed(nullptr);
    const bool written = write_all(*calls_, fd, contents) && calls_->fsync(fd) == 0;
    const int write_errno = errno;
    const bool closed = calls_->close(fd) == 0;
    if (!written || !closed) {
        errno = written ? errno : write_errno;
        return failed(nullptr);
    }
    if (fail_rename_) {
        fail_rename_ = false;
        return failed("the rename was made to fail");
    }
    if (keep) keep_previous(to);
    if (calls_->rename(tmp.c_str(), final_path.c_str()) != 0) return failed(nullptr);
    if (keeper_)
        keeper_();
    else
        sync_dir(*calls_, dir_);
    error_.clear();
    return true;
}

// The file about to be replaced becomes "<name>.prev": linked under the temporary name, which is
// then renamed over the old backup, so a kill at any point leaves a whole backup (the old or the
// new one) or none yet. The folder's flush after the new file's rename covers both renames.
void Files::keep_previous(const Target& to) {
    const char* from = to.path.c_str();
    const char* tmp = to.prev_tmp.c_str();
    int linked = calls_->link(from, tmp);
    if (linked != 0 && errno == EEXIST) {  // a backup cut short by a kill, or something else there
        calls_->unlink(tmp);
        linked = calls_->link(from, tmp);
    }
    if (linked != 0) {
        if (errno == ENOENT) return;  // the first save: nothing to keep yet
        // A file system without hard links: the old file is copied instead.
        const auto old = read_file(to.path, kReadCap);
        if (!old) return;
        const int fd = open_regular(*calls_, tmp, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0644);
        if (fd < 0) return;
        const bool copied = write_all(*calls_, fd, *old) && calls_->fsync(fd) == 0;
        if (calls_->close(fd) != 0 || !copied) {
            calls_->unlink(tmp);
            return;
        }
    }
    if (calls_->rename(tmp, to.prev.c_str()) != 0) calls_->unlink(tmp);
}

bool Files::append(std::string_view name, std::string_view text) {
    if (name.empty()) return false;
    const std::string& path = target(name).path;
    const int fd = open_regular(*calls_, path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error_ = path + ": " + std::strerror(errno);
        return false;
    }
    const bool ok = write_all(*calls_, fd, text);
    const int e = errno;
    const bool closed = calls_->close(fd) == 0;
    if (!ok || !closed) {
        error_ = path + ": " + std::strerror(ok ? errno : e);
        return false;
    }
    return true;
}

std::optional<std::string> Files::move_aside(std::string_view name, std::string& why) {
    struct stat st {};
    const std::string& p = target(name).path;
    for (int i = 1; i < 1000; ++i) {
        const std::string aside = p + ".unreadable" + std::to_string(i);
        if (::lstat(aside.c_str(), &st) == 0) continue;
        if (calls_->rename(p.c_str(), aside.c_str()) != 0) {
            why = std::strerror(errno);
            return std::nullopt;
        }
        if (!keeper_) sync_dir(*calls_, dir_);
        return aside.substr(aside.rfind('/') + 1);
    }
    why = "every unreadableN name is taken";
    return std::nullopt;
}

Files::TempCleared Files::discard_temp(std::string_view name) {
    TempCleared out;
    if (name.empty()) return out;
    const std::string tmp = std::string(name) + ".tmp";
    struct stat st {};
    if (::lstat(path(tmp).c_str(), &st) != 0) return out;
    if (S_ISREG(st.st_mode)) {
        calls_->unlink(path(tmp).c_str());
        return out;
    }
    // A directory (or a link, a FIFO) at the temporary name would fail every save: it is kept,
    // under another name, as anything the player may have put there is.
    if (auto aside = move_aside(tmp, out.error)) out.aside = std::move(*aside);
    return out;
}

std::optional<std::vector<double>> Files::read_numbers(std::string_view name, std::size_t cap) const {
    const auto text = read(name, cap);
    if (!text) return std::nullopt;
    return parse_numbers(*text);
}

std::optional<std::vector<double>> Files::parse_numbers(std::string_view text) {
    std::vector<double> out;
    std::string_view rest = text;
    while (!rest.empty()) {
        // Without a final newline nl is npos, and substr takes all that remains.
        const auto nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        if (line.empty()) continue;
        // from_chars does not accept a leading plus sign.
        if (line.front() == '+') line.remove_prefix(1);
        double v = 0;
        const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), v);
        // The number must fill the line, so "12x" is refused; "inf" and "nan" do parse, hence the
        // finite check.
        if (ec != std::errc{} || end != line.data() + line.size() || !std::isfinite(v)) return std::nullopt;
        out.push_back(v);
    }
    return out;
}

bool Files::write_numbers(std::string_view name, const std::vector<double>& values) {
    std::string text;
    text.reserve(values.size() * 8);
    char buf[64];
    for (double v : values) {
        // Without a precision to_chars writes the shortest text that reads back as the same
        // double.
        const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
        if (!std::isfinite(v) || ec != std::errc{}) {  // a number the reader could not read back
            error_ = "a value is not a finite number";
            return false;
        }
        text.append(buf, end);
        text.push_back('\n');
    }
    // Reached only when every value was written out, so a bad one leaves the old file untouched.
    return replace_atomic(name, text);
}
