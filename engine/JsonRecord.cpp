/*
 * Turns records into JSON text and back, reporting failures as strings in which empty means
 * success. Writing goes from RecordWriter through the PutField overloads to Dump. Reading starts
 * in the RecordReader constructor, where ParseObject checks the text as a whole; then Take picks
 * the TakeField overload by the field's type. A reader must be asked Parsed first, since its other
 * methods use the parsed object without checking.
 */
#include "engine/JsonRecord.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine::detail {

namespace {
// Records are flat; anything this deep is damage or an attack on the parser, not a save.
constexpr int kMaxDepth = 32;

// Finds the first byte that breaks UTF-8 (overlong forms, surrogates and values past U+10FFFF included).
std::optional<std::size_t> FirstBadUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead byte fixes how many bytes follow, and for some leads it narrows the second one:
        // E0 and F0 raise the lower bound to shut out overlong forms, ED lowers the upper bound to
        // shut out surrogates, and F4 stops at U+10FFFF. C0 and C1 could only start overlong
        // forms, so they fall to the last branch.
        int extra;
        unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return i;
        }
        // The sequence runs past the end: with 3 bytes and a two-byte lead at index 2, 2 + 1 >= 3
        // reports index 2.
        if (i + extra >= s.size()) return i;
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if (k == 1 ? (b < lo || b > hi) : (b < 0x80 || b > 0xBF)) return i;
        }
        i += extra + 1;
    }
    return std::nullopt;
}

// Collects why the text is not JSON, in words a log reader can act on.
class Diagnosis : public nlohmann::json_sax<Json> {
public:
    // The value callbacks accept everything so that parsing runs on to the first error, the only
    // event of interest. The size is kept to tell a cut-off text from a syntax error.
    explicit Diagnosis(std::size_t size) : size_(size) {}
    std::string error;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        std::string what = ex.what();
        // 406 is nlohmann's id for a number too large to represent, which is valid syntax and so
        // gets its own wording.
        if (ex.id == 406) {
            error = "number out of range at byte " + std::to_string(position);
        } else if (position > size_ || what.find("unexpected end of input") != std::string::npos) {
            error = "truncated text (ends after " + std::to_string(size_) + " bytes)";
        } else {
            // nlohmann quotes the input after "last read"; the position says enough and keeps the log clean.
            auto cut = what.find("; last read");
            if (cut != std::string::npos) what.resize(cut);
            // Drops the library's prefix: "... while parsing value - invalid literal" becomes
            // "invalid literal".
            auto start = what.find(" - ");
            if (start != std::string::npos) what = what.substr(start + 3);
            error = "syntax error at byte " + std::to_string(position) + ": " + what;
        }
        return false;
    }

private:
    std::size_t size_;
};

const char* TypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a decimal number";
        default:
            return "something else";
    }
}

// Gives, for example: "myGold" should be a whole number, not a string.
std::string Wrong(const char* key, const char* expected, const Json& got) {
    return std::string("\"") + key + "\" should be " + expected + ", not " + TypeName(got);
}
}  // namespace

// The ordered map appends a new key at the end, so call order becomes the order in the text.
void PutField(Json& j, const char* key, std::int32_t v) {
    j[key] = v;
}
void PutField(Json& j, const char* key, float v) {
    j[key] = v;
}
void PutField(Json& j, const char* key, bool v) {
    j[key] = v;
}
void PutField(Json& j, const char* key, const std::string& v) {
    j[key] = v;
}

std::string TakeField(const Json& j, const char* key, std::int32_t& v) {
    auto it = j.find(key);
    // A missing key isn't an error here: v keeps its default, and the caller uses Has to notice
    // the gap.
    if (it == j.end()) return {};
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // Must come before the signed test, because is_number_integer is true for unsigned values too.
    // Read as int64, 18446744073709551615 would turn into -1 and pass the range check. Here
    // anything from 2147483648 up is refused.
    if (it->is_number_unsigned()) {
        auto u = it->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(kMax)) return std::string("\"") + key + "\" is out of range";
        v = static_cast<std::int32_t>(u);
        return {};
    }
    if (it->is_number_integer()) {
        auto i = it->get<std::int64_t>();
        if (i < kMin || i > kMax) return std::string("\"") + key + "\" is out of range";
        v = static_cast<std::int32_t>(i);
        return {};
    }
    // Decimals end up here even when whole, so 3.0 is refused. On every error v is left as it was.
    return Wrong(key, "a whole number", *it);
}

