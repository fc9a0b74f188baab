#pragma once
// Animation state machines. A controller is data: states with procedural clips (offset, scale, rotation and
// colour curves, sprite frames) and transitions fired by triggers or bools. A state's clip ends by going back
// to the default state unless it loops or a transition says otherwise.
//
// Pose units: offsetX/offsetY are world units in the object's frame for sprites (multiplied by the object's
// lossy scale, like a child's position) and canvas units for widgets. Clips are authored facing right: the
// sprite renderer mirrors offsetX (draws -offsetX) when the SpriteRenderer has flipX. Rotation is degrees,
// counter-clockwise. Missing tracks leave offsets and rotation at 0 and scale, tint and alpha at 1.
//
// Controller files live in assets/animators/<Name>.json and load by resource path
// ("Animators/CritPanel_Ginaw"):
// {
//   "defaultState": "Idle", "unscaledTime": false,
//   "states": [ { "name": "Idle", "duration": 1.2, "loop": true,
//                 "tracks": { "offsetY": [[0, 0], [0.6, 0.05], [1.2, 0]], "scaleX": [...], "scaleY": [...],
//                             "offsetX": [...], "rotation": [...], "alpha": [...],
//                             "tintR": [...], "tintG": [...], "tintB": [...] },
//                 "sprites": [[0, "rooster_black"], [0.1, "rooster_black_attack"]],
//                 "next": "Idle" } ],
//   "transitions": [ { "from": "Any", "trigger": "isAttack", "to": "Attack" },
//                    { "from": "Closed", "bool": "isOpen", "value": true, "to": "Open" } ]
// }
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Sprite.h"

namespace engine {

class Image;
class Log;
class Resources;

struct AnimCurve {
    std::vector<std::pair<float, float>> keys;  // (time, value), sorted by time; linear between keys
    float Evaluate(float t) const;
};

struct AnimState {
    std::string name;
    float duration = 1;
    bool loop = false;
    std::map<std::string, AnimCurve, std::less<>> tracks;
    std::vector<std::pair<float, std::string>> sprites;  // (time, sprite name)
    std::string next;  // state after the clip ends (default state when empty)
    // The share of the clip's movement (offset, turn, stretch) kept for a player who asked for calm motion
    // ("calm" in the file): 1 keeps it all, 0 holds the object still; colours and frames always play.
    float calm = 1;
};

struct AnimTransition {
    std::string from;  // a state name or "Any"
    std::string trigger;
    std::string boolName;
    bool boolValue = true;
    std::string to;
};

class AnimatorController {
public:
    std::string name;
    std::string defaultState;
    bool unscaledTime = false;  // plays on through time scale 0 (panels shown while the game is frozen)
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;

    const AnimState* Find(const std::string& state) const;
    // Parses a controller file's text; nothing (and an error line) when it is not a controller.
    static std::shared_ptr<const AnimatorController> FromJson(const std::string& text,
                                                              const std::string& name, Log& log);
};
using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

class Animator final : public Component {
public:
    Animator() : Component(Kind::Animator) {}
    // Replacing the controller restarts at its default state; parameters are kept.
    void SetController(AnimatorControllerPtr controller);
    const AnimatorControllerPtr& Controller() const { return controller_; }

    // A trigger stays set until a transition takes it, ResetTrigger, or one whole frame has gone by unused.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;

    const std::string& CurrentState() const { return state_; }
    float StateTime() const { return stateTime_; }
    // Every trigger fired since the run began, for checks ("isAttack" fired on the blue rooster).
    const std::vector<std::string>& FiredTriggers() const { return fired_; }

    // Advances by the frame's step (game or real time, by the controller) and poses the object; with
    // `reducedMotion` each state moves by its `calm` share.
    void Evaluate(float gameDelta, float realDelta, Resources& resources, bool reducedMotion = false);
    // Real seconds until the pose would change by itself: 0 while a clip moves (or a trigger waits), the
    // rest of a still clip that ends, infinity for a still loop or no controller.
    double NextChangeIn(float timeScale) const;

private:
    void Enter(const std::string& state);
    // The state named state_ in the controller, with its pose tracks looked up once.
    void Bind();
    void ApplyPose(float t, Resources& resources);
    AnimatorControllerPtr controller_;
    const AnimState* bound_ = nullptr;
    std::vector<const AnimTransition*> leaving_;  // the transitions from "Any" or from state_, in order
    std::array<const AnimCurve*, 9> curves_{};    // by PoseTrack; null: the track is missing or empty
    // The object's sprite renderer and image, looked up again when a component is added.
    std::size_t componentsSeen_ = 0;
    SpriteRenderer* spriteRenderer_ = nullptr;
    Image* image_ = nullptr;
    std::set<std::string> triggers_;
    std::set<std::string> waitedTriggers_;  // set triggers that have already waited through one Evaluate
    std::map<std::string, bool> bools_;
    std::string state_;
    float stateTime_ = 0;
    bool reducedMotion_ = false;
    std::vector<std::string> fired_;
};

}  // namespace engine
