#pragma once
// A gold amount on screen. A gain counts up from the old amount to the new one in a short moment while the
// label gives a small bounce; a payment shows at once (the player sees the stake go at the press). Counts on
// real time, so it runs under a ring frozen for an intro or a critical panel too.
#include <cstdint>
#include <optional>

#include "engine/Behaviour.h"
#include "engine/fwd.h"

namespace roost {

class GoldTicker : public engine::Behaviour {
public:
    static constexpr float kTickSeconds = 0.5f;  // real time from the old amount to the new
    static constexpr float kBounce = 0.18f;      // how much the label grows at the top of its bounce

    engine::Label* label = nullptr;  // on this object

    // The amount to show; a first amount, or a smaller one, shows at once.
    void Show(std::int64_t amount);
    // The amount on the label now, and the one it is counting to.
    std::int64_t Shown() const { return shown_.value_or(0); }
    std::int64_t Target() const { return target_; }

    void Update() override;

private:
    void Write(std::int64_t value);

    std::optional<std::int64_t> shown_;
    std::int64_t from_ = 0;
    std::int64_t target_ = 0;
    float elapsed_ = kTickSeconds;
};

// Puts a ticker on the label's object; the label's amount from now on goes through it.
GoldTicker& AddGoldTicker(engine::Label& label);
// The ticker of a label, when it has one.
GoldTicker* TickerOf(engine::Label* label);

}  // namespace roost
