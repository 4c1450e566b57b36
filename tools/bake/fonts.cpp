#include "bake.h"

namespace bake {
void add_fonts_and_paths(Catalogue& c) { (void)c; }
}  // namespace bake
