// One run of the game: its systems, its frame and its objects.
// [SECTION] frames              Step and the order of a frame's parts
// [SECTION] objects             finding, creating and destroying objects
// [SECTION] idle windows        frames with nothing to draw
// [SECTION] bookkeeping         time scale, quitting, the frame's counts
#include "engine/Runtime.h"

#include <algorithm>
#include <filesystem>

#include "engine/Behaviour.h"
#include "engine/DataFile.h"
#include "engine/Sprite.h"
#include "engine/detail/RoutineScheduler.h"

namespace engine {

namespace {
std::string AppDirOf(const RuntimeConfig& c) {
    if (!c.appDataDir.empty()) return c.appDataDir;
    return (std::filesystem::path(c.dataDir) / "app").string();
}

// Directories named in the config are taken as they are, without a search. An empty root still
// counts as found, because the test is on the optional and not on the string. On failure the
// runtime goes on with no directories, and every asset lookup then comes back empty.
std::vector<std::string> AssetDirsOf(const RuntimeConfig& c, Log& log) {
    if (!c.assetDirs.empty()) return c.assetDirs;
    std::vector<std::string> looked;
    if (std::optional<std::string> root = FindAssetRoot(&looked)) return {*root};
    std::string tried;
    for (const std::string& dir : looked) tried += (tried.empty() ? "" : ", ") + dir;
    log.Error("The game's assets were not found (looked in " + (tried.empty() ? "no folder" : tried) + ")");
    return {};
}

// The most physics steps one frame may take, so a long stall does not snowball.
constexpr int kMaxPhysicsStepsPerFrame = 8;

// This frame's batch: the enabled ones as the step begins (one enabled or added during it waits a frame).
// The batch copies the list only when the list was rebuilt; each frame it notes which are enabled.
template <class T>
void TakeEnabled(const std::vector<Handle<T>>& all, std::uint64_t rebuild, Runtime::Batch<T>& batch) {
    if (batch.of != rebuild) {
        batch.items = all;
        batch.of = rebuild;
    }
    batch.enabled.resize(batch.items.size());
    for (std::size_t i = 0; i < batch.items.size(); ++i) {
        T* t = batch.items[i].get();
        // A handle whose object is gone keeps its slot and is marked off, so `items` and `enabled`
        // stay in step by index.
        batch.enabled[i] = t && t->enabled;
    }
}
}  // namespace

Runtime::Runtime(RuntimeConfig config)
    : random(config.seed),
      looks(Random::LooksSeed(config.seed)),
      storage(log, config.dataDir, AppDirOf(config)),
      prefs(storage, log),
      text(log),
      resources(log, AssetDirsOf(config, log), config.assetShelf),
      layers(config.layers),
      scenes(*this),
      ui(*this),
      physics(*this),
      config_(std::move(config)),
      routines_(std::make_unique<detail::RoutineScheduler>(time, log)),
      dataFiles_(std::make_unique<detail::DataFileCache>()) {
    log.echoToStderr = config_.logToStderr;
    system.ramMB = config_.ramMB;
}

Runtime::~Runtime() {
    // Routines go before the objects they may point at.
    routines_.reset();
    // Each scene is out of loaded_ before physics is told and the scene is destroyed, so its
    // teardown does not find it there. The last one in the list goes first.
    while (!scenes.loaded_.empty()) {
        auto scene = std::move(scenes.loaded_.back());
        scenes.loaded_.pop_back();
        physics.OnSceneUnloaded(*scene);
    }
    scenes.async_.clear();
}

// --- frames --------------------------------------------------------------------------------------------

void Runtime::PlayFrames(std::vector<float> realDeltas) {
    playFrames_ = std::move(realDeltas);
    nextPlayFrame_ = 0;
    playBudget_ = 0;
}

void Runtime::StopPlayingFrames() {
    playFrames_.clear();
    nextPlayFrame_ = 0;
    playBudget_ = 0;
    frameSpeed_ = 1;
}

void Runtime::SandboxUntilUnloaded(const Scene& scene) {
    storage.BeginSandbox();
    prefs.Reload();  // what the sandbox starts from: the disk's preferences
    sandboxScene_ = &scene;
}

void Runtime::Step(float realDelta) {
    if (nextPlayFrame_ >= playFrames_.size() || Held()) {
        StepOnce(realDelta);
        return;
    }
    // A recorded frame a little longer than the time given still runs: float sums never quite meet.
    constexpr double kSlack = 1e-5;
    // A slow frame catches up a few frames at once, never so many that the next one is slower still.
    constexpr int kMostPerStep = 8;
    playBudget_ += static_cast<double>(realDelta) * frameSpeed_;
    for (int n = 0; n < kMostPerStep && nextPlayFrame_ < playFrames_.size() &&
                    playBudget_ >= playFrames_[nextPlayFrame_] - kSlack;
         ++n) {
        const float delta = playFrames_[nextPlayFrame_++];
        playBudget_ -= delta;
        StepOnce(delta);
        if (quitRequested_) return;
    }
    if (playBudget_ > 0.25) playBudget_ = 0;  // behind by more than a moment: not made up all at once
    if (nextPlayFrame_ >= playFrames_.size()) StopPlayingFrames();
}

void Runtime::StepOnce(float realDelta) {
    // 1. input and clocks; a held game sees no time pass (the wall clock goes on)
    ++time.frameCount;
    const bool held = Held();
    if (held) realDelta = 0;
    time.unscaledDeltaTime = realDelta;
    time.deltaTime = realDelta * time.timeScale;
    time.unscaledTime += realDelta;
    time.time += time.deltaTime;
    clock.OnFrame(realDelta);
    input.BeginFrame();
    ads.Update(realDelta);

    // 2. button handlers: an advert on screen takes every press
    std::vector<PointerEvent> forUi;
    for (const PointerEvent& e : input.PointerEvents()) {
        if (ads.Current()) {
            if (e.kind == PointerEvent::Kind::Down) ads.HandlePress(e.position, ui.CanvasSize());
            continue;
        }
        forUi.push_back(e);
    }
    ui.ProcessPointer(forUi);
    ui.ProcessNavigation(input);

    RunStartSteps();  // 3.
    RunTicks();       // 4.
    if (!held) {
        routines_->ResumeReady();  // 5.
        RunAnimators();            // 6.
        RunPhysics();              // 7.
    }
    EndOfFrame();  // 8.
}

void Runtime::SetFocus(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    if (!focused) input.ReleaseAll();  // the keys let go while away would never say so
    audio.Backend().PauseAll(!focused);
    log.Info(focused ? "Focus back: the game goes on" : "Focus lost: the game holds still");
}

void Runtime::StepFrames(int frames) {
    for (int i = 0; i < frames && !quitRequested_; ++i) Step();
}

// The 1e-6 keeps a quotient such as 120.0000001 from becoming 121 frames. A part of a frame rounds
// up: 0.01 s at 1/60 is 0.6 frames, so one is run.
void Runtime::StepSeconds(double realSeconds) {
    // Counting frames, not summing floats, so "wait 2" is exactly 120 frames at 1/60.
    auto frames = static_cast<long>(std::ceil(realSeconds / config_.fixedRealDelta - 1e-6));
    for (long i = 0; i < frames && !quitRequested_; ++i) Step();
}

void Runtime::SetTimeScale(float scale) {
    time.timeScale = scale < 0 ? 0 : scale;
}

void Runtime::RunStartSteps() {
    // Behaviours added by a start step wait for the next frame's start steps (they do not tick before).
    // The two lists trade places each frame and keep their room, so a frame allocates nothing here.
    startBatch_.swap(pendingStarts_);
    for (auto& h : startBatch_) {
        Behaviour* b = h.get();
        if (!b) continue;
        GameObject& o = b->gameObject();
        if (b->started_) continue;
        if (!b->enabled || !o.ActiveInHierarchy() || !o.scene().IsPlaced() || o.IsBeingDestroyed()) {
            pendingStarts_.push_back(std::move(h));
            continue;
        }
        b->started_ = true;
        try {
            b->Start();
        } catch (const std::exception& e) {
            log.Error("Start of '" + o.Path() + "' failed: " + e.what());
        }
    }
    startBatch_.clear();
    for (auto& scene : scenes.LoadedScenes()) scene->started_ = true;

    // After the start steps: a scene's own start has set its sources' volumes (the player's setting), so a
    // tune never begins louder than that for its first moment.
    for (auto& h : pendingAutoPlay_) {
        AudioSource* source = h.get();
        if (!source || !source->gameObject().ActiveInHierarchy() || !source->gameObject().scene().IsPlaced())
            continue;
        if (source->playOnAwake && source->enabled) source->Play();
        h = nullptr;
    }
    std::erase_if(pendingAutoPlay_, [](auto& h) { return !h; });
}

// The lists are refreshed in place, so a caller must not walk them across code that may change the
// tree. RunTicks walks its own batch for that reason.
const detail::ObjectLists& Runtime::Lists() const {
    if (lists_.builtFor != treeChanges_) {
        lists_.Rebuild(scenes.LoadedScenes());
        lists_.builtFor = treeChanges_;
    }
    return lists_;
}

void Runtime::RunTicks() {
    const detail::ObjectLists& lists = Lists();
    TakeEnabled(lists.behaviours, lists.rebuilds, tickBatch_);
    for (std::size_t i = 0; i < tickBatch_.items.size(); ++i) {
        if (!tickBatch_.enabled[i]) continue;
        Behaviour* b = tickBatch_.items[i].get();
        // Checked again at its turn, since an earlier Update in this loop may have disabled it or
        // deactivated its object. started_ keeps it from ticking ahead of its Start.
        if (!b || !b->started_ || !b->enabled || !b->gameObject().ActiveInHierarchy()) continue;
        try {
            b->Update();
        } catch (const std::exception& e) {
            log.Error("Update of '" + b->gameObject().Path() + "' failed: " + e.what());
        }
    }
}

void Runtime::RunAnimators() {
    const detail::ObjectLists& lists = Lists();
    TakeEnabled(lists.animators, lists.rebuilds, animatorBatch_);
    for (std::size_t i = 0; i < animatorBatch_.items.size(); ++i)
        if (Animator* a = animatorBatch_.enabled[i] ? animatorBatch_.items[i].get() : nullptr)
            a->Evaluate(time.deltaTime, time.unscaledDeltaTime, resources, access.reducedMotion);
}

// Game time is saved up and spent in fixed steps. With a step of 0.02 s, a frame of 0.05 s runs
// two steps and carries 0.01 s over. The 1e-7 lets a sum that rounding left a hair short still
// count as a full step.
void Runtime::RunPhysics() {
    if (time.timeScale <= 0) return;
    physicsAccumulator_ += time.deltaTime;
    int steps = 0;
    while (physicsAccumulator_ >= time.fixedDeltaTime - 1e-7 && steps < kMaxPhysicsStepsPerFrame) {
        physics.Step(time.fixedDeltaTime);
        physicsAccumulator_ -= time.fixedDeltaTime;
        ++steps;
    }
    // Reaching the cap drops the time still owed. With steps of 0.02 s, a frame of 0.5 s simulates
    // 0.16 s and forgets the other 0.34 s.
    if (steps == kMaxPhysicsStepsPerFrame) physicsAccumulator_ = 0;
}

void Runtime::EndOfFrame() {
    // This comes before the queue is taken, so an object that is due goes in this same frame.
    // `due` is game time: at time scale 0 the delay stands still.
    for (auto& d : delayedDestroys_)
        if (GameObject* o = d.object.get(); o && time.time >= d.due - 1e-6) {
            Destroy(*o);
            d.object = nullptr;
        }
    std::erase_if(delayedDestroys_, [](auto& d) { return !d.object; });

    // Taken out first, so a Destroy called during the teardown below lands in the emptied queue
    // and is carried out a frame later.
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    if (!queue.empty()) NoteTreeChanged();
    for (auto& h : queue) {
        GameObject* o = h.get();
        if (!o) continue;  // already gone with a destroyed parent
        // Routines stop while the object still exists. The detach then hands its ownership over,
        // and the reset ends it.
        routines_->StopUnder(*o);
        std::unique_ptr<GameObject> owned = o->DetachFromOwner();
        owned.reset();
    }
    scenes.ApplyEndOfFrame();
}

// --- objects -------------------------------------------------------------------------------------------

GameObject* Runtime::Find(std::string_view name) const {
    for (auto& scene : scenes.LoadedScenes())
        if (GameObject* o = scene->Find(name, true)) return o;
    return nullptr;
}

// Without a delay this only marks and queues, so the object stays usable until EndOfFrame.
// destroyRequested_ stops a second call from queueing it twice. A delayed call does not set the
// mark, so an immediate Destroy can still come first.
void Runtime::Destroy(GameObject& object, float delay) {
    if (delay > 0) {
        delayedDestroys_.push_back({object.GetHandle(), time.time + delay});
        return;
    }
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    destroyQueue_.push_back(object.GetHandle());
}

GameObject& Runtime::Instantiate(const Prefab& prefab, Vec3 position) {
    Scene* scene = scenes.ActiveScene();
    if (!scene) {
        if (scenes.loaded_.empty()) throw std::runtime_error("Instantiate with no scene loaded");
        scene = scenes.loaded_.front().get();
    }
    GameObject& root = scene->CreateObject(prefab.name);
    root.localPosition = position;
    // Enables wait for the end of the build, so OnEnable meets the finished object. A build that
    // throws is logged, and the caller gets the object as far as it was built.
    BeginBuild();
    try {
        if (prefab.build) prefab.build(root);
    } catch (const std::exception& e) {
        log.Error("Template '" + prefab.name + "' failed to build: " + e.what());
    }
    EndBuild();
    return root;
}

// Within a scene an enabled camera tagged MainCamera wins, else the first one listed there,
// enabled or not. The active scene is asked first, so its untagged camera is chosen over a tagged
// one in another scene.
GameObject* Runtime::MainCamera() const {
    const auto& cameras = Lists().cameras;
    auto find = [&](const Scene& s) -> GameObject* {
        Camera* first = nullptr;
        for (auto& [scene, c] : cameras) {
            if (scene != &s) continue;
            if (c->enabled && c->gameObject().tag == "MainCamera") return &c->gameObject();
            if (!first) first = c;
        }
        return first ? &first->gameObject() : nullptr;
    };
    if (Scene* active = scenes.ActiveScene())
        if (GameObject* cam = find(*active)) return cam;
    for (auto& s : scenes.LoadedScenes())
        if (GameObject* cam = find(*s)) return cam;
    return nullptr;
}

RoutineId Runtime::StartRoutine(GameObject& host, Routine routine) {
    return routines_->Start(host, std::move(routine));
}
void Runtime::StopRoutine(RoutineId id) {
    routines_->Stop(id);
}
void Runtime::StopAllRoutines(GameObject& host) {
    routines_->StopUnder(host);
}
std::size_t Runtime::RunningRoutines() const {
    return routines_->Count();
}

// --- idle windows --------------------------------------------------------------------------------------

void Runtime::RequestFrameIn(double realSeconds) {
    double at = time.unscaledTime + std::max(0.0, realSeconds);
    // Keeps the earliest request still ahead and replaces one that has passed. At 10 s, asking for
    // 5 and then 2 leaves 12; asking for 3 after that changes nothing.
    if (frameRequestedAt_ < time.unscaledTime || at < frameRequestedAt_) frameRequestedAt_ = at;
}

// Gives real seconds until the soonest known change; 0 means the next frame may already differ.
double Runtime::NextChangeIn() const {
    if (scenes.hasPendingLoad_ || !scenes.async_.empty() || !scenes.pendingUnloads_.empty() ||
        !destroyQueue_.empty() || ads.Current() || physics.AnyMoving())
        return 0;
    // Behaviours that cannot start yet are not counted, or a single disabled one would keep the
    // window from idling.
    for (auto& h : pendingStarts_)
        if (Behaviour* b = h.get();
            b && b->enabled && b->gameObject().ActiveInHierarchy() && b->gameObject().scene().IsPlaced())
            return 0;
    double due = routines_->NextDueIn();
    for (auto& d : delayedDestroys_)
        if (d.object && time.timeScale > 0) due = std::min(due, (d.due - time.time) / time.timeScale);
    if (frameRequestedAt_ >= time.unscaledTime) due = std::min(due, frameRequestedAt_ - time.unscaledTime);
    for (auto& h : Lists().animators) {
        if (due <= 0) break;
        if (Animator* a = h.get(); a && a->enabled) due = std::min(due, a->NextChangeIn(time.timeScale));
    }
    return std::max(due, 0.0);
}

// --- bookkeeping ---------------------------------------------------------------------------------------

void Runtime::OnDeactivated(GameObject& object) {
    NoteTreeChanged();
    routines_->StopUnder(object);
}

void Runtime::OnSceneUnloading(Scene& scene) {
    if (sandboxScene_ == &scene) {
        sandboxScene_ = nullptr;
        storage.EndSandbox();
        prefs.Reload();
        StopPlayingFrames();
    }
    held_ = false;  // a question of the scene that goes is not left hanging over the next
    NoteTreeChanged();
    routines_->StopInScene(scene);
    physics.OnSceneUnloaded(scene);
}

void Runtime::OnComponentAdded(Component& component) {
    NoteTreeChanged();
    if (component.kind() == Component::Kind::Behaviour) {
        auto* b = static_cast<Behaviour*>(&component);
        // Queued even when inactive, because RunStartSteps holds it until it can start. OnEnable,
        // in contrast, is only for an object that is active now.
        pendingStarts_.push_back(b->HandleAs<Behaviour>());
        if (b->gameObject().ActiveInHierarchy()) QueueEnable(*b);
    } else if (component.kind() == Component::Kind::AudioSource) {
        auto* a = static_cast<AudioSource*>(&component);
        pendingAutoPlay_.push_back(a->HandleAs<AudioSource>());
        audio.NoteSourceAdded();
    }
}

void Runtime::QueueEnable(Behaviour& behaviour) {
    if (building_ > 0) {
        pendingEnables_.push_back(behaviour.HandleAs<Behaviour>());
        return;
    }
    try {
        behaviour.OnEnable();
    } catch (const std::exception& e) {
        log.Error("OnEnable of '" + behaviour.gameObject().Path() + "' failed: " + e.what());
    }
}

// Only the outermost build releases the enables: with one build inside another, building_ goes 2,
// 1, 0 and they run at 0. The list is moved out first, because an OnEnable may itself build
// objects and fill pendingEnables_ again.
void Runtime::EndBuild() {
    if (--building_ > 0) return;
    auto pending = std::move(pendingEnables_);
    pendingEnables_.clear();
    for (auto& h : pending)
        if (Behaviour* b = h.get(); b && b->enabled && b->gameObject().ActiveInHierarchy()) QueueEnable(*b);
}

// Ends a build without enabling anything: the enables are parked until ReleaseHeldEnables is
// called for their scene. An inner build leaves them pending for the outer one.
void Runtime::EndBuildHeld() {
    if (--building_ > 0) return;
    for (auto& h : pendingEnables_) heldEnables_.push_back(h);
    pendingEnables_.clear();
}

void Runtime::ReleaseHeldEnables(Scene& scene) {
    std::vector<Handle<Behaviour>> release, keep;
    for (auto& h : heldEnables_) {
        Behaviour* b = h.get();
        if (!b) continue;
        (&b->gameObject().scene() == &scene ? release : keep).push_back(h);
    }
    // Settled before any OnEnable runs, so one that causes new held enables adds to the final
    // list. Those of other scenes keep their order, and behaviours already gone drop out.
    heldEnables_ = std::move(keep);
    for (auto& h : release)
        if (Behaviour* b = h.get(); b && b->enabled && b->gameObject().ActiveInHierarchy()) QueueEnable(*b);
}

}  // namespace engine
