#pragma once
// One run of the game: owns time, scenes, input, storage, preferences, log, random numbers, clock, system
// info, audio, physics, widgets, resources, texts and the advert service. Tests make a fresh headless Runtime
// each.
//
// Frame order (Step):
//   1. input: queued keys and pointer events become this frame's; the advert service counts down
//   2. button handlers: pointer events are routed to widgets
//   3. start steps of newly active behaviours
//   4. ticks
//   5. routines whose wait is over
//   6. animators
//   7. physics at a fixed step on scaled time (none at time scale 0)
//   8. end of frame: destructions, then scene loads and removals
//   (9. drawing is the window's, after Step returns)
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Accessibility.h"
#include "engine/Ads.h"
#include "engine/Audio.h"
#include "engine/Behaviour.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Prefab.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "engine/SystemInfo.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "engine/Wiring.h"
#include "engine/detail/ObjectLists.h"

namespace engine {

namespace detail {
class RoutineScheduler;
struct DataFileCache;
}  // namespace detail

struct RuntimeConfig {
    std::string dataDir;     // persistent data directory (created when missing)
    std::string appDataDir;  // application data directory; dataDir/app when empty
    // Where the assets are read from, searched in order; empty: the folder FindAssetRoot finds.
    std::vector<std::string> assetDirs;
    std::vector<std::string> layers{"Default"};  // physics layer names, index = layer
    std::uint64_t seed = 0;
    int ramMB = 4096;
    float fixedRealDelta = 1.0f / 60;  // the real-time step of Step()
    bool logToStderr = true;
    // Shared by the runtimes of one run over the same assets (see AssetShelf); none: each reads its own.
    std::shared_ptr<AssetShelf> assetShelf;
};

class Runtime {
public:
    explicit Runtime(RuntimeConfig config);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // --- services ---
    Log log;
    Time time;
    Input input;
    // Every draw that decides play: a seed gives the same fights, rolls and offers.
    Random random;
    // Draws that only decorate (a cry's variant, the camera's shake, the loading screen's art): how many
    // there are, which follows the frame rate and the sounds shipped, never moves the draws of play.
    Random looks;
    Clock clock;
    // Counts the references scene builders hand over; tests take one away to see the build stop.
    WiringProbe wiring;
    SystemInfo system;
    Storage storage;
    Preferences prefs;
    Localization text;
    Resources resources;
    Layers layers;
    AudioSystem audio;
    SimulatedAds ads;
    SceneManager scenes;
    UiSystem ui;
    Physics physics;
    // Text size, calm motion, high contrast and captions, as the player set them (see
    // engine/Accessibility.h).
    Accessibility access;

    // --- frames ---
    // One frame with the fixed real-time step (headless).
    void Step() { Step(config_.fixedRealDelta); }
    // One frame with a measured real-time step (window).
    void Step(float realDelta);
    void StepFrames(int frames);
    // Runs fixed-step frames until this many seconds of real time have passed.
    void StepSeconds(double realSeconds);
    void SetTimeScale(float scale);

    // --- frames played back ---
    // From the next Step on, the frames are these real-time steps, in order, as a recorded stretch of play
    // had them: each Step runs as many of them as the real time it is given (times the speed) has room
    // for, so a window shows them at their own pace, or `speed` times faster, and every one of them is run
    // whatever is shown. Once they are used up, Step goes back to the time it is given. A held game runs
    // none of them.
    void PlayFrames(std::vector<float> realDeltas);
    void SetFrameSpeed(int speed) { frameSpeed_ = speed < 1 ? 1 : speed; }
    int FrameSpeed() const { return frameSpeed_; }
    std::size_t FramesToPlay() const { return playFrames_.size() - nextPlayFrame_; }
    void StopPlayingFrames();
    // The game time the physics has not stepped yet (under one fixed step): where a frame falls between
    // physics steps. Saved and put back, with the generators, to play a stretch again as it went.
    double PhysicsPhase() const { return physicsAccumulator_; }
    void SetPhysicsPhase(double phase) { physicsAccumulator_ = phase >= 0 ? phase : 0; }
    // Nothing on disk changes while `scene` is loaded (Storage::BeginSandbox); when it unloads, the files
    // and preferences are the disk's again.
    void SandboxUntilUnloaded(const Scene& scene);
    // While the game is held it stands still: no time passes for it (game or real), routines do not resume,
    // animators and physics wait; input, button handlers, start steps and ticks go on, so a question on
    // screen can be answered, and scene changes land as ever. Unloading a scene lets go of the hold.
    void SetHeld(bool held) { held_ = held; }
    // The window has the player's attention. Without it the game is held and its sound paused, as on a
    // phone sent to the background; the window loop and the `focus` script command set it.
    void SetFocus(bool focused);
    bool HasFocus() const { return focused_; }
    bool Held() const { return held_ || !focused_; }

