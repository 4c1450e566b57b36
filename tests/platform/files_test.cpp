// Files: atomic replace (an interrupted save leaves the old file whole, the order of its system
// calls makes the new one durable), one-number-a-line files.
#include "platform/files/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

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
    const std::map<std::string, bool> cases{
        {"nothing", false}, {"file", false}, {"link", false}, {"folder", true}, {"dangling", true}};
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
    std::string name(const std::string& path) const { return path == root ? "." : path.substr(path.rfind('/') + 1); }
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
    int link(const char* from, const char* to) override {
        return failing("link", name(from) + " " + name(to)) ? -1 : FileCalls::posix().link(from, to);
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
    const std::vector<std::string> want{"open YOLO.tmp",        "write YOLO.tmp", "fsync YOLO.tmp", "close YOLO.tmp",
                                        "rename YOLO.tmp YOLO", "open .",         "fsync .",        "close ."};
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

// A save that keeps the one before: the old file is hard-linked under a temporary name and renamed
// to "<name>.prev" after the new file is flushed and before it takes the name, and one flush of the
// folder covers both renames. Where the link cannot be made the old file is copied and flushed
// instead; a first save has nothing to keep.
TEST(Files, ReplaceKeepingPreviousKeepsTheOldFileBeforeTheRename) {
    const std::vector<std::string> head{"open YOLO.tmp", "write YOLO.tmp", "fsync YOLO.tmp", "close YOLO.tmp"};
    const std::vector<std::string> tail{"rename YOLO.tmp YOLO", "open .", "fsync .", "close ."};
    const struct {
        const char* what;
        const char* fail;
        bool first_save;
        std::vector<std::string> backup;  // the calls between head and tail
        const char* prev;                 // YOLO.prev afterwards, or null for none
    } cases[] = {
        {"linked", "", false, {"link YOLO YOLO.prev.tmp", "rename YOLO.prev.tmp YOLO.prev"}, "old save"},
        {"copied where links fail",
         "link",
         false,
         {"link YOLO YOLO.prev.tmp", "open YOLO.prev.tmp", "write YOLO.prev.tmp", "fsync YOLO.prev.tmp",
          "close YOLO.prev.tmp", "rename YOLO.prev.tmp YOLO.prev"},
         "old save"},
        {"first save", "", true, {"link YOLO YOLO.prev.tmp"}, nullptr},
    };
    for (const auto& c : cases) {
        TempDir dir;
        Files f(dir.str());
        if (!c.first_save) {
            ASSERT_TRUE(f.replace_atomic("YOLO", "old save"));
        }
        CallLog log(dir.str());
        log.fail = c.fail;
        f.use_calls(log);
        ASSERT_TRUE(f.replace_keeping_previous("YOLO", "new save")) << c.what;
        std::vector<std::string> want = head;
        want.insert(want.end(), c.backup.begin(), c.backup.end());
        want.insert(want.end(), tail.begin(), tail.end());
        EXPECT_EQ(log.calls, want) << c.what;
        EXPECT_EQ(f.read("YOLO").value_or(""), "new save") << c.what;
        EXPECT_EQ(f.read("YOLO.prev"), c.prev ? std::optional<std::string>(c.prev) : std::nullopt) << c.what;
        EXPECT_FALSE(std::filesystem::exists(f.path("YOLO.prev.tmp"))) << c.what;
    }
}

// A backup cut short by a kill, or a link left at its temporary name, is cleared and the backup
// made; the link's target is never touched.
TEST(Files, ReplaceKeepingPreviousClearsWhatSitsAtTheBackupsTemporaryName) {
    TempDir dir;
    Files f(dir.str() + "/data");
    ASSERT_TRUE(f.replace_atomic("YOLO", "one"));
    std::filesystem::create_symlink(dir.file("outside"), f.path("YOLO.prev.tmp"));
    ASSERT_TRUE(f.replace_keeping_previous("YOLO", "two"));
    ASSERT_TRUE(f.replace_keeping_previous("YOLO", "three"));
    EXPECT_EQ(f.read("YOLO").value_or(""), "three");
    EXPECT_EQ(f.read("YOLO.prev").value_or(""), "two");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir.file("outside"))));
}

