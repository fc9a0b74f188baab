#pragma once
// A side's health bar for the three fights: the side's badge, the rooster's name, a bar in the side's colour
// that drops with each hit, its numbers ("3 / 5"), and a flash and a shake of the bar on every hit (gold and
// longer on a critical one); with calm motion, a softer flash and no shake.
//
// The bar reads its rooster every tick through `read`, so it follows a rooster replaced on its side, and the
// fighting behaviours need not know it. While `visible` says no (the pick screen is up) its panel is hidden.
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/UiBuild.h"
#include "engine/fwd.h"

namespace roost {

struct HealthReading {
    float health = 0;      // may be below zero after the killing blow
    float max = 1;         // the rooster's starting health
    int criticalHits = 0;  // critical hits it has taken so far
    std::string name;      // shown over the bar
};

class HealthBar final : public engine::Behaviour {
public:
    static constexpr float kFlashSeconds = 0.35f;          // real time, so it shows under a frozen ring too
    static constexpr float kCriticalFlashSeconds = 0.8f;   // real time
    static constexpr engine::Color kHitFlash{1, 1, 1, 1};  // the panel's colour at the moment of a hit
    static constexpr engine::Color kCriticalFlash{1, 0.8f, 0.2f, 1};
    static constexpr float kCalmFlash =
        0.5f;  // the flash's strength with calm motion, which drops the shudder

    // The rooster now on the side; nothing when the side is empty (its rooster has fallen and left it).
    std::function<std::optional<HealthReading>()> read;
    // Whether the bar is wanted now; always, when left empty.
    std::function<bool()> visible;
    // Sets `visible` and shows or hides the panel by it at once: a scene is drawn once before its first tick,
    // and a bar that is not wanted yet must not flash up in that frame.
    void ShowWhile(std::function<bool()> wanted);

    // Set by MakeHealthBar; they are children of this object.
    engine::GameObject* panel = nullptr;
    engine::Slider* bar = nullptr;
    engine::Label* number = nullptr;
    engine::Label* name = nullptr;
    engine::Image* frame = nullptr;
    engine::Color restColor{};

    void Update() override;

    // "3 / 5": whole numbers, rounded up so that a rooster still standing never reads 0.
    static std::string NumbersOf(float health, float max);

private:
    void Flash(bool critical);
    void ShowNumbers(float health, float max);

    std::optional<float> lastHealth_;
    int lastCriticals_ = 0;
    float flashLeft_ = 0;
    float flashLength_ = 0;
    engine::Color flashColor_{};
    std::pair<long, long> shownNumbers_{-1, -1};
    std::string shownText_;
};

// A health bar on `parent`: an always-active holder named `name` with the panel "Panel" under it
// (children "Badge", "Name", "Bar", and "Number" on the bar). Blue puts the badge on the left.
HealthBar& MakeHealthBar(engine::GameObject& parent, const std::string& name, bool blue,
                         engine::RectDef rect);

}  // namespace roost
