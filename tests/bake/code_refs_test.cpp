// Every sprite, sound, font and path the game's code names must be in the manifest: a name typed
// wrong or art never drawn shows up here instead of as an invisible sprite at run time.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "baked.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// section is the manifest's own key, such as "sprites", so it can index the manifest as it stands;
// where is a path and line, such as src/a.cpp:12.
struct Ref {
    std::string section, name, where;
};

// The source with comments blanked out (string literals kept), so commented names are not counted.
std::string strip_comments(const std::string& src) {
    // Comments turn into spaces but their newlines stay, so the result is as long as the source
    // and a match's offset still gives the right line.
    std::string out = src;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] == '"' || out[i] == '\'') {
            const char q = out[i];
            // Strings are stepped over whole, escapes included, so neither a // nor an escaped
            // quote inside one is misread.
            for (++i; i < out.size() && out[i] != q; ++i)
                if (out[i] == '\\') ++i;
        } else if (out.compare(i, 2, "//") == 0) {
            for (; i < out.size() && out[i] != '\n'; ++i) out[i] = ' ';
        } else if (out.compare(i, 2, "/*") == 0) {
            for (; i < out.size() && out.compare(i, 2, "*/") != 0; ++i)
                if (out[i] != '\n') out[i] = ' ';
        }
    }
    return out;
}

const char* section_of(const std::string& lit) {
    static const std::regex sprite("s[A-Z0-9][A-Za-z0-9_]*"), sound("snd[A-Z0-9][A-Za-z0-9_]*"),
        font("ZOQ[a-z]*font|fontImpact"), path("path[A-Z][A-Za-z0-9_]*");
    // A pattern must match the whole literal. A sprite needs a capital or digit after the s, which
    // keeps out "sale" and also "sndTip", so no literal fits two patterns. Null tells the caller
    // to drop the literal.
    if (std::regex_match(lit, sound)) return "sounds";
    if (std::regex_match(lit, font)) return "fonts";
    if (std::regex_match(lit, path)) return "paths";
    if (std::regex_match(lit, sprite)) return "sprites";
    return nullptr;
}

// The names in one source text; `where` prefixes the line numbers.
std::vector<Ref> refs_in_text(const std::string& text, const std::string& where) {
    // The \b keeps has_sprite(20) out, as an underscore counts as part of a word; the number must
    // be the whole argument.
    static const std::regex literal("\"([A-Za-z0-9_]+)\""), numbered("\\b(sprite|sound)\\s*\\(\\s*([0-9]+)\\s*\\)");
    const std::string src = strip_comments(text);
    std::vector<Ref> out;
    auto line_of = [&](std::ptrdiff_t at) {
        return where + ":" + std::to_string(1 + std::count(src.begin(), src.begin() + at, '\n'));
    };
    for (auto it = std::sregex_iterator(src.begin(), src.end(), literal); it != std::sregex_iterator(); ++it)
        if (const char* sec = section_of((*it)[1])) out.push_back({sec, (*it)[1], line_of(it->position())});
    // Numbers stay text: sprite(19) is looked up as the key "19". These follow all the quoted
    // names, so a text with both kinds is not listed in source order.
    for (auto it = std::sregex_iterator(src.begin(), src.end(), numbered); it != std::sregex_iterator(); ++it)
        out.push_back({(*it)[1] == "sprite" ? "sprites" : "sounds", (*it)[2], line_of(it->position())});
    return out;
}

TEST(CodeRefs, FindsNamesInCodeButNotInComments) {
    struct Case {
        const char* src;
        std::vector<std::string> found;  // "section name"
    };
    // In the fourth source sIcon is found only if the string before it is skipped whole; otherwise
    // its // would blank the rest of the line.
    const Case cases[] = {
        {"draw(a.sprite(\"sEyeball\"), 0);", {"sprites sEyeball"}},
        {"play(\"sndTip\"); f(\"ZOQfont\"); p(\"pathText\"); g(\"fontImpact\");",
         {"sounds sndTip", "fonts ZOQfont", "paths pathText", "fonts fontImpact"}},
        {"x = assets.sprite(19); y = assets.sound( 56 ); has_sprite(20);", {"sprites 19", "sounds 56"}},
        {"// \"sGone\"\n/* \"sndGone\"\n */ t(\"a // \\\" not a comment\"); u(\"sIcon\");", {"sprites sIcon"}},
        {"text(\"sale\"); text(\"SHOP\"); k(\"s\"); shader(\"shader_eye\");", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const Ref& r : refs_in_text(c.src, "t")) got.push_back(r.section + " " + r.name);
        EXPECT_EQ(got, c.found) << c.src;
    }
}

TEST(CodeRefs, EveryNameTheGameUsesIsBaked) {
    // An absent or broken manifest is an empty object here, so every name found is then reported
    // as missing.
    const json& m = baked::manifest();
    std::set<std::string> missing;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(FIZZARO_SOURCE_DIR) / "src")) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string where = e.path().lexically_relative(FIZZARO_SOURCE_DIR).string();
        for (const Ref& r : refs_in_text(baked::read_bytes(e.path()), where))
            if (!m.contains(r.section) || !m[r.section].contains(r.name))
                missing.insert(r.section.substr(0, r.section.size() - 1) + " " + r.name + " (" + r.where + ")");
    }
    std::string list;
    for (const std::string& s : missing) list += "\n  " + s;
    EXPECT_TRUE(missing.empty()) << "named in the code but not baked:" << list;
}
}  // namespace
