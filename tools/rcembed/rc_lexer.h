// Splits resource script text into words, quoted strings, punctuation and
// preprocessor lines, dropping // and /* */ comments and keeping each
// token's line for error messages.
#pragma once

#include <string>
#include <vector>

namespace rcembed {

enum class TokenKind { Word, String, Comma, Begin, End, Directive, EndOfFile };

struct Token {
    TokenKind kind;
    std::string text;  // a word, a string's value or a directive line after '#'
    int line;
};

// Throws RcError on an unterminated string or comment or a stray character.
// With directivesOnly, everything outside preprocessor lines is skipped, as
// in a C header that only matters for its #define lines.
std::vector<Token> Tokenize(const std::string& text, const std::string& file,
                            bool directivesOnly = false);

}  // namespace rcembed
