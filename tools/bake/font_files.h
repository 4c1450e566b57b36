// The fonts the bake draws with, found through fontconfig by family and style. A font that is not
// installed stops the bake with the Debian package to install, rather than letting fontconfig hand
// out a look-alike that would silently change the art.
#pragma once
#include <string>

#include "bake.h"

namespace bake::fonts {

inline constexpr FontSource kCondensedBold{"DejaVu Sans Condensed", "Bold", "fonts-dejavu-extra"};
inline constexpr FontSource kSans{"DejaVu Sans", "Book", "fonts-dejavu-core"};
inline constexpr FontSource kSansBold{"DejaVu Sans", "Bold", "fonts-dejavu-core"};
inline constexpr FontSource kMonoBold{"DejaVu Sans Mono", "Bold", "fonts-dejavu-core"};
inline constexpr FontSource kBebas{"Bebas Neue", "Regular", "fonts-bebas-neue"};
inline constexpr FontSource kBebasBold{"Bebas Neue", "Bold", "fonts-bebas-neue"};
inline constexpr FontSource kEmoji{"Noto Color Emoji", "Regular", "fonts-noto-color-emoji"};
// Every font above; the bake checks them all before it draws anything.
inline constexpr FontSource kAll[] = {kCondensedBold, kSans, kSansBold, kMonoBold, kBebas, kBebasBold, kEmoji};

struct FontFile {
    std::string path;
    int index = 0;  // face within the file
};

// The installed file of `f`. Throws when fontconfig's best match is another family or style.
FontFile find(const FontSource& f);
// Throws on the first font of kAll that is missing, naming its package.
void check_installed();
// The checked font that Cairo's family-name selection picks for `family` (bold or regular); throws
// for a family not in kAll, so no unchecked family is ever drawn with.
const FontSource& by_family(const std::string& family, bool bold);

}  // namespace bake::fonts
