// rcembed --pack: each file deflated by Zopfli, which searches far longer
// than zlib's best level for the shortest stream any inflater reads: the
// game's pictures 14,520 bytes with zlib -9, 13,272 with Zopfli.
#include "tools/rcembed/pack.h"

#include <zopfli/zopfli.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace rcembed {

std::vector<unsigned char> Pack(const std::vector<unsigned char>& bytes) {
    ZopfliOptions options;
    ZopfliInitOptions(&options);
    unsigned char* out = nullptr;
    size_t size = 0;
    ZopfliCompress(&options, ZOPFLI_FORMAT_ZLIB, bytes.data(), bytes.size(), &out, &size);
    // Zopfli's buffer comes from malloc, and an empty input still has its header.
    const std::unique_ptr<unsigned char, decltype(&std::free)> owned(out, &std::free);
    if (out == nullptr || size == 0) throw std::runtime_error("zopfli cannot pack");
    return std::vector<unsigned char>(out, out + size);
}

}  // namespace rcembed
