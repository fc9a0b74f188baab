#pragma once
// Tells the player, on whatever screen is up, about a save problem no screen of its own reports: a damaged
// save kept aside (once per file, saying what starts afresh), a preference that could not be written, a data
// folder that cannot be used at all (once a run), a save the host's storage refused to keep (a page's
// browser), and what a screen hands it (Tell).
// Every scene but the loading screen gets one (DecorateScene); it shows a dialog over a veil with an OK
// button, which takes the presses until the player has read it. Several wait their turn.
#include <deque>
#include <string>

#include "engine/Behaviour.h"
#include "engine/fwd.h"

namespace roost {

class SaveNotice : public engine::Behaviour {
public:
    engine::GameObject* panel = nullptr;  // inactive until there is something to say
    engine::Label* text = nullptr;

    void Update() override;
    // The OK button: the next notice, or none.
    void Dismiss();
    // Shows `text` (filed under `key`) after what is already waiting.
    void Tell(const std::string& key, const std::string& message);
    // The scene's notice, when it has one.
    static SaveNotice* Of(engine::Runtime& rt);

    // Builds the notice's canvas in the scene and returns its behaviour.
    static SaveNotice& Build(engine::Scene& scene);

private:
    void ShowNext();
    // Whether the notice under `key` is up or waiting.
    bool Says(const std::string& key) const;

    struct Waiting {
        std::string key;
        std::string text;  // empty: the key's text in the language of the moment it shows
    };
    std::deque<Waiting> queue_;
};

}  // namespace roost
