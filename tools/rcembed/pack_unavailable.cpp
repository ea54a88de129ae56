// rcembed --pack where the build has no packer (the cross builds' own tool).
#include <stdexcept>

#include "tools/rcembed/pack.h"

namespace rcembed {

std::vector<unsigned char> Pack(const std::vector<unsigned char>&) {
    throw std::runtime_error("--pack: this rcembed was built without Zopfli");
}

}  // namespace rcembed
