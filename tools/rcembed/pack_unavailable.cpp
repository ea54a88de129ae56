// rcembed --pack where the build has no zlib (the Windows build's tool).
#include <stdexcept>

#include "tools/rcembed/pack.h"

namespace rcembed {

std::vector<unsigned char> Pack(const std::vector<unsigned char>&) {
    throw std::runtime_error("--pack: this rcembed was built without zlib");
}

}  // namespace rcembed
