#include "bake.h"

namespace bake {
void add_sounds(Catalogue& c) { (void)c; }
}  // namespace bake
