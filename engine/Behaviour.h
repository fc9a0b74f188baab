#pragma once
// A scene behaviour: the game's code. The engine calls Start() once, the first time the object is active
// (before its first tick), Update() once per frame while the object is active and the behaviour enabled, and
// OnEnable() each time the behaviour becomes active. Everything else happens in routines and button handlers.
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {

class Behaviour : public Component {
public:
    Behaviour() : Component(Kind::Behaviour) {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnEnable() {}

    // Starts a routine hosted by this behaviour's object; it has run to its first wait when this returns.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    // Ends every routine hosted by this behaviour's object.
    void StopAllRoutines();

    template <class T>
    Handle<T> Self() {
        return HandleAs<T>();
    }

    bool HasStarted() const { return started_; }

private:
    friend class Runtime;
    bool started_ = false;
};

}  // namespace engine
