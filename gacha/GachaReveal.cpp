#include "gacha/GachaReveal.h"

#include <algorithm>

#include "engine/Runtime.h"

namespace roost {

namespace {
constexpr float kFlashSeconds = 0.3f;
constexpr float kSpringSeconds = 0.45f;
constexpr float kFlashAlpha = 0.55f;  // at its peak: a glow in the tier's colour, never a white-out
constexpr float kFlashRise = 0.35f;   // the share of the glow spent swelling before it fades
constexpr float kBurstAlpha = 0.85f;
constexpr float kBurstDegreesPerSecond = 12;

// Overshoots a little past 1 before settling, so the card lands with a bounce.
float EaseOutBack(float x) {
    constexpr float c1 = 1.70158f, c3 = c1 + 1;
    float u = x - 1;
    return 1 + c3 * u * u * u + c1 * u * u;
}
}  // namespace

void GachaReveal::Play(engine::Color tint) {
    if (mystery) mystery->SetActive(false);
    if (running_) StopRoutine(running_);
    running_ = StartRoutine(Show(tint));
}

void GachaReveal::Update() {
    // The rays keep turning slowly behind the prize once it has been shown (and stand still with calm
    // motion).
    if (burst && burst->color.a > 0 && !runtime().access.reducedMotion)
        burst->gameObject().visual.rotation += kBurstDegreesPerSecond * runtime().time.deltaTime;
}

engine::Routine GachaReveal::Show(engine::Color tint) {
    // The show runs on game time like the rest of the roll; a frozen game holds it where it is. With calm
    // motion there is no glow over the room and nothing flies: the prize and its rays fade in where they
    // rest.
    const bool calm = runtime().access.reducedMotion;
    float t = 0;
    while (t < std::max(kFlashSeconds, kSpringSeconds)) {
        float flashPart = std::clamp(t / kFlashSeconds, 0.0f, 1.0f);
        float springPart = std::clamp(t / kSpringSeconds, 0.0f, 1.0f);
        float spring = EaseOutBack(springPart);
        if (calm) {
            if (flash) flash->color.a = 0;
            if (prize) prize->gameObject().visual = {.tint = {1, 1, 1, springPart}};
            if (burst) {
                burst->color = {tint.r, tint.g, tint.b, kBurstAlpha * springPart};
                burst->gameObject().visual.scale = {1, 1};
            }
            co_await engine::NextFrame();
            t += runtime().time.deltaTime;
            continue;
        }
        if (flash) {
            // The room swells with the tier's colour as the cage gives way, then clears onto the prize.
            const float glow = flashPart < kFlashRise ? flashPart / kFlashRise
                                                      : 1 - (flashPart - kFlashRise) / (1 - kFlashRise);
            flash->color = {tint.r, tint.g, tint.b, kFlashAlpha * glow};
        }
        if (prize) {
            auto& pose = prize->gameObject().visual;
            pose.offset = cageOffset * (1 - springPart * springPart * (3 - 2 * springPart));
            float s = 0.2f + 0.8f * spring;
            pose.scale = {s, s};
        }
        if (burst) {
            burst->color = {tint.r, tint.g, tint.b, kBurstAlpha * springPart};
            float s = 0.3f + 0.7f * spring;
            burst->gameObject().visual.scale = {s, s};
        }
        co_await engine::NextFrame();
        t += runtime().time.deltaTime;
    }
    if (flash) flash->color.a = 0;
    if (prize) prize->gameObject().visual = {};
    if (burst) {
        burst->color = {tint.r, tint.g, tint.b, kBurstAlpha};
        burst->gameObject().visual.scale = {1, 1};
    }
    running_ = 0;
}

}  // namespace roost
