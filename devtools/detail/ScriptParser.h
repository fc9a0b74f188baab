#pragma once
// The words of one scenario-script line, and the typed reads of them that every command shares. A read that
// fails throws ScriptError, which the runner reports as an error in the script (with the line) and stops.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace devtools::detail {

// A fault in the script itself (unknown command, bad argument, bad path), as opposed to a failed check.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScriptWord {
    std::string text;
    bool quoted = false;  // `"missing"` is a text to compare, `missing` is the keyword
};

// Splits a line into words: spaces separate, double quotes keep spaces (with \" \\ and \n escapes), and `#`
// outside quotes ends the line. Throws ScriptError for an unterminated quote or an unknown escape.
std::vector<ScriptWord> SplitLine(std::string_view line);

// A quoted form of a text, the way a script would write it.
std::string Quote(std::string_view text);

// One parsed line. Word 0 is the command; reads are by absolute index.
class ScriptLine {
public:
    explicit ScriptLine(std::vector<ScriptWord> words) : words_(std::move(words)) {}

    std::size_t Size() const { return words_.size(); }
    const ScriptWord& Word(std::size_t i) const;
    const std::string& Text(std::size_t i) const { return Word(i).text; }
    bool IsKeyword(std::size_t i, std::string_view keyword) const;

    int Int(std::size_t i) const;
    std::uint64_t Unsigned(std::size_t i) const;
    double Number(std::size_t i) const;  // finite
    bool YesNo(std::size_t i) const;
    // The index of word i among the choices, or a ScriptError listing them.
    std::size_t OneOf(std::size_t i, const std::vector<std::string_view>& choices) const;

private:
    std::vector<ScriptWord> words_;
};

std::optional<int> ParseInt(std::string_view text);
std::optional<double> ParseNumber(std::string_view text);

}  // namespace devtools::detail
