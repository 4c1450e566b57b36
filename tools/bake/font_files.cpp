// Font lookup through fontconfig (see font_files.h).
#include "font_files.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <stdexcept>
#include <string_view>

namespace bake::fonts {
namespace {

using PatternPtr = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

// Whether any of the values of `object` (fonts list several family and style names) is `want`.
bool has_name(FcPattern* p, const char* object, const char* want) {
    FcChar8* s = nullptr;
    for (int i = 0; FcPatternGetString(p, object, i, &s) == FcResultMatch; ++i)
        if (FcStrCmpIgnoreCase(s, reinterpret_cast<const FcChar8*>(want)) == 0) return true;
    return false;
}

// Used for the message about a wrong match. It reads the first value and gives "?" when the
// pattern has none, so building the message cannot fail on a missing name.
std::string first_name(FcPattern* p, const char* object) {
    FcChar8* s = nullptr;
    return FcPatternGetString(p, object, 0, &s) == FcResultMatch ? reinterpret_cast<const char*>(s) : "?";
}

}  // namespace

// FcFontMatch returns the nearest font it has, so a match alone proves nothing: the family and
// style of the result are compared with the request, and a difference throws.
FontFile find(const FontSource& f) {
    const std::string name = std::string(f.family) + " " + f.style;
    PatternPtr want(FcPatternCreate(), FcPatternDestroy);
    if (!want || !FcInit()) throw std::runtime_error("fontconfig does not start");
    FcPatternAddString(want.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(f.family));
    FcPatternAddString(want.get(), FC_STYLE, reinterpret_cast<const FcChar8*>(f.style));
    // Both substitutions have to run before FcFontMatch, which expects a pattern already filled in
    // by the configuration's rules and the defaults.
    FcConfigSubstitute(nullptr, want.get(), FcMatchPattern);
    FcDefaultSubstitute(want.get());
    FcResult result = FcResultNoMatch;
    PatternPtr got(FcFontMatch(nullptr, want.get(), &result), FcPatternDestroy);
    const std::string install = ": install the Debian package " + std::string(f.package);
    if (!got) throw std::runtime_error("font " + name + " is not installed (no font at all matches)" + install);
    if (!has_name(got.get(), FC_FAMILY, f.family) || !has_name(got.get(), FC_STYLE, f.style))
        throw std::runtime_error("font " + name + " is not installed (the nearest is " +
                                 first_name(got.get(), FC_FAMILY) + " " + first_name(got.get(), FC_STYLE) + ")" +
                                 install);
    // The string belongs to the pattern held by got, so it is copied into out.path before got is
    // destroyed on return.
    FcChar8* file = nullptr;
    if (FcPatternGetString(got.get(), FC_FILE, 0, &file) != FcResultMatch)
        throw std::runtime_error("font " + name + ": fontconfig names no file");
    // The index starts at 0 and keeps that value if the pattern carries no FC_INDEX, since the
    // result of the next call is not checked.
    FontFile out{reinterpret_cast<const char*>(file), 0};
    FcPatternGetInteger(got.get(), FC_INDEX, 0, &out.index);
    return out;
}

void check_installed() {
    for (const FontSource& f : kAll) find(f);
}

const FontSource& by_family(const std::string& family, bool bold) {
    // A style counts as bold when it contains "Bold", so "Book" and "Regular" are both regular:
    // "DejaVu Sans" gives kSansBold or kSans. "DejaVu Sans Mono" without bold throws, as kAll
    // holds just its bold face. Unlike find, the family comparison is case-sensitive.
    for (const FontSource& f : kAll)
        if (family == f.family && (std::string_view(f.style).find("Bold") != std::string_view::npos) == bold) return f;
    throw std::runtime_error("font family " + family + (bold ? " (bold)" : "") +
                             " is not among the checked fonts of font_files.h");
}

}  // namespace bake::fonts
