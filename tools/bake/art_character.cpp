#include "bake.h"

namespace bake {
void add_character_art(Catalogue& c) { (void)c; }
}  // namespace bake
