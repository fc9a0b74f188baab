#pragma once
// How the player asked the game to look and sound for them, beside the three everyday settings: the size of
// every text, calm motion, a high-contrast palette and captions for the sounds that carry meaning. The
// runtime holds one (`Runtime::access`), read from its own file when the game starts; the settings screen
// edits it, and every scene reads it when it builds and as it draws.
#include <optional>
#include <string_view>

namespace engine {

enum class TextSize { Normal, Large, Larger };

// How much larger every text is drawn: 1, 1.25 or 1.5.
inline float TextScale(TextSize size) {
    switch (size) {
        case TextSize::Large:
            return 1.25f;
        case TextSize::Larger:
            return 1.5f;
        case TextSize::Normal:
            break;
    }
    return 1.0f;
}

// Its name in files, scripts and on the command line: "normal", "large", "larger".
inline const char* TextSizeName(TextSize size) {
    switch (size) {
        case TextSize::Large:
            return "large";
        case TextSize::Larger:
            return "larger";
        case TextSize::Normal:
            break;
    }
    return "normal";
}

// The size a name gives, or nothing for a name that is none of the three.
inline std::optional<TextSize> TextSizeNamed(std::string_view name) {
    if (name == "normal") return TextSize::Normal;
    if (name == "large") return TextSize::Large;
    if (name == "larger") return TextSize::Larger;
    return std::nullopt;
}

inline constexpr TextSize kTextSizes[] = {TextSize::Normal, TextSize::Large, TextSize::Larger};

struct Accessibility {
    TextSize textSize = TextSize::Normal;
    bool reducedMotion = false;  // no camera shake, no screen flashes, softer recoil
    bool highContrast = false;   // side colours, outlines and panels in the high-contrast palette
    bool captions = false;       // a short caption for each sound that carries meaning

    bool operator==(const Accessibility&) const = default;
};

}  // namespace engine