// Nothing the game writes leaves its folder: a link at a temporary name or at an appended file
// fails the write, and its target is neither made nor changed.
TEST(Files, WritesNeverFollowALinkOutOfTheFolder) {
    const struct {
        const char* what;
        const char* link;  // the name in the folder that is a link to "outside"
        bool target_exists;
        bool (*write)(Files&);
    } cases[] = {
        {"replace, dangling temporary link", "YOLO.tmp", false, [](Files& f) { return f.replace_atomic("YOLO", "s"); }},
        {"replace, temporary link to a file", "YOLO.tmp", true, [](Files& f) { return f.replace_atomic("YOLO", "s"); }},
        {"append, dangling link", "analytics.jsonl", false,
         [](Files& f) { return f.append("analytics.jsonl", "x\n"); }},
        {"append, link to a file", "analytics.jsonl", true,
         [](Files& f) { return f.append("analytics.jsonl", "x\n"); }},
    };
    for (const auto& c : cases) {
        TempDir dir;
        Files f(dir.str() + "/data");
        if (c.target_exists) dir.write("outside", "theirs");
        std::filesystem::create_symlink(dir.file("outside"), f.path(c.link));
        EXPECT_FALSE(c.write(f)) << c.what;
        EXPECT_FALSE(f.last_error().empty()) << c.what;
        EXPECT_EQ(std::filesystem::exists(dir.file("outside")), c.target_exists) << c.what;
        if (c.target_exists) {
            EXPECT_EQ(dir.read("outside"), "theirs") << c.what;
        }
    }
}

// Only regular files are read or appended to: a FIFO (which would wait forever for its other end),
// a directory or a device is refused at once.
TEST(Files, OnlyRegularFilesAreReadOrAppendedTo) {
    TempDir dir;
    Files f(dir.str());
    ASSERT_EQ(::mkfifo(f.path("fifo").c_str(), 0644), 0);
    std::filesystem::create_directories(f.path("folder"));
    std::filesystem::create_symlink("/dev/zero", f.path("zero"));
    dir.write("file", "text");
    for (const char* name : {"fifo", "folder", "zero"}) {
        EXPECT_FALSE(f.read(name)) << name;
        EXPECT_FALSE(Files::read_file(f.path(name))) << name;
        EXPECT_FALSE(f.append(name, "line\n")) << name;
    }
    EXPECT_EQ(f.read("file").value_or(""), "text");
    ASSERT_TRUE(f.append("file", "+more"));
    ASSERT_TRUE(f.append("new", "made"));
    EXPECT_EQ(f.read("file").value_or(""), "text+more");
    EXPECT_EQ(f.read("new").value_or(""), "made");
}

// A start clears what a cut-short replace left at a temporary name: a file is removed, anything else
// (a directory with whatever is in it, a link, a FIFO) is kept under a new name, never deleted.
TEST(Files, DiscardTempRemovesAFileAndMovesAnythingElseAside) {
    const struct {
        const char* what;
        void (*make)(const std::string& at);
        bool moved;
    } cases[] = {
        {"file", [](const std::string& at) { std::ofstream(at) << "half"; }, false},
        {"directory",
         [](const std::string& at) {
             std::filesystem::create_directories(at);
             std::ofstream(at + "/mine") << "mine";
         },
         true},
        {"dangling link", [](const std::string& at) { std::filesystem::create_symlink("/nowhere/at/all", at); }, true},
        {"fifo", [](const std::string& at) { ::mkfifo(at.c_str(), 0644); }, true},
    };
    for (const auto& c : cases) {
        TempDir dir;
        Files f(dir.str());
        c.make(f.path("YOLO.tmp"));
        const Files::TempCleared got = f.discard_temp("YOLO");
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(f.path("YOLO.tmp")))) << c.what;
        EXPECT_EQ(got.aside, c.moved ? "YOLO.tmp.unreadable1" : "") << c.what;
        EXPECT_TRUE(got.error.empty()) << c.what;
        if (std::string(c.what) == "directory") {
            EXPECT_EQ(dir.read("YOLO.tmp.unreadable1/mine"), "mine");
        }
        if (std::string(c.what) == "dangling link") {
            EXPECT_TRUE(std::filesystem::is_symlink(f.path("YOLO.tmp.unreadable1"))) << "the link itself moved";
        }
        EXPECT_TRUE(f.replace_atomic("YOLO", "save")) << c.what;
    }
}
