#include "engine/Contrast.h"

#include <algorithm>
#include <cmath>

#include "engine/Ui.h"
#include "engine/UiBuild.h"

namespace engine {

namespace {
float Linear(float channel) {
    const float c = std::clamp(channel, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

bool SameRgb(Color a, Color b) {
    constexpr float kNear = 0.004f;  // about one step of eight bits
    return std::fabs(a.r - b.r) < kNear && std::fabs(a.g - b.g) < kNear && std::fabs(a.b - b.b) < kNear;
}

Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};
constexpr float kVisible = 0.05f;  // fainter than this, a widget is not what a text is read against
}  // namespace

float RelativeLuminance(Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float ContrastRatio(Color a, Color b) {
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color Over(Color over, Color under) {
    const Color o = over.Clamped(), u = under.Clamped();
    return {o.r * o.a + u.r * (1 - o.a), o.g * o.a + u.g * (1 - o.a), o.b * o.a + u.b * (1 - o.a), 1};
}

bool IsLargeText(int fontSize, bool bold) {
    // 18 and 14 points bold at the design height of 720, where a point is 4/3 of a unit.
    return fontSize >= 24 || (bold && fontSize >= 19);
}

Color HighContrastFill(Color c) {
    if (SameRgb(c, palette::kPanel))
        // The panel's 85 % becomes whole; a panel faded further (a fade in or out) keeps its share of it.
        return WithAlpha(palette::high::kPanel, std::min(1.0f, c.a / palette::kPanel.a));
    if (SameRgb(c, palette::kButton)) return WithAlpha(palette::high::kButton, c.a);
    if (SameRgb(c, palette::kRim)) return WithAlpha(palette::high::kRim, c.a);
    if (SameRgb(c, palette::kText)) return WithAlpha(palette::high::kText, c.a);
    if (SameRgb(c, palette::kBlue)) return WithAlpha(palette::high::kBlue, c.a);
    if (SameRgb(c, palette::kRed)) return WithAlpha(palette::high::kRed, c.a);
    return c;
}

Color HighContrastSliderFill(Color c) {
    if (SameRgb(c, palette::kButton)) return WithAlpha(palette::high::kSliderFill, c.a);
    return HighContrastFill(c);
}

Color ReadableOn(Color text, Color ground, float ratio) {
    const Color t = text.Clamped();
    if (ContrastRatio(t, ground) >= ratio) return text;
    // Towards white first (the game's texts are light, on dark panels). On a ground too light for white the
    // text turns to the art's dark outline colour (or black) outright: half way there is only a muddy grey.
    if (ContrastRatio(kWhite, ground) < ratio)
        return WithAlpha(ContrastRatio(palette::kOutline, ground) >= ratio ? palette::kOutline : kBlack, t.a);
    const Color goal = kWhite;
    float lo = 0, hi = 1;  // the share of the way to the goal: too little at lo, enough at hi
    for (int i = 0; i < 16; ++i) {
        const float mid = (lo + hi) / 2;
        (ContrastRatio(Color::Lerp(t, goal, mid), ground) >= ratio ? hi : lo) = mid;
    }
    return WithAlpha(Color::Lerp(t, goal, hi), t.a);
}

std::optional<Color> GroundOf(const std::vector<UiDrawItem>& items, std::size_t label) {
    if (label >= items.size()) return std::nullopt;
    const Vec2 centre = items[label].rect.Center();
    for (std::size_t i = label; i-- > 0;) {
        const UiDrawItem& item = items[i];
        if (item.openList || !item.rect.Contains(centre)) continue;
        if (const auto* img = dynamic_cast<const Image*>(item.widget)) {
            if (img->color.Clamped().a < kVisible) continue;
            if (img->style == ImageStyle::Sprite) {
                if (!img->sprite && !img->animSprite) continue;  // nothing drawn
                return std::nullopt;
            }
            return HighContrastFill(img->color);
        }
        if (const auto* slider = dynamic_cast<const Slider*>(item.widget)) {
            // The fill runs from the left to the value; the track shows beyond it.
            const float filled = item.rect.x + item.rect.w * slider->NormalizedValue();
            if (centre.x <= filled) return HighContrastSliderFill(slider->fillColor);
            return palette::high::kTrack;
        }
    }
    return std::nullopt;
}

Color HighContrastText(const std::vector<UiDrawItem>& items, std::size_t label) {
    const auto* l = label < items.size() ? dynamic_cast<const Label*>(items[label].widget) : nullptr;
    if (!l) return {};
    const float ratio = IsLargeText(l->fontSize, l->bold) ? kLargeTextContrast : kTextContrast;
    const Color text = HighContrastFill(l->color);
    const std::optional<Color> ground = GroundOf(items, label);
    if (!ground) return ReadableOn(text, palette::kOutline, ratio);
    const Color onWhite = Over(*ground, kWhite), onBlack = Over(*ground, kBlack);
    Color c = ReadableOn(text, onWhite, ratio);
    if (ContrastRatio(c.Clamped(), onBlack) < ratio) c = ReadableOn(c, onBlack, ratio);
    return c;
}

}  // namespace engine
