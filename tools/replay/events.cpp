// Reading the replay tool's event list.
#include "tools/replay/events.h"

#include <charconv>
#include <initializer_list>
#include <limits>
#include <optional>

#include "tools/common/shown_text.h"

namespace {

// What a mouse message can carry: signed 16-bit client coordinates.
constexpr int64_t kCoordMin = -32768;
constexpr int64_t kCoordMax = 32767;
constexpr int64_t kCommandMin = 100;
constexpr int64_t kCommandMax = 103;
constexpr int64_t kScreenMax = 8192;
constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();

struct Syntax {
    std::string_view word;
    int count;
    const char* operands;
};

constexpr Syntax kSyntax[] = {
    {"left", 2, "X Y"},
    {"right", 2, "X Y"},
    {"command", 1, "ID"},
    {"paint", 4, "LEFT TOP RIGHT BOTTOM"},
    {"clock", 1, "SECONDS"},
    {"screen", 2, "WIDTH HEIGHT"},
};

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
        if (end > i) words.push_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

// A line without its comment and its carriage return.
std::string_view Content(std::string_view line) {
    const size_t hash = line.find('#');
    if (hash != std::string_view::npos) line = line.substr(0, hash);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// Joins the parts into one message. (Built by appending: GCC 12 warns
// falsely about chains of std::string operator+ under -O3.)
std::string Join(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view p : parts) out.append(p);
    return out;
}

class LineReader {
public:
    explicit LineReader(ParseResult& result) : result_(result) {}

    void Read(int number, std::string_view text);

private:
    bool Fail(int number, std::string message) {
        result_.errorLine = number;
        result_.error = std::move(message);
        return false;
    }
    bool Number(int number, std::string_view word, int64_t min, int64_t max, int64_t* out);
    bool Operands(int number, const Syntax& syntax, const std::vector<std::string_view>& words,
                  int64_t* args);
    bool Check(int number, std::string_view word, const int64_t* args);

    ParseResult& result_;
    bool anyEvent_ = false;
};

bool LineReader::Number(int number, std::string_view word, int64_t min, int64_t max,
                        int64_t* out) {
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec == std::errc::invalid_argument || end != word.data() + word.size())
        return Fail(number, Join({"'", tools::Shown(word), "' is not a whole number"}));
    if (ec == std::errc::result_out_of_range || value < min || value > max)
        return Fail(number, Join({"'", tools::Shown(word), "' is out of range (", std::to_string(min), " to ",
                                  std::to_string(max), ")"}));
    *out = value;
    return true;
}

bool LineReader::Operands(int number, const Syntax& syntax,
                          const std::vector<std::string_view>& words, int64_t* args) {
    if (static_cast<int>(words.size()) - 1 != syntax.count)
        return Fail(number, Join({syntax.word, " takes ", std::to_string(syntax.count),
                                  syntax.count == 1 ? " number: " : " numbers: ", syntax.word, " ",
                                  syntax.operands}));
    int64_t min = kInt32Min, max = kInt32Max;
    if (syntax.word == "left" || syntax.word == "right") min = kCoordMin, max = kCoordMax;
    if (syntax.word == "command") min = kCommandMin, max = kCommandMax;
    if (syntax.word == "clock") min = 0, max = kInt64Max;
    if (syntax.word == "screen") min = 1, max = kScreenMax;
    for (int i = 0; i < syntax.count; ++i)
        if (!Number(number, words[i + 1], min, max, &args[i])) return false;
    return true;
}

bool LineReader::Check(int number, std::string_view word, const int64_t* args) {
    if (word == "paint" && (args[2] <= args[0] || args[3] <= args[1]))
        return Fail(number, "paint needs LEFT < RIGHT and TOP < BOTTOM");
    if (word == "screen" && anyEvent_)
        return Fail(number, "screen may only be the first event");
    return true;
}

void LineReader::Read(int number, std::string_view text) {
    const std::vector<std::string_view> words = Words(Content(text));
    if (words.empty()) return;
    const Syntax* syntax = nullptr;
    for (const Syntax& s : kSyntax)
        if (s.word == words[0]) syntax = &s;
    if (syntax == nullptr) {
        Fail(number, Join({"unknown event '", tools::Shown(words[0]),
                           "' (left, right, command, paint, clock, screen)"}));
        return;
    }
    int64_t args[4] = {0, 0, 0, 0};
    if (!Operands(number, *syntax, words, args) || !Check(number, syntax->word, args)) return;
    anyEvent_ = true;
    if (syntax->word == "screen") {
        result_.script.screen = CSize(static_cast<int>(args[0]), static_cast<int>(args[1]));
        return;
    }
    static constexpr EventKind kKinds[] = {EventKind::Left, EventKind::Right, EventKind::Command,
                                           EventKind::Paint, EventKind::Clock};
    Event event{kKinds[syntax - kSyntax], number, {args[0], args[1], args[2], args[3]}};
    result_.script.events.push_back(event);
}

}  // namespace

ParseResult ParseEvents(std::string_view text) {
    ParseResult result;
    LineReader reader(result);
    int number = 0;
    size_t start = 0;
    while (start < text.size() && result.ok()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        reader.Read(++number, text.substr(start, end - start));
        start = end + 1;
    }
    return result;
}
