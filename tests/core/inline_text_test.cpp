// InlineText: a caption held inside its entity; text past its room is cut, never written past it.
#include "core/inline_text.h"

#include <gtest/gtest.h>

#include <string>

TEST(InlineText, KeepsWhatFitsAndCutsTheRest) {
    const struct {
        const char* in;
        const char* kept;
    } cases[] = {{"", ""}, {"REKT", "REKT"}, {"SUPER", "SUPER"}, {"SUPER#REKT", "SUPER"}};
    for (const auto& c : cases) {
        const InlineText<5> t = std::string_view(c.in);
        EXPECT_EQ(t, c.kept) << c.in;
        EXPECT_EQ(std::string(t), c.kept) << c.in;
    }
    InlineText<3> grown{"AB"};
    grown += 'C';
    grown += 'D';  // full: dropped
    EXPECT_EQ(grown.view(), "ABC");
    grown.clear();
    grown += 'Z';
    EXPECT_EQ(grown, "Z");
    EXPECT_EQ(grown[0], 'Z');
}
