#include "fight/HealthBar.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"

namespace roost {

using engine::Anchor;

namespace {
long Whole(float v) {
    // The small slack keeps float error from adding a point: 2.00005 reads 2, while 2.3 reads 3.
    // Negative health reads 0.
    return static_cast<long>(std::ceil(std::max(0.0f, v) - 1e-4f));
}
}  // namespace

std::string HealthBar::NumbersOf(float health, float max) {
    return std::to_string(Whole(health)) + " / " + std::to_string(Whole(max));
}

void HealthBar::ShowNumbers(float health, float max) {
    // Written anew only when a number changes (or the label was given another text).
    const std::pair<long, long> shown{Whole(health), Whole(max)};
    // Uses `number` unchecked, so callers test it first. The label's own text is compared too,
    // which brings the numbers back after something else has written there.
    if (shown == shownNumbers_ && number->text == shownText_) return;
    number->text = NumbersOf(health, max);
    shownNumbers_ = shown;
    shownText_ = number->text;
}

void HealthBar::Flash(bool critical) {
    // The full length is kept beside the time left, because Update fades by their ratio. A new hit
    // restarts the flash, even in the middle of another.
    flashLength_ = flashLeft_ = critical ? kCriticalFlashSeconds : kFlashSeconds;
    flashColor_ = critical ? kCriticalFlash : kHitFlash;
}

void HealthBar::ShowWhile(std::function<bool()> wanted) {
    visible = std::move(wanted);
    if (panel) panel->SetActive(!visible || visible());
}

void HealthBar::Update() {
    const bool wanted = !visible || visible();
    if (panel && panel->ActiveSelf() != wanted) panel->SetActive(wanted);
    if (!wanted) {
        lastHealth_.reset();
        return;
    }

    std::optional<HealthReading> reading = read ? read() : std::nullopt;
    // An empty side during a fight: its rooster has fallen, the bar stays at nothing.
    const float health = reading ? reading->health : 0;
    if (reading) {
        // Set again only when they differ: the bar's range and the name stay the same for a whole fight.
        const float max = std::max(reading->max, 0.001f);
        if (bar && (bar->minValue != 0 || bar->maxValue != max)) bar->SetRange(0, max);
        if (name && name->text != reading->name) name->text = reading->name;
        if (number) ShowNumbers(reading->health, reading->max);
    } else if (number && bar) {
        ShowNumbers(0, bar->maxValue);
    }
    if (bar) bar->SetValue(std::max(0.0f, health));

    const int criticals = reading ? reading->criticalHits : lastCriticals_;
    if (lastHealth_ && health < *lastHealth_ - 1e-4f) Flash(criticals > lastCriticals_);
    lastHealth_ = health;
    lastCriticals_ = criticals;

    const float dt = runtime().time.unscaledDeltaTime;
    if (flashLeft_ > 0) {
        // Full strength on the frame of the hit, then fading.
        const float k = flashLength_ > 0 ? flashLeft_ / flashLength_ : 0;
        flashLeft_ = std::max(0.0f, flashLeft_ - dt);
        // Calm motion: the bar lights at half strength and holds still.
        const bool calm = runtime().access.reducedMotion;
        if (frame) frame->color = engine::Color::Lerp(restColor, flashColor_, calm ? k * kCalmFlash : k);
        // A short shudder that dies with the flash; a sine, not a random draw, so play stays seeded.
        if (panel) panel->visual.offset = {calm ? 0.0f : std::sin(flashLeft_ * 90.0f) * 8.0f * k, 0};
    } else {
        if (frame) frame->color = restColor;
        if (panel) panel->visual.offset = {};
    }
}

HealthBar& MakeHealthBar(engine::GameObject& parent, const std::string& name, bool blue,
                         engine::RectDef rect) {
    engine::GameObject& holder = engine::MakeWidget(parent, name, rect);
    auto& hb = holder.AddComponent<HealthBar>();
    auto& panel = engine::MakePanel(holder, "Panel", {.blocksInput = false});
    hb.panel = &panel;
    hb.frame = panel.GetComponent<engine::Image>();
    hb.restColor = hb.frame ? hb.frame->color : engine::palette::kPanel;

    // For a bar of 400 by 66 the badge is 50 square, the name and slider are 310 wide, and both
    // move 30 away from the badge's side.
    const float h = rect.size.y;
    const float badge = h - 16;
    const float inner = rect.size.x - badge - 40;  // the room beside the badge
    const float shift = (badge + 10) / 2;
    const Anchor outer = blue ? Anchor::Left : Anchor::Right;
    engine::MakeImage(panel, "Badge",
                      {.rect = {.anchor = outer, .pos = {blue ? 10.0f : -10.0f, 0}, .size = {badge, badge}},
                       .sprite = blue ? "badge_blue" : "badge_red"});
    hb.name = &engine::MakeLabel(
        panel, "Name",
        {.rect = {.anchor = Anchor::Top, .pos = {blue ? shift : -shift, 4}, .size = {inner, h * 0.4f}},
         .fontSize = 22,
         .bold = true,
         .align = blue ? engine::TextAlign::Left : engine::TextAlign::Right});
    hb.bar = &engine::MakeSlider(
        panel, "Bar",
        {.rect = {.anchor = Anchor::Bottom, .pos = {blue ? shift : -shift, -6}, .size = {inner, h * 0.5f}},
         .max = 1,
         .value = 1,
         .fill = blue ? engine::palette::kBlue : engine::palette::kRed});
    // Shown, not moved: no knob, and no finger takes it.
    hb.bar->showHandle = false;
    if (auto* surface = hb.bar->gameObject().GetComponent<engine::Image>()) surface->raycastTarget = false;
    hb.number = &engine::MakeLabel(
        hb.bar->gameObject(), "Number",
        {.rect = {.anchor = Anchor::Stretch, .size = {0, 0}}, .fontSize = 22, .bold = true});
    return hb;
}

}  // namespace roost
