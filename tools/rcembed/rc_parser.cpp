// Parser of resource scripts: preprocessor lines (#include, #define), icon
// and bitmap statements and menu blocks.
#include "tools/rcembed/rc_parser.h"

#include <cctype>
#include <map>

#include "tools/common/file_io.h"
#include "tools/common/shown_text.h"
#include "tools/rcembed/rc_lexer.h"

namespace rcembed {
namespace {

constexpr int kMaxIncludeDepth = 16;
// Headers that include each other's shared headers are read again each
// time (guards change nothing here), so a small tree can ask for millions
// of reads: the whole run reads at most this many.
constexpr int kMaxIncludes = 1000;

bool SameWord(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return i == a.size() && b[i] == '\0';
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// A C integer literal (decimal or 0x hex, optional U/L suffixes) that fits
// in 32 bits.
std::optional<uint32_t> ParseNumber(std::string s) {
    while (!s.empty() && (s.back() == 'L' || s.back() == 'l' || s.back() == 'U' || s.back() == 'u'))
        s.pop_back();
    int base = 10;
    size_t i = 0;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        i = 2;
    }
    if (i == s.size()) return std::nullopt;
    uint64_t value = 0;
    for (; i < s.size(); ++i) {
        const int c = std::tolower(static_cast<unsigned char>(s[i]));
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else return std::nullopt;
        value = value * base + digit;
        if (value > UINT32_MAX) return std::nullopt;
    }
    return static_cast<uint32_t>(value);
}

bool IsBegin(const Token& t) {
    return t.kind == TokenKind::Begin || (t.kind == TokenKind::Word && SameWord(t.text, "BEGIN"));
}
bool IsEnd(const Token& t) {
    return t.kind == TokenKind::End || (t.kind == TokenKind::Word && SameWord(t.text, "END"));
}
bool IsMemoryFlag(const Token& t) {
    if (t.kind != TokenKind::Word) return false;
    for (const char* flag : {"DISCARDABLE", "PRELOAD", "LOADONCALL", "MOVEABLE", "FIXED", "PURE", "IMPURE", "SHARED", "NONSHARED"})
        if (SameWord(t.text, flag)) return true;
    return false;
}

// A token's text as messages show it, between the given marks. (Built by
// appending: GCC 12 warns falsely about chains of std::string operator+.)
std::string Marked(const char* before, const std::string& text, const char* after) {
    std::string s = before;
    return s.append(tools::Shown(text)).append(after);
}

std::string Describe(const Token& t) {
    switch (t.kind) {
        case TokenKind::Word: return tools::Shown(t.text);
        case TokenKind::String: return Marked("\"", t.text, "\"");
        case TokenKind::EndOfFile: return "end of file";
        case TokenKind::Directive: return Marked("#", t.text, "");
        default: return Marked("'", t.text, "'");
    }
}

class Parser {
public:
    Script Parse(const std::string& text, const std::string& displayName,
                 const std::filesystem::path& baseDir) {
        file_ = displayName;
        baseDir_ = baseDir;
        tokens_ = Tokenize(text, file_);
        while (Peek().kind != TokenKind::EndOfFile) Statement();
        return std::move(script_);
    }

private:
    const Token& Peek() const { return tokens_[pos_]; }
    const Token& Take() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }
    [[noreturn]] void Fail(const Token& at, const std::string& message) const {
        throw RcError(file_, at.line, message);
    }
    [[noreturn]] void Expected(const std::string& what) const {
        Fail(Peek(), "expected " + what + ", found " + Describe(Peek()));
    }

    void Statement() {
        const Token& first = Take();
        if (first.kind == TokenKind::Directive) return ScriptDirective(first);
        if (first.kind != TokenKind::Word) Fail(first, "expected a resource name, found " + Describe(first));
        const Token& type = Peek();
        if (type.kind != TokenKind::Word) Expected("a resource type after " + tools::Shown(first.text));
        Take();
        if (SameWord(type.text, "ICON")) return FileStatement(first, FileKind::Icon);
        if (SameWord(type.text, "BITMAP")) return FileStatement(first, FileKind::Bitmap);
        if (SameWord(type.text, "MENU")) return MenuStatement(first);
        Fail(type, "unsupported resource type " + tools::Shown(type.text));
    }

