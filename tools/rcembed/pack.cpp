// rcembed --pack: each file deflated by zlib.
#include "tools/rcembed/pack.h"

#include <zlib.h>

#include <stdexcept>
#include <string>

namespace rcembed {

std::vector<unsigned char> Pack(const std::vector<unsigned char>& bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<unsigned char> packed(size);
    const int status = compress2(packed.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()),
                                 Z_BEST_COMPRESSION);
    if (status != Z_OK) throw std::runtime_error(std::string("zlib cannot pack: ") + zError(status));
    packed.resize(size);
    return packed;
}

}  // namespace rcembed
