// Files: atomic replace (an interrupted save leaves the old file whole, the order of its system
// calls makes the new one durable), one-number-a-line files.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "temp_dir.h"

TEST(Files, ReplaceAtomicWritesAndReplacesWhole) {
    TempDir dir;
    Files f(dir.str() + "/nested/data");  // made when missing
    EXPECT_FALSE(f.exists("YOLO"));
    EXPECT_FALSE(f.read("YOLO"));
    ASSERT_TRUE(f.replace_atomic("YOLO", "first"));
    ASSERT_TRUE(f.replace_atomic("YOLO", "second, longer"));
    EXPECT_EQ(f.read("YOLO").value_or(""), "second, longer");
    EXPECT_FALSE(std::filesystem::exists(f.path("YOLO") + ".tmp"));
    EXPECT_TRUE(f.remove("YOLO"));
    EXPECT_FALSE(f.exists("YOLO"));
    EXPECT_FALSE(f.remove("YOLO"));
}

TEST(Files, FailureBeforeRenameKeepsTheOldFile) {
    TempDir dir;
    Files f(dir.str());
    ASSERT_TRUE(f.replace_atomic("YOLO", "old save"));
    f.fail_next_rename();
    EXPECT_FALSE(f.replace_atomic("YOLO", "new save"));
    EXPECT_EQ(f.read("YOLO").value_or(""), "old save");
    EXPECT_FALSE(std::filesystem::exists(f.path("YOLO") + ".tmp"));
    // A temporary file left by a crash does not get in the way of the next save.
    dir.write("YOLO.tmp", "half a save from a crash that was much longer than the next one");
    ASSERT_TRUE(f.replace_atomic("YOLO", "next"));
    EXPECT_EQ(f.read("YOLO").value_or(""), "next");
}

TEST(Files, ReplaceFailsCleanlyWhenTheTargetCannotBeReplaced) {
    TempDir dir;
    Files f(dir.str());
    std::filesystem::create_directories(dir.path / "share.png" / "inside");  // a directory in the way
    EXPECT_FALSE(f.replace_atomic("share.png", "png"));
    EXPECT_FALSE(f.exists("share.png"));
    EXPECT_FALSE(f.replace_atomic("", "x"));
}

// What may be saved over: nothing, a file or a link to one. Anything else must be moved aside first.
TEST(Files, InTheWayIsAnythingButNothingOrARegularFile) {
    TempDir dir;
    Files f(dir.str());
    dir.write("file", "x");
    std::filesystem::create_directories(dir.path / "folder");
    std::filesystem::create_symlink(dir.path / "file", dir.path / "link");
    std::filesystem::create_symlink(dir.path / "gone", dir.path / "dangling");
    const std::map<std::string, bool> cases{{"nothing", false}, {"file", false}, {"link", false},
                                            {"folder", true},   {"dangling", true}};
    for (const auto& [name, in_the_way] : cases) EXPECT_EQ(f.in_the_way(name), in_the_way) << name;
    ASSERT_TRUE(f.replace_atomic("folder2", "y"));
    std::filesystem::remove(dir.path / "folder2");
    std::filesystem::create_directories(dir.path / "folder2");
    EXPECT_TRUE(f.in_the_way("folder2")) << "a name already used is looked at afresh";
}

TEST(Files, NumbersOneALine) {
    TempDir dir;
    Files f(dir.str());
    const std::vector<double> values{0, 1, -3, 0.1, 123456789012, 1e20, 72.5};
    ASSERT_TRUE(f.write_numbers("n", values));
    EXPECT_EQ(dir.read("n"), "0\n1\n-3\n0.1\n123456789012\n1e+20\n72.5\n");
    EXPECT_EQ(f.read_numbers("n").value_or(std::vector<double>{}), values);
    EXPECT_FALSE(f.write_numbers("n", {1, std::nan("")})) << "a number that could not be read back";
    EXPECT_EQ(f.read_numbers("n").value_or(std::vector<double>{}), values);
}

TEST(Files, ReadNumbersRejectsAnythingButNumbers) {
    TempDir dir;
    Files f(dir.str());
    const struct {
        const char* text;
        bool ok;
        std::vector<double> values;
    } cases[] = {
        {"1\n2\n3\n", true, {1, 2, 3}},
        {"1\r\n 2 \r\n\n3", true, {1, 2, 3}},  // CRLF, spaces, blank lines, no final newline
        {"", true, {}},
        {"+4\n-0.5\n", true, {4, -0.5}},
        {"1\nx\n", false, {}},
        {"1 2\n", false, {}},
        {"12abc\n", false, {}},
        {"inf\n", false, {}},
        {"nan\n", false, {}},
    };
    for (const auto& c : cases) {
        dir.write("n", c.text);
        const auto got = f.read_numbers("n");
        EXPECT_EQ(got.has_value(), c.ok) << '"' << c.text << '"';
        if (got && c.ok) {
            EXPECT_EQ(*got, c.values) << c.text;
        }
    }
    EXPECT_FALSE(f.read_numbers("missing"));
}

