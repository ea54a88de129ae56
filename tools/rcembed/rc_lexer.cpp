// Tokenizer of resource scripts and the headers that they include.
#include "tools/rcembed/rc_lexer.h"

#include <cctype>

#include "tools/common/shown_text.h"
#include "tools/rcembed/rc_script.h"

namespace rcembed {
namespace {

class Lexer {
public:
    Lexer(const std::string& text, const std::string& file, bool directivesOnly)
        : text_(text), file_(file), directivesOnly_(directivesOnly) {}

    std::vector<Token> Run() {
        std::vector<Token> tokens;
        while (true) {
            SkipSpaceAndComments();
            if (AtEnd()) break;
            const int line = line_;
            const char c = text_[pos_];
            if (c == '#' && atLineStart_) {
                ++pos_;
                tokens.push_back({TokenKind::Directive, ReadDirective(), line});
                continue;
            }
            atLineStart_ = false;
            if (directivesOnly_) {
                if (c == '"') ReadString();
                else ++pos_;
                continue;
            }
            tokens.push_back(ReadToken(c, line));
        }
        tokens.push_back({TokenKind::EndOfFile, "", line_});
        return tokens;
    }

private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek(size_t ahead = 0) const {
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
    }
    [[noreturn]] void Fail(int line, const std::string& message) const {
        throw RcError(file_, line, message);
    }

    static bool IsWordChar(char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    }

    void NewLine() {
        ++line_;
        atLineStart_ = true;
    }

    // Leaves pos_ on the first character that is neither space nor comment.
    void SkipSpaceAndComments() {
        while (!AtEnd()) {
            const char c = text_[pos_];
            if (c == '\n') {
                ++pos_;
                NewLine();
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++pos_;
            } else if (c == '/' && Peek(1) == '/') {
                while (!AtEnd() && text_[pos_] != '\n') ++pos_;
            } else if (c == '/' && Peek(1) == '*') {
                SkipBlockComment();
            } else {
                return;
            }
        }
    }

    void SkipBlockComment() {
        const int start = line_;
        pos_ += 2;
        while (!AtEnd() && !(text_[pos_] == '*' && Peek(1) == '/')) {
            if (text_[pos_] == '\n') ++line_;
            ++pos_;
        }
        if (AtEnd()) Fail(start, "unterminated /* comment");
        pos_ += 2;
    }

    Token ReadToken(char c, int line) {
        if (c == '"') return {TokenKind::String, ReadString(), line};
        if (c == ',') return Single(TokenKind::Comma, line);
        if (c == '{') return Single(TokenKind::Begin, line);
        if (c == '}') return Single(TokenKind::End, line);
        if (IsWordChar(c)) {
            const size_t start = pos_;
            while (!AtEnd() && IsWordChar(text_[pos_])) ++pos_;
            return {TokenKind::Word, text_.substr(start, pos_ - start), line};
        }
        Fail(line, "unexpected character '" + tools::Shown(std::string_view(&c, 1)) + "'");
    }

    Token Single(TokenKind kind, int line) {
        ++pos_;
        return {kind, text_.substr(pos_ - 1, 1), line};
    }

    // A quoted string: "" stands for one quote; \t \n \\ \" are escapes.
    std::string ReadString() {
        const int start = line_;
        std::string value;
        ++pos_;
        while (true) {
            if (AtEnd() || text_[pos_] == '\n') Fail(start, "unterminated string");
            const char c = text_[pos_++];
            if (c == '"') {
                if (Peek() != '"') return value;
                ++pos_;
                value += '"';
            } else if (c == '\\' && !AtEnd() && text_[pos_] != '\n') {
                value += Escape(text_[pos_++]);
            } else {
                value += c;
            }
        }
    }

    static std::string Escape(char c) {
        switch (c) {
            case 't': return "\t";
            case 'n': return "\n";
            case '\\': return "\\";
            case '"': return "\"";
            default: return std::string("\\") + c;
        }
    }

    // The rest of a preprocessor line, comments replaced by a space.
    std::string ReadDirective() {
        std::string line;
        while (!AtEnd() && text_[pos_] != '\n') {
            const char c = text_[pos_];
            if (c == '/' && Peek(1) == '/') break;
            if (c == '/' && Peek(1) == '*') {
                SkipBlockComment();
                line += ' ';
            } else if (c == '"') {
                const size_t start = pos_;
                ReadString();
                line += text_.substr(start, pos_ - start);
            } else {
                line += c;
                ++pos_;
            }
        }
        return line;
    }

    const std::string& text_;
    const std::string& file_;
    const bool directivesOnly_;
    size_t pos_ = 0;
    int line_ = 1;
    bool atLineStart_ = true;
};

}  // namespace

std::vector<Token> Tokenize(const std::string& text, const std::string& file,
                            bool directivesOnly) {
    return Lexer(text, file, directivesOnly).Run();
}

}  // namespace rcembed
