// Files: atomic replace (an interrupted save leaves the old file whole), one-number-a-line files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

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