namespace {

// Records each system call of the file layer as "<call> <what>", naming files by their path
// inside the test folder ("." for the folder itself), and passes it on to the real one; `fail`
// makes the first call of that name fail with EIO instead.
struct CallLog final : FileCalls {
    std::string root;
    std::string fail;
    std::vector<std::string> calls;
    std::map<int, std::string> open_files;

    explicit CallLog(std::string dir) : root(std::move(dir)) {}
    std::string name(const std::string& path) const {
        return path == root ? "." : path.substr(path.rfind('/') + 1);
    }
    bool failing(const std::string& call, const std::string& what) {
        calls.push_back(call + " " + what);
        if (call != fail) return false;
        fail.clear();
        errno = EIO;
        return true;
    }
    int open(const char* path, int flags, mode_t mode) override {
        if (failing("open", name(path))) return -1;
        const int fd = FileCalls::posix().open(path, flags, mode);
        open_files[fd] = name(path);
        return fd;
    }
    ssize_t write(int fd, const void* data, std::size_t n) override {
        return failing("write", open_files[fd]) ? -1 : FileCalls::posix().write(fd, data, n);
    }
    int fsync(int fd) override { return failing("fsync", open_files[fd]) ? -1 : FileCalls::posix().fsync(fd); }
    int close(int fd) override {
        const std::string what = open_files[fd];
        open_files.erase(fd);
        return failing("close", what) ? -1 : FileCalls::posix().close(fd);
    }
    int rename(const char* from, const char* to) override {
        return failing("rename", name(from) + " " + name(to)) ? -1 : FileCalls::posix().rename(from, to);
    }
    int unlink(const char* path) override {
        return failing("unlink", name(path)) ? -1 : FileCalls::posix().unlink(path);
    }
};

}  // namespace

// A save reaches the disk before it replaces the old one, and the replacement itself is made
// durable: the data is written and flushed to the temporary file, which is renamed over the save,
// and then the folder that holds the new name is flushed.
TEST(Files, ReplaceAtomicFlushesTheFileThenRenamesThenFlushesTheFolder) {
    TempDir dir;
    Files f(dir.str());
    CallLog log(dir.str());
    f.use_calls(log);
    ASSERT_TRUE(f.replace_atomic("YOLO", "the whole save"));
    const std::vector<std::string> want{"open YOLO.tmp", "write YOLO.tmp", "fsync YOLO.tmp", "close YOLO.tmp",
                                        "rename YOLO.tmp YOLO", "open .", "fsync .", "close ."};
    EXPECT_EQ(log.calls, want);
    EXPECT_EQ(f.read("YOLO").value_or(""), "the whole save");
}

// Any step before the rename that fails leaves the old save as it was, no temporary file behind
// and a reason to report; nothing is renamed over the save after a failed write or flush.
TEST(Files, ReplaceAtomicStopsAtTheFirstFailingCall) {
    const struct {
        const char* fail;
        std::vector<std::string> calls;
    } cases[] = {
        {"open", {"open YOLO.tmp", "unlink YOLO.tmp"}},
        {"write", {"open YOLO.tmp", "write YOLO.tmp", "close YOLO.tmp", "unlink YOLO.tmp"}},
        {"fsync", {"open YOLO.tmp", "write YOLO.tmp", "fsync YOLO.tmp", "close YOLO.tmp", "unlink YOLO.tmp"}},
        {"close", {"open YOLO.tmp", "write YOLO.tmp", "fsync YOLO.tmp", "close YOLO.tmp", "unlink YOLO.tmp"}},
        {"rename",
         {"open YOLO.tmp", "write YOLO.tmp", "fsync YOLO.tmp", "close YOLO.tmp", "rename YOLO.tmp YOLO",
          "unlink YOLO.tmp"}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        Files f(dir.str());
        ASSERT_TRUE(f.replace_atomic("YOLO", "old save"));
        CallLog log(dir.str());
        log.fail = c.fail;
        f.use_calls(log);
        EXPECT_FALSE(f.replace_atomic("YOLO", "new save")) << c.fail;
        EXPECT_EQ(log.calls, c.calls) << c.fail;
        EXPECT_EQ(f.read("YOLO").value_or(""), "old save") << c.fail;
        EXPECT_FALSE(std::filesystem::exists(f.path("YOLO.tmp"))) << c.fail;
        EXPECT_NE(f.last_error().find("YOLO.tmp"), std::string::npos) << c.fail;
    }
}
