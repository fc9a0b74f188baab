/*
 * Counts a label from its current score to the controller's gold. Start reads the gold once, so
 * later changes to it are not followed, and CountTo redraws the number each frame.
 */
#include "betting/IncrementScore.h"

#include <algorithm>
#include <string>

#include "betting/GameManager.h"
#include "engine/Runtime.h"

namespace roost {

void IncrementScore::Start() {
    if (!gm_) {
        runtime().log.Error("IncrementScore on '" + gameObject().Path() + "' has no match controller");
        return;
    }
    scoreTarget = gm_->gold;
    StartRoutine(CountTo(scoreTarget));
}

engine::Routine IncrementScore::CountTo(std::int32_t target) {
    engine::Runtime& rt = runtime();
    const std::int32_t start = score_;
    co_await engine::Seconds(1);
    float timer = 0;
    auto show = [&] {
        rt.log.Info("Score: " + std::to_string(score_));
        if (scoreText) scoreText->text = std::to_string(score_);
    };
    while (timer <= duration) {
        // With duration 0.5 and timer 0.125, t is 0.25; a zero duration goes straight to 1.
        double t = duration > 0 ? std::clamp(timer / duration, 0.0f, 1.0f) : 1.0;
        // In double: the span between two 32-bit values does not fit a 32-bit float exactly.
        score_ = static_cast<std::int32_t>(start + (static_cast<double>(target) - start) * t);
        show();
        co_await engine::NextFrame();
        timer += rt.time.deltaTime;
    }
    // The last step can jump past duration before t reaches 1.
    score_ = target;
    show();
}

}  // namespace roost
