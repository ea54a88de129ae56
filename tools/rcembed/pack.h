// Packing of a resource's bytes for programs that expand them at start
// (rcembed --pack, the web program): deflated (by Zopfli), in the zlib
// format that the browser's DecompressionStream ('deflate') reads.
#pragma once

#include <vector>

namespace rcembed {

std::vector<unsigned char> Pack(const std::vector<unsigned char>& bytes);

}  // namespace rcembed
