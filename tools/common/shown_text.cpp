// Escaping and shortening of quoted input.
#include "tools/common/shown_text.h"

#include <cstdio>

namespace tools {

namespace {

// One byte as it is shown.
std::string ShownByte(unsigned char c) {
    if (c == '\n') return "\\n";
    if (c == '\r') return "\\r";
    if (c == '\t') return "\\t";
    if (c >= 0x20 && c < 0x7F) return std::string(1, static_cast<char>(c));
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\x%02X", c);
    return escape;
}

}  // namespace

std::string Shown(std::string_view text, size_t maxBytes) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const std::string piece = ShownByte(static_cast<unsigned char>(text[i]));
        if (out.size() + piece.size() > maxBytes) return out + "...";
        out += piece;
    }
    return out;
}

}  // namespace tools