std::string TakeField(const Json& j, const char* key, float& v) {
    auto it = j.find(key);
    if (it == j.end()) return {};
    // Integers are accepted for a float field, but large ones round to the nearest float: 16777217
    // becomes 16777216.
    if (it->is_number_unsigned()) {
        v = static_cast<float>(it->get<std::uint64_t>());
    } else if (it->is_number_integer()) {
        v = static_cast<float>(it->get<std::int64_t>());
    } else if (it->is_number_float()) {
        const float f = it->get<float>();
        if (!std::isfinite(f)) return std::string("\"") + key + "\" is out of range";
        v = f;
    } else {
        return Wrong(key, "a number", *it);
    }
    return {};
}

std::string TakeField(const Json& j, const char* key, bool& v) {
    auto it = j.find(key);
    if (it == j.end()) return {};
    // No conversion from numbers: 0 and 1 are refused.
    if (!it->is_boolean()) return Wrong(key, "true or false", *it);
    v = it->get<bool>();
    return {};
}

std::string TakeField(const Json& j, const char* key, std::string& v) {
    auto it = j.find(key);
    if (it == j.end()) return {};
    if (!it->is_string()) return Wrong(key, "a string", *it);
    v = it->get<std::string>();
    return {};
}

std::optional<Json> ParseObject(std::string_view text, std::string& error) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        error = "empty text";
        return std::nullopt;
    }
    // Checked ahead of the parser so the error can name the exact offset of the bad byte.
    if (auto bad = FirstBadUtf8(text)) {
        error = "invalid UTF-8 at byte " + std::to_string(*bad);
        return std::nullopt;
    }
    bool tooDeep = false;
    auto limitDepth = [&](int depth, nlohmann::detail::parse_event_t event, Json&) {
        using E = nlohmann::detail::parse_event_t;
        // The outermost container arrives with depth 0, so 32 nested levels pass and the 33rd is
        // refused.
        if ((event == E::object_start || event == E::array_start) && depth >= kMaxDepth) {
            // Returning false only drops that container and parsing goes on, so the flag is what
            // makes the whole text fail.
            tooDeep = true;
            return false;
        }
        return true;
    };
    Json j = Json::parse(text.begin(), text.end(), limitDepth, /*allow_exceptions=*/false);
    if (tooDeep) {
        error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    if (j.is_discarded()) {
        // The non-throwing parse gives no reason, so the text is parsed a second time, on failure
        // only, to collect one. The final true also rejects anything after the first value.
        Diagnosis why(text.size());
        Json::sax_parse(text.begin(), text.end(), &why, nlohmann::detail::input_format_t::json, true);
        error = why.error.empty() ? "not JSON" : why.error;
        return std::nullopt;
    }
    // Valid JSON such as [1] or 5 still isn't a record.
    if (!j.is_object()) {
        error = std::string("expected an object, found ") + TypeName(j);
        return std::nullopt;
    }
    return j;
}

std::string Dump(const Json& j) {
    // nlohmann already writes floats in shortest round-trip form with a ".0" on whole numbers; "replace"
    // keeps a string with broken UTF-8 from throwing (it cannot come from a parsed file, only from code).
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Starts as an object rather than null, so a record without fields is written as {}.
RecordWriter::RecordWriter() : j_(std::make_unique<Json>(Json::object())) {}
RecordWriter::~RecordWriter() = default;
std::string RecordWriter::Dump() const {
    return detail::Dump(*j_);
}

RecordReader::RecordReader(std::string_view text) {
    // On failure j_ stays null and error holds the reason; on success error stays empty, and
    // FromJson goes on to use it for field errors.
    if (std::optional<Json> j = ParseObject(text, error)) j_ = std::make_unique<Json>(std::move(*j));
}
RecordReader::~RecordReader() = default;
bool RecordReader::Has(const char* key) const {
    return j_->contains(key);
}

}  // namespace engine::detail
