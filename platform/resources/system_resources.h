// The executable's own resources as the system finds them (Windows only),
// seen through standard types alone, so that the layer's files need not
// include the system's headers: system_resources.cpp is the one file
// that does.
#pragma once

#include <span>

enum class SystemResourceKind { Bitmap, Icon, IconGroup, Menu };

// The bytes of the resource of this kind named `name` (letter case
// ignored), or numbered `id`; empty when there is none. They stay valid for
// the whole run.
std::span<const unsigned char> SystemResource(SystemResourceKind kind, const char* name);
std::span<const unsigned char> SystemResource(SystemResourceKind kind, unsigned id);
