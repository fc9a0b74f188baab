/*
 * Turns a one-line question, a verb and perhaps an object's name, into a text answer read from the
 * live runtime; what cannot be answered gives an empty string.
 */
#include "shell/PageProbe.h"

#include <cstdio>
#include <string>

#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"

namespace roost {

std::string AnswerProbe(engine::Runtime& runtime, const std::string& question) {
    const auto space = question.find(' ');
    const std::string verb = question.substr(0, space);
    // Splits at the first space only, so a name may itself hold spaces: "text Big Button" asks
    // about "Big Button".
    const std::string name = space == std::string::npos ? std::string() : question.substr(space + 1);
    if (verb == "scene") return runtime.scenes.ActiveSceneName();
    if (verb == "frames") return std::to_string(runtime.time.frameCount);
    engine::GameObject* object = name.empty() ? nullptr : runtime.Find(name);
    if (!object || !object->ActiveInHierarchy()) return {};
    if (verb == "text") {
        // A button's words are on its "Text" child.
        auto* label = object->GetComponent<engine::Label>();
        if (!label) {
            if (engine::GameObject* words = object->FindChild("Text"))
                label = words->GetComponent<engine::Label>();
        }
        return label ? label->text : std::string();
    }
    if (verb == "rect") {
        auto* rect = object->GetComponent<engine::RectTransform>();
        if (!rect) return {};
        // The screen maps onto the canvas by a scale and an offset: invert them from two corners.
        const engine::Vec2 a = runtime.ui.ScreenToCanvas({0, 0}), b = runtime.ui.ScreenToCanvas({1, 1});
        // A zero span would divide by zero below.
        if (b.x == a.x || b.y == a.y) return {};
        const engine::Rect r = rect->CanvasRect();
        char line[128];
        // With a.x = -100 and b.x = 1700, a rect at x 350 and 450 wide gives 0.25 and 0.25; sizes
        // need no offset, only the scale.
        std::snprintf(line, sizeof line, "%.5f %.5f %.5f %.5f", (r.x - a.x) / (b.x - a.x),
                      (r.y - a.y) / (b.y - a.y), r.w / (b.x - a.x), r.h / (b.y - a.y));
        return line;
    }
    return {};
}

void InstallPageProbe(engine::Runtime& runtime) {
    // The probe keeps a reference, so the runtime must outlive its last question.
    engine::platform::SetProbe([&runtime](const std::string& q) { return AnswerProbe(runtime, q); });
}

}  // namespace roost
