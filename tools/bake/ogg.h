// OGG Vorbis encoding of the synthesised sounds, byte-for-byte repeatable: a fixed stream serial and
// a final granule position equal to the sample count, so loops keep their exact length.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "bake.h"

namespace bake {

// Checks that `pcm` is usable (rate, channels, finite samples); returns an error text or "".
std::string check_pcm(const Pcm& pcm);

// Encodes `pcm` (already checked) at VBR `quality` (-0.1..1). Throws std::runtime_error on failure.
std::vector<std::uint8_t> encode_ogg(const Pcm& pcm, std::uint32_t serial, float quality = 0.4f);

// The stream serial of a sound: a hash of its name, so it never changes between bakes.
std::uint32_t stream_serial(const std::string& name);

}  // namespace bake
