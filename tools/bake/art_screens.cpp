#include "bake.h"

namespace bake {
void add_screen_art(Catalogue& c) { (void)c; }
}  // namespace bake
