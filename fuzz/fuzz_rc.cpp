// Fuzz target: the resource script parser and the table writer. Any text
// gives a script or one short plain line of error; the tables written for
// a script hold only printable ASCII and no "??" (no trigraph can start),
// and each label written can be read back exactly.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "tools/rcembed/rc_parser.h"
#include "tools/rcembed/table_writer.h"

namespace {

// The value of the C++ string literal that starts at text[at] (a quote),
// as the table writer writes them: \" \\ \? and three-digit octal escapes.
std::string ReadLiteral(const std::string& text, size_t at) {
    std::string value;
    for (size_t i = at + 1; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] != '\\') {
            value += text[i];
        } else if (text[i + 1] >= '0' && text[i + 1] <= '7') {
            value += static_cast<char>((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0'));
            i += 3;
        } else {
            value += text[++i];
        }
    }
    return value;
}

void CheckTables(const rcembed::Script& script, const std::string& tables) {
    FuzzCheck(tables.find("??") == std::string::npos, "no trigraph");
    for (const char c : tables)
        FuzzCheck(c == '\n' || (c >= 0x20 && c < 0x7F), "printable tables");
    for (const rcembed::Menu& menu : script.menus) {
        for (const rcembed::MenuPopup& popup : menu.popups) {
            for (const rcembed::MenuItem& item : popup.items) {
                if (!item.label) continue;
                // Some literal of the tables, read back, is the label exactly.
                bool found = false;
                for (size_t at = tables.find("{\""); at != std::string::npos && !found;
                     at = tables.find("{\"", at + 1))
                    found = ReadLiteral(tables, at + 1) == *item.label;
                FuzzCheck(found, "a label reads back");
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    rcembed::Script script;
    try {
        // No folder: an #include or a file is only ever named, never found.
        script = rcembed::ParseScript(text, "fuzz.rc", "/nonexistent-fuzz-folder");
    } catch (const rcembed::RcError& e) {
        FuzzCheck(IsShortPlainLine(e.what(), 1024), "error message");
        return 0;
    }
    const std::vector<std::vector<unsigned char>> contents(script.files.size(), {0x42, 0x4D});
    CheckTables(script, rcembed::WriteTables(script, contents, "fuzz.rc"));
    return 0;
}
