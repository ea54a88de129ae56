// Writes the C++ source that defines the resource tables read by
// platform/resources/resources.cpp (declared in platform/resources/resource_table.h).
#pragma once

#include <string>
#include <vector>

#include "tools/rcembed/rc_script.h"

namespace rcembed {

// contents[i] holds the bytes of script.files[i]; sourceName is named in
// the generated file's header comment. With `packed` (packed[i] the packed
// form of contents[i]) the tables hold the packed bytes and the room for
// the program to expand them into (kPackedResources).
std::string WriteTables(const Script& script, const std::vector<std::vector<unsigned char>>& contents,
                        const std::string& sourceName,
                        const std::vector<std::vector<unsigned char>>* packed = nullptr);

}  // namespace rcembed
