// The atlas page decoder: the first two bytes give the page's size in bytes, the rest is its LZ4
// block. Beyond never reading or writing outside (the sanitizers watch), a block that decodes fills
// exactly that size: the same block refuses a page one byte larger.
#include <vector>

#include "fuzz_support.h"
#include "platform/assets/page_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t out = data[0] | std::size_t(data[1]) << 8;
    const std::span<const std::uint8_t> block(data + 2, size - 2);
    std::vector<std::uint8_t> page(out), bigger(out + 1);
    if (lz4_block_decode(block, page)) fuzz::check(!lz4_block_decode(block, bigger), "a block fills its page exactly");
    return 0;
}