    void SkipMemoryFlags() {
        while (IsMemoryFlag(Peek())) Take();
    }

    void FileStatement(const Token& name, FileKind kind) {
        const char* kindName = kind == FileKind::Icon ? "ICON" : "BITMAP";
        CheckUnique(name, kindName);
        SkipMemoryFlags();
        if (Peek().kind != TokenKind::String) Expected(std::string("a quoted file name after ") + kindName);
        const Token& file = Take();
        if (file.text.empty()) Fail(file, "empty file name");
        // The system would read the file named by the part before the NUL.
        if (file.text.find('\0') != std::string::npos) Fail(file, "file name contains a NUL byte");
        script_.files.push_back({kind, name.text, baseDir_ / tools::PathFromUtf8(file.text), file_, file.line});
    }

    void MenuStatement(const Token& name) {
        CheckUnique(name, "MENU");
        SkipMemoryFlags();
        Menu menu{name.text, {}};
        ExpectBegin("MENU " + tools::Shown(name.text));
        while (!IsEnd(Peek())) {
            const Token& t = Peek();
            if (t.kind == TokenKind::Word && SameWord(t.text, "POPUP")) {
                Take();
                menu.popups.push_back(Popup());
            } else if (t.kind == TokenKind::Word && SameWord(t.text, "MENUITEM")) {
                Fail(t, "MENUITEM outside a POPUP is not supported");
            } else {
                Expected("POPUP or END in MENU " + tools::Shown(name.text));
            }
        }
        Take();
        script_.menus.push_back(std::move(menu));
    }

    MenuPopup Popup() {
        if (Peek().kind != TokenKind::String) Expected("a quoted label after POPUP");
        MenuPopup popup{Take().text, {}};
        if (Peek().kind == TokenKind::Comma) Fail(Peek(), "POPUP options are not supported");
        ExpectBegin("POPUP \"" + tools::Shown(popup.label) + "\"");
        while (!IsEnd(Peek())) {
            const Token& t = Peek();
            if (t.kind == TokenKind::Word && SameWord(t.text, "MENUITEM")) {
                Take();
                popup.items.push_back(Item());
            } else if (t.kind == TokenKind::Word && SameWord(t.text, "POPUP")) {
                Fail(t, "nested POPUP menus are not supported");
            } else {
                Expected("MENUITEM or END in POPUP \"" + tools::Shown(popup.label) + "\"");
            }
        }
        Take();
        return popup;
    }

    MenuItem Item() {
        if (Peek().kind == TokenKind::Word && SameWord(Peek().text, "SEPARATOR")) {
            Take();
            return MenuItem{std::nullopt, 0};
        }
        if (Peek().kind != TokenKind::String) Expected("a quoted label or SEPARATOR after MENUITEM");
        MenuItem item{Take().text, 0};
        if (Peek().kind != TokenKind::Comma) Expected("',' and a command id after the MENUITEM label");
        Take();
        if (Peek().kind != TokenKind::Word) Expected("a command id");
        item.id = CommandId(Take());
        if (Peek().kind == TokenKind::Comma) Fail(Peek(), "MENUITEM options are not supported");
        return item;
    }

    uint32_t CommandId(const Token& t) {
        if (std::isdigit(static_cast<unsigned char>(t.text[0]))) {
            if (auto n = ParseNumber(t.text)) return *n;
            Fail(t, "bad number " + tools::Shown(t.text));
        }
        auto it = defines_.find(t.text);
        if (it != defines_.end()) return it->second;
        if (auto bad = badNumbers_.find(t.text); bad != badNumbers_.end())
            Fail(t, "id macro " + tools::Shown(t.text) + " is defined as " + tools::Shown(bad->second) +
                        ", which is not a 32-bit number");
        Fail(t, "unknown id macro " + tools::Shown(t.text));
    }

    void ExpectBegin(const std::string& owner) {
        if (!IsBegin(Peek())) Expected("BEGIN after " + owner);
        Take();
    }

    void CheckUnique(const Token& name, const std::string& kind) {
        auto [it, fresh] = firstLine_.emplace(kind + ":" + Upper(name.text), name.line);
        if (!fresh)
            Fail(name, "duplicate " + kind + " resource " + tools::Shown(name.text) + " (first at line " +
                           std::to_string(it->second) + ")");
    }

