#include "fight/GoldTicker.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "engine/UiBuild.h"

namespace roost {
namespace {

constexpr float kRiseFrom = 60;    // canvas units below the amount where the "+N" appears
constexpr float kRiseTo = 30;      // and where it fades, just under the amount, never on it
constexpr float kCoinSpread = 90;  // how far below and aside the coins start
constexpr float kCoinStagger = 0.12f;

float EaseOut(float t) {
    return 1 - (1 - t) * (1 - t);
}

}  // namespace

void GoldTicker::Show(std::int64_t amount) {
    if (shown_ && amount == *shown_) return;
    const bool grew = shown_ && amount > *shown_;
    const std::int64_t was = shown_.value_or(amount);
    shown_ = amount;
    if (label) label->text = std::to_string(amount);
    if (!grew) {
        Settle();
        return;
    }
    // The amount itself is already on the label; the flourish beside it says how much came in.
    elapsed_ = 0;
    if (gain) {
        gain->text = "+" + std::to_string(amount - was);
        gain->gameObject().SetActive(true);
    }
    // The coins' starts are drawn whether they fly or not, so the decorations that follow look the same
    // with calm motion on or off.
    engine::Random& looks = runtime().looks;
    for (int i = 0; i < kCoins; ++i)
        coinFrom_[static_cast<std::size_t>(i)] = {looks.Range(-kCoinSpread, kCoinSpread),
                                                  looks.Range(kCoinSpread * 0.6f, kCoinSpread * 1.2f)};
    Update();
}

void GoldTicker::Settle() {
    elapsed_ = kTickSeconds;
    gameObject().visual.scale = {1, 1};
    if (gain) gain->gameObject().SetActive(false);
    for (engine::GameObject* coin : coins)
        if (coin) coin->SetActive(false);
}

void GoldTicker::Update() {
    if (elapsed_ >= kTickSeconds) return;
    elapsed_ = std::min(kTickSeconds, elapsed_ + runtime().time.unscaledDeltaTime);
    if (elapsed_ >= kTickSeconds) {
        Settle();
        return;
    }
    const float t = elapsed_ / kTickSeconds;
    // With calm motion the "+N" stands still where it would come to rest and fades there; the purse keeps
    // its size and no coin flies. Read every frame, so the choice applies to a gain already in flight.
    const bool calm = runtime().access.reducedMotion;
    const float grow = calm ? 1 : 1 + kBounce * std::sin(std::numbers::pi_v<float> * t);
    gameObject().visual.scale = {grow, grow};
    if (gain) {
        // Larger text is taller: the "+N" keeps as far from the amount in lines of it.
        const float lines = engine::TextScale(runtime().access.textSize);
        auto& pose = gain->gameObject().visual;
        pose.offset = {0, lines * (calm ? kRiseTo : kRiseTo + (kRiseFrom - kRiseTo) * (1 - EaseOut(t)))};
        pose.tint = {1, 1, 1, std::clamp(2 * (1 - t), 0.0f, 1.0f)};
    }
    for (int i = 0; i < kCoins; ++i) {
        engine::GameObject* coin = coins[static_cast<std::size_t>(i)];
        if (!coin) continue;
        coin->SetActive(!calm);
        if (calm) continue;
        const float start = kCoinStagger * static_cast<float>(i);
        const float c = std::clamp((elapsed_ - start) / (kTickSeconds - start), 0.0f, 1.0f);
        const engine::Vec2 from = coinFrom_[static_cast<std::size_t>(i)];
        const float left = 1 - EaseOut(c);
        coin->visual.offset = {from.x * left, from.y * left};
        coin->visual.tint = {1, 1, 1, c >= 1 ? 0.0f : std::min(1.0f, 4 * c + 0.25f)};
    }
}

GoldTicker& AddGoldTicker(engine::Label& label) {
    engine::GameObject& self = label.gameObject();
    auto& ticker = self.AddComponent<GoldTicker>();
    ticker.label = &label;
    engine::GameObject* parent = self.Parent();
    auto* rect = self.GetComponent<engine::RectTransform>();
    if (!parent || !rect) return ticker;
    // Siblings drawn after the label, on its rectangle: the gain rises onto it, the coins fall into it.
    engine::Label& gain = engine::MakeLabel(*parent, self.name + "Gain",
                                            {.text = "+0",
                                             .fontSize = std::max(24, label.fontSize * 2 / 3),
                                             .bold = true,
                                             .color = {0.55f, 1, 0.45f, 1},
                                             .align = label.align});
    gain.anyLanguage = true;
    auto* gainRect = gain.gameObject().GetComponent<engine::RectTransform>();
    gainRect->anchorMin = rect->anchorMin;
    gainRect->anchorMax = rect->anchorMax;
    gainRect->pivot = rect->pivot;
    gainRect->anchoredPosition = rect->anchoredPosition;
    gainRect->sizeDelta = rect->sizeDelta;
    gain.gameObject().SetActive(false);
    ticker.gain = &gain;
    const float coinSize = std::max(24.0f, rect->sizeDelta.y * 0.6f);
    for (int i = 0; i < GoldTicker::kCoins; ++i) {
        engine::Image& coin =
            engine::MakeImage(*parent, self.name + "Coin" + std::to_string(i),
                              {.rect = {.size = {coinSize, coinSize}}, .sprite = "icon_coin"});
        auto* coinRect = coin.gameObject().GetComponent<engine::RectTransform>();
        coinRect->anchorMin = rect->anchorMin;
        coinRect->anchorMax = rect->anchorMax;
        coinRect->pivot = {0.5f, 0.5f};
        // The coins land on the label's left end, where the purse's own coin sits beside the number.
        const float left = rect->anchoredPosition.x - rect->pivot.x * rect->sizeDelta.x;
        const float middle = rect->anchoredPosition.y + (0.5f - rect->pivot.y) * rect->sizeDelta.y;
        coinRect->anchoredPosition = {left + coinSize / 2, middle};
        coin.gameObject().SetActive(false);
        ticker.coins[static_cast<std::size_t>(i)] = &coin.gameObject();
    }
    return ticker;
}

GoldTicker* TickerOf(engine::Label* label) {
    return label ? label->gameObject().GetComponent<GoldTicker>() : nullptr;
}

}  // namespace roost