    // --- objects ---
    // The first active object of that name in any loaded scene, or null.
    GameObject* Find(std::string_view name) const;
    // Destroys the object (and its subtree) at the end of this frame, or once `delay` seconds of game time
    // have passed.
    void Destroy(GameObject& object, float delay = 0);
    // Builds a copy of the template as a root of the active scene, at a world position.
    GameObject& Instantiate(const Prefab& prefab, Vec3 position = {});
    GameObject* MainCamera() const;

    // Starts a routine hosted by `host` (the routine then lives as long as the host is active).
    RoutineId StartRoutine(GameObject& host, Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines(GameObject& host);
    std::size_t RunningRoutines() const;

    // --- application ---
    // The frame pacing the game asks for; the window loop follows it. vSyncCount 0: no wait for the display;
    // targetFrameRate 0 or less: as fast as the display allows.
    int vSyncCount = 1;
    int targetFrameRate = 60;
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    const RuntimeConfig& Config() const { return config_; }

    // --- idle windows ---
    // Real seconds until something would change without an input event: 0 when something moves now (a clip,
    // a body, a load, a routine looking at a condition every frame), infinity when nothing is due. The window
    // sleeps that long when a frame looked like the last one.
    double NextChangeIn() const;
    // For what the engine cannot see coming: a countdown read from the clock asks for a frame in this many
    // real seconds. Holds until that frame.
    void RequestFrameIn(double realSeconds);

    // --- the engine's lists (see engine/detail/ObjectLists.h) ---
    // Something the lists hold may have changed: an object created, moved, activated, deactivated or
    // destroyed, a component added, a scene loaded or removed.
    void NoteTreeChanged() { ++treeChanges_; }
    // The lists, rebuilt first when the tree changed since they were last built.
    const detail::ObjectLists& Lists() const;

    // What a frame's ticks or animators go through: a copy of the list as last rebuilt, and which of it was
    // enabled as the step began.
    template <class T>
    struct Batch {
        std::vector<Handle<T>> items;
        std::vector<char> enabled;
        std::uint64_t of = ~std::uint64_t{0};  // the list's rebuild count when copied
    };

    // The asset data files read so far (engine/DataFile.h).
    detail::DataFileCache& DataFiles() { return *dataFiles_; }

    // --- what the game keeps for a run ---
    // The run's one T, made from the runtime (`T(Runtime&)`) on first use and kept as long as the runtime:
    // the game's own state of a whole run beside the engine's services (its settings). The engine knows
    // nothing of T.
    template <class T>
    T& Own() {
        static const char kind = 0;  // one address per T
        for (auto& [key, object] : owned_)
            if (key == &kind) return *static_cast<T*>(object.get());
        owned_.emplace_back(&kind, std::make_shared<T>(*this));
        return *static_cast<T*>(owned_.back().second.get());
    }

private:
    friend class GameObject;
    friend class Scene;
    friend class SceneManager;
    void RunStartSteps();
    void RunTicks();
    void RunAnimators();
    void RunPhysics();
    void EndOfFrame();
    void OnDeactivated(GameObject& object);
    void OnSceneUnloading(Scene& scene);
    void OnComponentAdded(Component& component);
    // OnEnable of a behaviour that became active; held back while a scene or a template is being built, so
    // it sees the whole tree.
    void QueueEnable(Behaviour& behaviour);
    void BeginBuild() { ++building_; }
    void EndBuild();
    // Ends a build whose scene waits to be put in place: its OnEnable calls wait for ReleaseHeldEnables.
    void EndBuildHeld();
    void ReleaseHeldEnables(Scene& scene);

    void StepOnce(float realDelta);

    RuntimeConfig config_;
    std::vector<float> playFrames_;
    std::size_t nextPlayFrame_ = 0;
    double playBudget_ = 0;
    int frameSpeed_ = 1;
    const Scene* sandboxScene_ = nullptr;
    bool held_ = false;
    bool focused_ = true;
    std::unique_ptr<detail::RoutineScheduler> routines_;
    std::unique_ptr<detail::DataFileCache> dataFiles_;
    struct DelayedDestroy {
        Handle<GameObject> object;
        double due;
    };
    std::vector<Handle<GameObject>> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Handle<Behaviour>> pendingStarts_;
    std::vector<Handle<Behaviour>> startBatch_;  // the frame's start steps, taken from pendingStarts_
    std::vector<Handle<Behaviour>> pendingEnables_;
    std::vector<Handle<Behaviour>> heldEnables_;
    std::vector<Handle<AudioSource>> pendingAutoPlay_;
    int building_ = 0;
    double physicsAccumulator_ = 0;
    std::uint64_t treeChanges_ = 0;
    double frameRequestedAt_ = -1;  // unscaled time a frame was asked for, or <0
    mutable detail::ObjectLists lists_;
    Batch<Behaviour> tickBatch_;
    Batch<Animator> animatorBatch_;
    bool quitRequested_ = false;
    // Last, so it goes first: what it holds may still use the services above as it is freed.
    std::vector<std::pair<const void*, std::shared_ptr<void>>> owned_;
};

}  // namespace engine
