#include "bake.h"

namespace bake {
void add_effect_art(Catalogue& c) { (void)c; }
}  // namespace bake
