/*
 * Loads animation controllers from JSON and plays them on a game object as a pose and a sprite
 * frame. FromJson parses the states and transitions, then CheckReferences mends or drops names
 * that lead nowhere. Each Evaluate takes at most one transition, ages the triggers, advances the
 * state's clock and ends in ApplyPose. Bind caches raw pointers into the controller for the
 * current state, so it has to run whenever state_ or controller_ changes; Enter and SetController
 * see to that.
 */
#include "engine/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Ui.h"

namespace engine {

// --- curves and controllers ----------------------------------------------------------------------------

float AnimCurve::Evaluate(float t) const {
    // The keys must be in time order, as ParseState leaves them. Outside their range the end
    // values hold: with keys (0, 0) and (2, 10), t = 0.5 gives 2.5 and t = 3 gives 10.
    if (keys.empty()) return 0;
    if (t <= keys.front().first) return keys.front().second;
    if (t >= keys.back().first) return keys.back().second;
    // The two returns above leave t strictly between the first and last key, so next is neither
    // begin nor end and std::prev is valid.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float x, const auto& k) { return x < k.first; });
    auto prev = std::prev(next);
    float span = next->first - prev->first;
    if (span <= 0) return next->second;
    return prev->second + (next->second - prev->second) * ((t - prev->first) / span);
}

// The first state wins if two share a name. The pointer leads into states, so it lasts only as
// long as that vector is left alone.
const AnimState* AnimatorController::Find(const std::string& state) const {
    for (const AnimState& s : states)
        if (s.name == state) return &s;
    return nullptr;
}

namespace {

using PlainJson = nlohmann::json;

// A missing name or a malformed key throws, and FromJson then rejects the whole controller; the
// other fields fall back to defaults.
AnimState ParseState(const PlainJson& j) {
    AnimState s;
    s.name = j.at("name").get<std::string>();
    s.duration = j.value("duration", 1.0f);
    s.loop = j.value("loop", false);
    s.next = j.value("next", std::string());
    // The share of the motion kept under reduced motion: 1 leaves the state as it is, 0 holds it
    // still.
    s.calm = std::clamp(j.value("calm", 1.0f), 0.0f, 1.0f);
    if (auto tracks = j.find("tracks"); tracks != j.end()) {
        for (auto& [track, keys] : tracks->items()) {
            AnimCurve& curve = s.tracks[track];
            for (const PlainJson& key : keys)
                curve.keys.emplace_back(key.at(0).get<float>(), key.at(1).get<float>());
            // Stable, so two keys at one time keep their file order and make a jump: the curve
            // runs up to the first and goes on from the second.
            std::stable_sort(curve.keys.begin(), curve.keys.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        }
    }
    if (auto sprites = j.find("sprites"); sprites != j.end()) {
        for (const PlainJson& frame : *sprites)
            s.sprites.emplace_back(frame.at(0).get<float>(), frame.at(1).get<std::string>());
        // FrameAt stops at the first frame still to come, so it needs this order.
        std::stable_sort(s.sprites.begin(), s.sprites.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    return s;
}

// Only "to" is required. A transition with neither trigger nor bool parses here and is dropped by
// CheckReferences.
AnimTransition ParseTransition(const PlainJson& j) {
    AnimTransition t;
    t.from = j.value("from", std::string("Any"));
    t.trigger = j.value("trigger", std::string());
    t.boolName = j.value("bool", std::string());
    t.boolValue = j.value("value", true);
    t.to = j.at("to").get<std::string>();
    return t;
}

// Drops what points at states that do not exist, so playing never has to ask.
void CheckReferences(AnimatorController& c, Log& log) {
    // front() is valid because FromJson has already refused an empty list. A default that was left
    // out is filled in silently; only a wrong name earns a warning.
    if (c.defaultState.empty() || !c.Find(c.defaultState)) {
        if (!c.defaultState.empty())
            log.Warning("Animator '" + c.name + "': no state '" + c.defaultState + "', starting in '" +
                        c.states.front().name + "'");
        c.defaultState = c.states.front().name;
    }
    for (AnimState& s : c.states)
        if (!s.next.empty() && !c.Find(s.next)) {
            log.Warning("Animator '" + c.name + "': state '" + s.name + "' goes on to unknown '" + s.next +
                        "'");
            // With next empty, Evaluate returns to the default state when this one ends.
            s.next.clear();
        }
    std::erase_if(c.transitions, [&](const AnimTransition& t) {
        bool known =
            c.Find(t.to) && (t.from == "Any" || c.Find(t.from)) && !(t.trigger.empty() && t.boolName.empty());
        if (!known) log.Warning("Animator '" + c.name + "': transition to '" + t.to + "' ignored");
        return !known;
    });
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const std::string& text,
                                                                       const std::string& name, Log& log) {
    // Bad input comes back as nullptr with a logged error, since the catch below also takes what
    // the JSON library throws.
    try {
        PlainJson j = PlainJson::parse(text);
        if (!j.is_object() || !j.contains("states") || !j["states"].is_array() || j["states"].empty()) {
            log.Error("Not an animator controller: " + name);
            return nullptr;
        }
        auto c = std::make_shared<AnimatorController>();
        c->name = name;
        c->defaultState = j.value("defaultState", std::string());
        c->unscaledTime = j.value("unscaledTime", false);
        for (const PlainJson& s : j["states"]) c->states.push_back(ParseState(s));
        if (auto transitions = j.find("transitions"); transitions != j.end())
            for (const PlainJson& t : *transitions) c->transitions.push_back(ParseTransition(t));
        CheckReferences(*c, log);
        return c;
    } catch (const std::exception& e) {
        log.Error("Not an animator controller: " + name + " (" + e.what() + ")");
        return nullptr;
    }
}

// --- Animator ------------------------------------------------------------------------------------------

void Animator::SetController(AnimatorControllerPtr controller) {
    // bound_, leaving_ and curves_ may point into the controller being replaced, so both paths
    // must reach Bind before anything reads them. Triggers and bools already set are kept for the
    // new controller.
    controller_ = std::move(controller);
    stateTime_ = 0;
    if (controller_) {
        state_ = controller_->defaultState;
        Bind();
        return;
    }
    state_.clear();
    Bind();
    // Without a controller Evaluate returns before it writes a pose, so the last pose and frame
    // would stay on the object if they were not cleared here.
    gameObject().visual = VisualPose{};
    if (auto* sr = gameObject().GetComponent<SpriteRenderer>()) sr->animSprite = nullptr;
    if (auto* image = gameObject().GetComponent<Image>()) image->animSprite = nullptr;
}

void Animator::SetTrigger(const std::string& name) {
    triggers_.insert(name);
    waitedTriggers_.erase(name);  // set again: a fresh frame to be taken in
    fired_.push_back(name);
}

// Clearing both keeps waitedTriggers_ a subset of triggers_, which the ageing loop in Evaluate
// relies on.
void Animator::ResetTrigger(const std::string& name) {
    triggers_.erase(name);
    waitedTriggers_.erase(name);
}

// A bool that was never set reads as false, so a transition waiting for false can be taken from
// the start.
bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::Enter(const std::string& state) {
    state_ = state;
    stateTime_ = 0;
    Bind();
}

namespace {
// The tracks a pose reads, in the order of Animator::curves_.
enum PoseTrack { kOffsetX, kOffsetY, kScaleX, kScaleY, kRotation, kTintR, kTintG, kTintB, kAlpha };
// Positions must match PoseTrack: Bind fills curves_ by index here and ApplyPose reads it by enum
// value, as with "rotation" at index 4 and kRotation.
constexpr std::array<std::string_view, 9> kPoseTrackNames{
    "offsetX", "offsetY", "scaleX", "scaleY", "rotation", "tintR", "tintG", "tintB", "alpha"};
}  // namespace

// Does the name lookups once per state so that a frame need not. leaving_ keeps the controller's
// order, so the earlier of two possible transitions wins.
void Animator::Bind() {
    bound_ = controller_ ? controller_->Find(state_) : nullptr;
    leaving_.clear();
    if (controller_)
        for (const AnimTransition& t : controller_->transitions)
            if (t.from == "Any" || t.from == state_) leaving_.push_back(&t);
    curves_.fill(nullptr);
    if (!bound_) return;
    // A track without keys stays null so that ApplyPose uses its neutral value; evaluating an
    // empty scale curve would give 0 and shrink the object to nothing.
    for (std::size_t i = 0; i < kPoseTrackNames.size(); ++i)
        if (auto it = bound_->tracks.find(kPoseTrackNames[i]);
            it != bound_->tracks.end() && !it->second.keys.empty())
            curves_[i] = &it->second;
}

namespace {

// The frame showing at `t`: the last one that has begun, or none before the first.
const std::string* FrameAt(const AnimState& s, float t) {
    const std::string* frame = nullptr;
    for (const auto& [at, sprite] : s.sprites) {
        if (at > t) break;
        frame = &sprite;
    }
    return frame;
}

void SetFrame(SpritePtr& slot, const std::string* frame, Resources& resources) {
    // No frame clears the slot. Otherwise the resources are asked only when the wanted name
    // differs from the sprite already there.
    if (!frame) {
        slot = nullptr;
    } else if (!slot || slot->name != *frame) {
        slot = resources.GetSprite(*frame);
    }
}

}  // namespace

// How long the picture stays as it is: 0 asks for the next frame, infinity means time alone will
// not change it.
double Animator::NextChangeIn(float timeScale) const {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    // A waiting trigger has to be taken or aged by the next Evaluate.
    if (!triggers_.empty()) return 0;
    if (!controller_) return kNever;
    const AnimState* state = controller_->Find(state_);
    if (!state) return 0;
    // A curve whose keys all share one value does not count as moving. With no keys the lambda
    // never runs, so front() is not touched.
    auto moves = [](const AnimCurve& c) {
        return std::any_of(c.keys.begin(), c.keys.end(),
                           [&](const auto& k) { return k.second != c.keys.front().second; });
    };
    for (const auto& [name, curve] : state->tracks)
        if (moves(curve)) return 0;
    if (state->sprites.size() > 1) return 0;
    if (state->loop) return kNever;
    // With duration 2 and stateTime_ 0.5 there are 1.5 seconds left, which last 3 real seconds at
    // a time scale of 0.5 and for ever at 0.
    double left = std::max(0.0, double(state->duration) - stateTime_);
    if (controller_->unscaledTime) return left;
    return timeScale > 0 ? left / timeScale : kNever;
}

void Animator::Evaluate(float gameDelta, float realDelta, Resources& resources, bool reducedMotion) {
    reducedMotion_ = reducedMotion;
    if (controller_) {
        // One transition a frame; a second trigger of the same frame is taken in the next.
        for (const AnimTransition* candidate : leaving_) {
            const AnimTransition& t = *candidate;
            // A named trigger decides alone and the bool is then ignored. Unlike a bool, it may
            // restart the state that is already playing.
            if (!t.trigger.empty()) {
                if (!triggers_.count(t.trigger)) continue;
                ResetTrigger(t.trigger);
            } else if (GetBool(t.boolName) != t.boolValue || t.to == state_) {
                continue;  // a held bool must not restart the state it already led to
            }
            Enter(t.to);
            // Enter has rebuilt leaving_, the very list being walked, so the loop must not take
            // another step.
            break;
        }
    }
    // A trigger nothing took gets one more frame, then goes, so it cannot fire long after the moment passed.
    for (auto it = triggers_.begin(); it != triggers_.end();) {
        // A trigger is marked in the first frame that leaves it untaken and removed in the second.
        if (waitedTriggers_.erase(*it)) {
            it = triggers_.erase(it);
        } else {
            waitedTriggers_.insert(*it);
            ++it;
        }
    }
    // Placed after the ageing, so triggers run out even with no controller set.
    if (!controller_) return;

    if (!bound_) {
        Enter(controller_->defaultState);
        if (!bound_) return;
    }
    const AnimState* state = bound_;
    stateTime_ += controller_->unscaledTime ? realDelta : gameDelta;
    if (state->loop) {
        // Keeps the remainder so the loop does not drift: with duration 1, a clock at 1.2 goes on
        // from 0.2. A duration of 0 is left out because fmod would give NaN.
        if (state->duration > 0) stateTime_ = std::fmod(stateTime_, state->duration);
    } else if (stateTime_ >= state->duration) {
        // Read before Enter resets the clock. A state of 1 second reached at 1.2 hands 0.2 on to
        // the next, capped below at that state's own duration, so only one state ends per frame.
        float over = stateTime_ - std::max(state->duration, 0.0f);
        Enter(state->next.empty() ? controller_->defaultState : state->next);
        state = bound_;
        if (!state) return;
        stateTime_ = std::min(over, std::max(state->duration, 0.0f));
    }
    ApplyPose(stateTime_, resources);
}

// Needs bound_ to be set, which Evaluate has checked. All pose fields are written each time, with
// neutral values for absent tracks, so nothing lingers from an earlier state.
void Animator::ApplyPose(float t, Resources& resources) {
    auto track = [&](PoseTrack which, float missing) {
        const AnimCurve* curve = curves_[which];
        return curve ? curve->Evaluate(t) : missing;
    };
    VisualPose& pose = gameObject().visual;
    pose.offset = {track(kOffsetX, 0), track(kOffsetY, 0)};
    pose.scale = {track(kScaleX, 1), track(kScaleY, 1)};
    pose.rotation = track(kRotation, 0);
    // Draws the motion towards rest, which is 0 for offset and rotation but 1 for scale: with k =
    // 0.5 a scale of 1.4 becomes 1.2. The tint is set afterwards and keeps its full strength.
    if (const float k = bound_->calm; reducedMotion_ && k < 1) {
        pose.offset = pose.offset * k;
        pose.scale = {1 + (pose.scale.x - 1) * k, 1 + (pose.scale.y - 1) * k};
        pose.rotation *= k;
    }
    pose.tint = {track(kTintR, 1), track(kTintG, 1), track(kTintB, 1), track(kAlpha, 1)};

    // Looks the two components up again only when the number of components changes, so a renderer
    // added later is picked up at the next pose.
    if (const std::size_t count = gameObject().Components().size(); count != componentsSeen_) {
        componentsSeen_ = count;
        spriteRenderer_ = gameObject().GetComponent<SpriteRenderer>();
        image_ = gameObject().GetComponent<Image>();
    }
    const std::string* frame = FrameAt(*bound_, t);
    if (spriteRenderer_) SetFrame(spriteRenderer_->animSprite, frame, resources);
    if (image_) SetFrame(image_->animSprite, frame, resources);
}

}  // namespace engine
