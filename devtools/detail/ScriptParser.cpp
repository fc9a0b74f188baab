/*
 * Breaks a script line into words and reads those words as typed values. SplitLine produces the
 * words that a ScriptLine holds, and the typed reads reach them through Text and Word, so the
 * check for a missing argument sits in one place. ParseInt and ParseNumber answer a bad text with
 * nullopt, which Int and Number turn into a ScriptError that quotes it. Quote writes the same
 * escapes that SplitLine decodes.
 */
#include "devtools/detail/ScriptParser.h"

#include "engine/Compat.h"

#include <charconv>
#include <cmath>

namespace devtools::detail {

// A blank or comment-only line gives no words, while "" in quotes gives one empty word marked as
// quoted.
std::vector<ScriptWord> SplitLine(std::string_view line) {
    std::vector<ScriptWord> words;
    std::size_t i = 0;
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (i < line.size()) {
        if (isSpace(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        ScriptWord word;
        if (line[i] == '"') {
            word.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c != '\\') {
                    word.text += c;
                    continue;
                }
                // A backslash at the very end leaves closed false, so it is reported as a missing
                // closing quote.
                if (i >= line.size()) break;
                char e = line[i++];
                if (e == '"' || e == '\\')
                    word.text += e;
                else if (e == 'n')
                    word.text += '\n';
                else
                    throw ScriptError(std::string("unknown escape \\") + e + " in a quoted argument");
            }
            if (!closed) throw ScriptError("a quoted argument has no closing quote");
            // A quote glued to the next word is almost always a typo; say so instead of guessing.
            if (i < line.size() && !isSpace(line[i]) && line[i] != '#')
                throw ScriptError("a closing quote must be followed by a space");
        } else {
            // The first character is already known to be no space, quote or '#', so at least one
            // is taken and the outer loop moves on. A '#' also ends a word: abc#x reads as abc.
            while (i < line.size() && !isSpace(line[i]) && line[i] != '#') {
                if (line[i] == '"') throw ScriptError("a quote inside a word; quote the whole argument");
                word.text += line[i++];
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

// Escapes exactly the three characters SplitLine has escapes for, so a quoted text reads back
// unchanged.
std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\', out += c;
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + '"';
}

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end test rejects "12x"; a
    // value too large for int sets ec.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<double> ParseNumber(std::string_view text) {
    double value = 0;
    if (!engine::compat::ParseDouble(text, value) || !std::isfinite(value)) return std::nullopt;
    return value;
}

const ScriptWord& ScriptLine::Word(std::size_t i) const {
    if (i >= words_.size()) throw ScriptError("missing argument");
    return words_[i];
}

// Past the last word the answer is false, not an error, so a command can test for an optional
// keyword without asking Size first.
bool ScriptLine::IsKeyword(std::size_t i, std::string_view keyword) const {
    return i < words_.size() && !words_[i].quoted && words_[i].text == keyword;
}

int ScriptLine::Int(std::size_t i) const {
    if (auto v = ParseInt(Text(i))) return *v;
    throw ScriptError("expected a whole number, got " + Quote(Text(i)));
}

std::uint64_t ScriptLine::Unsigned(std::size_t i) const {
    const std::string& t = Text(i);
    std::uint64_t value = 0;
    // For an unsigned type from_chars takes no minus sign, so "-1" fails instead of wrapping
    // round.
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec != std::errc() || end != t.data() + t.size() || t.empty())
        throw ScriptError("expected a whole number of zero or more, got " + Quote(t));
    return value;
}

double ScriptLine::Number(std::size_t i) const {
    if (auto v = ParseNumber(Text(i))) return *v;
    throw ScriptError("expected a number, got " + Quote(Text(i)));
}

bool ScriptLine::YesNo(std::size_t i) const {
    // Relies on the order of the list: "no" is index 0 and "yes" index 1. Other words throw inside
    // OneOf.
    return OneOf(i, {"no", "yes"}) == 1;
}

std::size_t ScriptLine::OneOf(std::size_t i, const std::vector<std::string_view>& choices) const {
    const std::string& t = Text(i);
    std::string list;
    for (std::size_t k = 0; k < choices.size(); ++k) {
        if (choices[k] == t) return k;
        // The list is complete only when no choice matched, which is when the error needs it:
        // expected no|yes, got "maybe".
        list += (k ? "|" : "") + std::string(choices[k]);
    }
    throw ScriptError("expected " + list + ", got " + Quote(t));
}

}  // namespace devtools::detail
