#include "fight/GoldTicker.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/Runtime.h"
#include "engine/Ui.h"

namespace roost {

void GoldTicker::Show(std::int64_t amount) {
    if (shown_ && amount == target_) return;
    // Less than the amount counted to is a payment, even while a gain still counts.
    if (!shown_ || amount < target_) {
        target_ = amount;
        elapsed_ = kTickSeconds;
        Write(amount);
        gameObject().visual.scale = {1, 1};
        return;
    }
    // A second gain while the first still counts goes on from where the count is.
    from_ = *shown_;
    target_ = amount;
    elapsed_ = 0;
}

void GoldTicker::Update() {
    if (elapsed_ >= kTickSeconds) return;
    elapsed_ = std::min(kTickSeconds, elapsed_ + runtime().time.unscaledDeltaTime);
    const float t = elapsed_ / kTickSeconds;
    const float eased = 1 - (1 - t) * (1 - t);
    Write(from_ + static_cast<std::int64_t>(std::llround(static_cast<double>(target_ - from_) * eased)));
    const float grow = 1 + kBounce * std::sin(std::numbers::pi_v<float> * t);
    gameObject().visual.scale = {grow, grow};
}

void GoldTicker::Write(std::int64_t value) {
    shown_ = value;
    if (label) label->text = std::to_string(value);
}

GoldTicker& AddGoldTicker(engine::Label& label) {
    auto& ticker = label.gameObject().AddComponent<GoldTicker>();
    ticker.label = &label;
    return ticker;
}

GoldTicker* TickerOf(engine::Label* label) {
    return label ? label->gameObject().GetComponent<GoldTicker>() : nullptr;
}

}  // namespace roost
