// The contact sheet: every baked sprite, a row of sampled frames with its name and frame count, so
// the art can be reviewed in one picture.
#pragma once
#include <string>

#include "manifest_out.h"

namespace bake {

// Writes the sheet to `file` (PNG); throws std::runtime_error when it cannot be written.
void write_gallery(const Baked& b, const std::string& file);

}  // namespace bake
