#pragma once
// The one notice place of a screen: a line on a small panel that tells the player what went wrong or what
// is missing ("Ad failed to be shown", "Gold not saved"). Each notice is about a topic ("ad", "save", ...);
// a new notice replaces the one shown, and the next outcome of the same topic clears it, so a success
// after a failure takes the failure's word away. The panel shows only while its line has text, so a label
// written directly (the match's own notices) shows the same way.
//
// The builder keeps the place MakeNotice returns and hands it to whoever shows notices there.
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/UiBuild.h"
#include "engine/fwd.h"

namespace engine {

class Notice : public Behaviour {
public:
    // Set by MakeNotice: the panel shown behind the line, and the line.
    GameObject* box = nullptr;
    Label* line = nullptr;

    void Show(std::string_view topic, std::string text);
    // Clears the line when the notice shown is about `topic`; a notice about something else stays.
    void Clear(std::string_view topic);
    void ClearAll();

    void Update() override;

private:
    std::string topic_;
};

// The always-active holder "NoticePlace" at `rect` on `canvas`, with the panel "NoticeBox" and its label
// "NoticeText" (`labelName` when a screen's code knows its line by another name).
Notice& MakeNotice(GameObject& canvas, RectDef rect, int fontSize = 26, std::string labelName = "NoticeText");

}  // namespace engine
