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
#include <fstream>

// Reads, checks and replaces files by name inside one data directory. Opening, writing, syncing,
// renaming and unlinking go through FileCalls, while checks and reads reach the file system
// directly. write_numbers() turns values into text for replace_atomic(), which gets its paths from
// target(), its bytes out through write_all() and its rename made durable by sync_dir() or left to
// the keeper. read_numbers() passes what read() accepts to parse_numbers().
int FileCalls::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileCalls::write(int fd, const void* data, std::size_t n) { return ::write(fd, data, n); }
int FileCalls::fsync(int fd) { return ::fsync(fd); }
int FileCalls::close(int fd) { return ::close(fd); }
int FileCalls::rename(const char* from, const char* to) { return ::rename(from, to); }
int FileCalls::unlink(const char* path) { return ::unlink(path); }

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

std::string Files::path(std::string_view name) const { return dir_ + "/" + std::string(name); }

// Adds an entry for each new name and drops none, so the references replace_atomic() holds stay
// valid.
const Files::Target& Files::target(std::string_view name) const {
    for (const Target& t : targets_)
        if (t.name == name) return t;
    std::string p = path(name);
    std::string tmp = p + ".tmp";
    targets_.push_back({std::string(name), std::move(p), std::move(tmp)});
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

// A link to a regular file passes exists(), but unlink takes away the link and not the file it
// points to.
bool Files::remove(std::string_view name) { return exists(name) && calls_->unlink(path(name).c_str()) == 0; }

std::optional<std::string> Files::read(std::string_view name, std::size_t cap) const {
    if (!exists(name)) return std::nullopt;
    std::ifstream in(path(name), std::ios::binary);
    if (!in) return std::nullopt;
    // NOTE: read in pieces up to the cap rather than trusting the size: the file may grow meanwhile.
    std::string out;
    char buf[16384];
    // The last piece is usually short and fails the read, yet its bytes count: 20000 bytes arrive
    // as 16384, then 3616.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        // Checked before appending, so out never outgrows the cap; a file of exactly cap bytes is
        // accepted.
        if (out.size() + static_cast<std::size_t>(in.gcount()) > cap) return std::nullopt;
        out.append(buf, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) return std::nullopt;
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

bool Files::replace_atomic(std::string_view name, std::string_view contents) {
    if (name.empty()) return false;
    const Target& to = target(name);
    const std::string& final_path = to.path;
    const std::string& tmp = to.tmp;
    auto failed = [&](const char* why) {
        // The message is built before the unlink, which may change errno.
        error_ = tmp + ": " + (why ? why : std::strerror(errno));
        calls_->unlink(tmp.c_str());
        return false;
    };
    const int fd = calls_->open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failed(nullptr);
    // The data must be on disk before the rename, or a crash could leave the real name on an
    // incomplete file.
    const bool written = write_all(*calls_, fd, contents) && calls_->fsync(fd) == 0;
    // Saved because close may overwrite it; the first failure is the one reported.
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
    if (calls_->rename(tmp.c_str(), final_path.c_str()) != 0) return failed(nullptr);
    if (keeper_) keeper_();
    else sync_dir(*calls_, dir_);
    error_.clear();
    return true;
}

void Files::discard_temp(std::string_view name) {
    if (!name.empty()) remove(std::string(name) + ".tmp");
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
