// Font lookup: every font the bake draws with is found by family and style, and a missing one (or a
// missing style of an installed family) is refused with the package to install, never replaced by
// whatever fontconfig offers instead.
#include "font_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace {
using namespace bake;

std::string refusal(const FontSource& f) {
    try {
        fonts::find(f);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(FontFiles, EveryBakeFontIsFoundAsItsOwnFile) {
    for (const FontSource& f : fonts::kAll) {
        const fonts::FontFile file = fonts::find(f);
        EXPECT_TRUE(std::filesystem::is_regular_file(file.path)) << f.family << " " << f.style << ": " << file.path;
    }
    // Regular and bold of one family are different files; the condensed face is not the plain one.
    EXPECT_NE(fonts::find(fonts::kBebas).path, fonts::find(fonts::kBebasBold).path);
    EXPECT_NE(fonts::find(fonts::kCondensedBold).path, fonts::find(fonts::kSansBold).path);
}

TEST(FontFiles, MissingFamilyOrStyleNamesThePackage) {
    const struct {
        FontSource font;
        const char* expect;
    } cases[] = {
        {{"Fizzaro Absent Sans", "Bold", "fonts-fizzaro-absent"}, "font Fizzaro Absent Sans Bold is not installed"},
        {{"DejaVu Sans", "Hairline Wide", "fonts-fizzaro-wide"}, "font DejaVu Sans Hairline Wide is not installed"},
    };
    for (const auto& c : cases) {
        const std::string why = refusal(c.font);
        EXPECT_NE(why.find(c.expect), std::string::npos) << why;
        EXPECT_NE(why.find(std::string("install the Debian package ") + c.font.package), std::string::npos) << why;
    }
}

TEST(FontFiles, FamilySelectionOnlyTakesCheckedFonts) {
    EXPECT_STREQ(fonts::by_family("Bebas Neue", true).style, "Bold");
    EXPECT_STREQ(fonts::by_family("Bebas Neue", false).style, "Regular");
    EXPECT_STREQ(fonts::by_family("DejaVu Sans Mono", true).family, "DejaVu Sans Mono");
    EXPECT_THROW(fonts::by_family("Comic Fizz", true), std::runtime_error);
    EXPECT_THROW(fonts::by_family("DejaVu Sans Mono", false), std::runtime_error) << "only the bold face is checked";
}
