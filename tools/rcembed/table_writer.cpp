// Generated source for the resource tables: each file's bytes as a 4-byte
// aligned array of hex literals (20 a line), then the menus, then the two
// tables and their lengths. Packed (rcembed --pack), each file is an
// empty array of its size, which the program fills at start, and its
// packed bytes, listed in a third table.
#include "tools/rcembed/table_writer.h"

#include <cstdio>

namespace rcembed {
namespace {

constexpr int kBytesPerLine = 20;

// A C++ string literal; octal escapes, which end after three digits, for
// everything but printable ASCII. Every '?' is escaped, so that no two in a
// row can start a trigraph, whatever the label holds.
std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\' || c == '?') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
    }
    return out + "\"";
}

void WriteBytes(std::string& out, const std::string& symbol, const std::vector<unsigned char>& bytes) {
    static const char kHex[] = "0123456789abcdef";
    out += "alignas(4) const unsigned char " + symbol + "[" +
           std::to_string(bytes.empty() ? 1 : bytes.size()) + "] = {";
    if (bytes.empty()) out += "0";
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i % kBytesPerLine == 0) out += '\n';
        const char literal[5] = {'0', 'x', kHex[bytes[i] >> 4], kHex[bytes[i] & 15], ','};
        out.append(literal, 5);
    }
    out += "\n};\n\n";
}

// Zero-filled, so that the file's size costs the program nothing until
// it is expanded.
void WriteSpace(std::string& out, const std::string& symbol, size_t size) {
    out += "alignas(4) unsigned char " + symbol + "[" + std::to_string(size ? size : 1) + "];\n\n";
}

void WriteMenu(std::string& out, const Menu& menu, size_t m) {
    const std::string prefix = "kMenu" + std::to_string(m);
    for (size_t p = 0; p < menu.popups.size(); ++p) {
        const auto& items = menu.popups[p].items;
        if (items.empty()) continue;
        out += "const MenuItemResource " + prefix + "Popup" + std::to_string(p) + "[] = {\n";
        for (const MenuItem& item : items)
            out += "    {" + (item.label ? Quote(*item.label) : std::string("nullptr")) + ", " +
                   std::to_string(item.id) + "u},\n";
        out += "};\n";
    }
    if (menu.popups.empty()) return;
    out += "const MenuPopupResource " + prefix + "Popups[] = {\n";
    for (size_t p = 0; p < menu.popups.size(); ++p) {
        const auto& popup = menu.popups[p];
        const std::string items = popup.items.empty() ? "nullptr" : prefix + "Popup" + std::to_string(p);
        out += "    {" + Quote(popup.label) + ", " + items + ", " + std::to_string(popup.items.size()) + "},\n";
    }
    out += "};\n\n";
}

void WriteResourceTable(std::string& out, const Script& script,
                        const std::vector<std::vector<unsigned char>>& contents) {
    out += "const ResourceData kResources[] = {\n";
    for (size_t i = 0; i < script.files.size(); ++i) {
        const FileResource& f = script.files[i];
        const char* type = f.kind == FileKind::Icon ? "ResourceType::Icon" : "ResourceType::Bitmap";
        out += "    {" + std::string(type) + ", " + Quote(f.name) + ", kData" + std::to_string(i) + ", " +
               std::to_string(contents[i].size()) + "},\n";
    }
    if (script.files.empty()) out += "    {ResourceType::Bitmap, nullptr, nullptr, 0},\n";
    out += "};\nconst size_t kResourceCount = " + std::to_string(script.files.size()) + ";\n\n";
}

void WriteMenuTable(std::string& out, const Script& script) {
    out += "const MenuResource kMenus[] = {\n";
    for (size_t m = 0; m < script.menus.size(); ++m) {
        const Menu& menu = script.menus[m];
        const std::string popups = menu.popups.empty() ? "nullptr" : "kMenu" + std::to_string(m) + "Popups";
        out += "    {" + Quote(menu.name) + ", " + popups + ", " + std::to_string(menu.popups.size()) + "},\n";
    }
    if (script.menus.empty()) out += "    {nullptr, nullptr, 0},\n";
    out += "};\nconst size_t kMenuCount = " + std::to_string(script.menus.size()) + ";\n";
}

void WritePackedTable(std::string& out, const std::vector<std::vector<unsigned char>>& contents,
                      const std::vector<std::vector<unsigned char>>& packed) {
    out += "\nconst PackedResource kPackedResources[] = {\n";
    for (size_t i = 0; i < packed.size(); ++i)
        out += "    {kData" + std::to_string(i) + ", " + std::to_string(contents[i].size()) + ", kPacked" +
               std::to_string(i) + ", " + std::to_string(packed[i].size()) + "},\n";
    if (packed.empty()) out += "    {nullptr, 0, nullptr, 0},\n";
    out += "};\nconst size_t kPackedResourceCount = " + std::to_string(packed.size()) + ";\n";
}

}  // namespace

std::string WriteTables(const Script& script, const std::vector<std::vector<unsigned char>>& contents,
                        const std::string& sourceName, const std::vector<std::vector<unsigned char>>* packed) {
    size_t total = 0;
    for (const auto& c : contents) total += c.size();
    std::string out;
    out.reserve(total * 5 + total / kBytesPerLine + 4096);
    out += "// Generated by rcembed from " + sourceName + "; do not edit.\n";
    out += "#include \"platform/resources/resource_table.h\"\n\nnamespace {\n\n";
    for (size_t i = 0; i < contents.size(); ++i) {
        if (!packed) {
            WriteBytes(out, "kData" + std::to_string(i), contents[i]);
            continue;
        }
        WriteSpace(out, "kData" + std::to_string(i), contents[i].size());
        WriteBytes(out, "kPacked" + std::to_string(i), (*packed)[i]);
    }
    for (size_t m = 0; m < script.menus.size(); ++m) WriteMenu(out, script.menus[m], m);
    out += "}  // namespace\n\n";
    WriteResourceTable(out, script, contents);
    WriteMenuTable(out, script);
    if (packed) WritePackedTable(out, contents, *packed);
    return out;
}

}  // namespace rcembed
