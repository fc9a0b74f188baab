#pragma once
// A gold amount on screen. The label always reads the amount held now, from the frame it changes; a gain
// shows beside it: a "+N" that rises into the purse and fades, a few coins that fly in after it, and a bounce
// of the label's scale; with calm motion (Runtime::access) only the "+N" shows, still, and fades. A payment
// shows at once with no flourish. The motion runs on real time, so it plays
// under a ring frozen for an intro or a critical panel too.
#include <array>
#include <cstdint>
#include <optional>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/fwd.h"

namespace roost {

class GoldTicker : public engine::Behaviour {
public:
    static constexpr float kTickSeconds = 0.6f;  // real time of the gain's flight and the purse's bounce
    static constexpr float kBounce = 0.18f;      // how much the label grows at the top of its bounce
    static constexpr int kCoins = 3;

    engine::Label* label = nullptr;  // on this object
    engine::Label* gain = nullptr;   // the "+N" beside it, shown while a gain flies in
    std::array<engine::GameObject*, kCoins> coins{};

    // The amount to show: the label reads it at once; a larger one than before also plays the gain.
    void Show(std::int64_t amount);
    std::int64_t Shown() const { return shown_.value_or(0); }
    // Whether a gain is still flying in.
    bool Playing() const { return elapsed_ < kTickSeconds; }

    void Update() override;

private:
    void Settle();

    std::optional<std::int64_t> shown_;
    float elapsed_ = kTickSeconds;
    engine::Vec2 home_{};  // the gain label's place beside the purse
    std::array<engine::Vec2, kCoins> coinFrom_{};
};

// Puts a ticker on the label's object, with its gain label and coins as siblings of the label; the label's
// amount from now on goes through it.
GoldTicker& AddGoldTicker(engine::Label& label);
// The ticker of a label, when it has one.
GoldTicker* TickerOf(engine::Label* label);

}  // namespace roost