    // #include "file", #define, #pragma (ignored); nothing else.
    void ScriptDirective(const Token& t) {
        const std::string keyword = DirectiveKeyword(t.text);
        if (keyword == "include" || keyword == "define" || keyword == "pragma" || keyword.empty())
            return Directive(t, file_, baseDir_, 0);
        Fail(t, "unsupported directive #" + tools::Shown(keyword));
    }

    static std::string DirectiveKeyword(const std::string& text) {
        const std::string s = Trim(text);
        size_t n = 0;
        while (n < s.size() && std::isalpha(static_cast<unsigned char>(s[n]))) ++n;
        return s.substr(0, n);
    }

    void Directive(const Token& t, const std::string& file, const std::filesystem::path& dir, int depth) {
        const std::string keyword = DirectiveKeyword(t.text);
        const std::string rest = Trim(Trim(t.text).substr(keyword.size()));
        if (keyword == "include") Include(rest, t.line, file, dir, depth);
        else if (keyword == "define") Define(rest);
        // Other lines of a header (#pragma once, include guards) change nothing here.
    }

    void Include(const std::string& rest, int line, const std::string& file,
                 const std::filesystem::path& dir, int depth) {
        if (rest.size() < 3 || rest.front() != '"' || rest.find('"', 1) != rest.size() - 1)
            throw RcError(file, line, "expected #include \"file\"");
        if (depth >= kMaxIncludeDepth) throw RcError(file, line, "#include nested too deeply");
        if (++includes_ > kMaxIncludes)
            throw RcError(file, line, "more than " + std::to_string(kMaxIncludes) + " headers read in all");
        const std::string name = rest.substr(1, rest.size() - 2);
        if (name.find('\0') != std::string::npos) throw RcError(file, line, "#include file name contains a NUL byte");
        const std::filesystem::path path = dir / tools::PathFromUtf8(name);
        std::string why;
        auto text = tools::ReadWhole(path, kMaxScriptBytes, &why);
        if (!text) throw RcError(file, line, "cannot read \"" + tools::ShownPath(name) + "\": " + why);
        const std::string shown = path.string();
        for (const Token& d : Tokenize(*text, shown, true))
            if (d.kind == TokenKind::Directive) Directive(d, shown, path.parent_path(), depth + 1);
    }

    // Records NAME when its value is a number (possibly in parentheses) or a
    // name already recorded; other macros are not command ids.
    void Define(const std::string& rest) {
        size_t n = 0;
        while (n < rest.size() && (std::isalnum(static_cast<unsigned char>(rest[n])) || rest[n] == '_')) ++n;
        const std::string name = rest.substr(0, n);
        std::string value = Trim(rest.substr(n));
        if (name.empty() || value.empty()) return;
        while (value.size() >= 2 && value.front() == '(' && value.back() == ')')
            value = Trim(value.substr(1, value.size() - 2));
        badNumbers_.erase(name);
        defines_.erase(name);
        if (auto number = ParseNumber(value)) {
            defines_[name] = *number;
        } else if (auto it = defines_.find(value); it != defines_.end()) {
            defines_[name] = it->second;
        } else if (std::isdigit(static_cast<unsigned char>(value[0]))) {
            badNumbers_[name] = value;  // named if a menu uses it
        }
    }

    std::string file_;
    std::filesystem::path baseDir_;
    std::vector<Token> tokens_;
    size_t pos_ = 0;
    Script script_;
    std::map<std::string, uint32_t> defines_;
    std::map<std::string, std::string> badNumbers_;  // a name defined as a number too big, or malformed
    int includes_ = 0;
    std::map<std::string, int> firstLine_;
};

}  // namespace

Script ParseScript(const std::string& text, const std::string& displayName,
                   const std::filesystem::path& baseDir) {
    return Parser().Parse(text, displayName, baseDir);
}

Script LoadScript(const std::filesystem::path& path) {
    std::string why;
    auto text = tools::ReadWhole(path, kMaxScriptBytes, &why);
    if (!text) throw RcError(path.string(), 0, "cannot read the script: " + why);
    return ParseScript(*text, path.string(), path.parent_path());
}

}  // namespace rcembed
