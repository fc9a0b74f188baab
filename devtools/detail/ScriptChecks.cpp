// The `expect ...` checks of scenario scripts. A check compares what the player would see (or what is on
// disk) with the script's value; a wrong target (no such object) is an error in the script, a target without
// the thing checked (a text on an object with no label) is a failed check.
#include <cmath>
#include <sstream>

#include "devtools/detail/ScriptSession.h"
#include "engine/Runtime.h"

namespace devtools::detail {

using namespace engine;  // NOLINT: the tools look at every kind of the engine's objects

namespace {

// Each channel may be off by this much, inclusive. On a 0-to-1 scale one step of an 8-bit color is
// about 0.0039, so two steps off still pass and three (0.0118) fail.
constexpr double kColorTolerance = 0.01;
// An absolute margin, not scaled to the size of the value, used for sliders, positions and the
// time scale: 0.5005 matches 0.5, while 0.502 does not.
constexpr double kValueTolerance = 0.001;

std::string Num(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string YesNo(bool v) {
    return v ? "yes" : "no";
}

// The label showing an object's text: its own, or its first child's (a button's "Text").
const Label* LabelOf(const GameObject& object) {
    // The object's own label wins even when its text is empty. After that only child 0 is tried,
    // so a label on a second child or deeper down counts as no label.
    if (auto* label = object.GetComponent<Label>()) return label;
    if (GameObject* child = object.GetChild(0)) return child->GetComponent<Label>();
    return nullptr;
}

// Words are counted from the start of the line: 0 is `expect`, 1 names the check, and the
// arguments begin at 2. All handlers here index that way.
void ExpectScene(ScriptSession& s, const ScriptLine& line) {
    std::string active = s.runtime.scenes.ActiveSceneName();
    s.Check(active == line.Text(2), "scene " + Quote(line.Text(2)), Quote(active));
}

void ExpectText(ScriptSession& s, const ScriptLine& line) {
    GameObject& object = s.Object(line, 2);
    const Label* label = LabelOf(object);
    std::string what = "text of " + object.Path() + " " + Quote(line.Text(3));
    // The label test comes first in the condition, so a missing label fails the check without
    // being dereferenced.
    s.Check(label && label->text == line.Text(3), what, label ? Quote(label->text) : "no label");
}

void ExpectContains(ScriptSession& s, const ScriptLine& line) {
    GameObject& object = s.Object(line, 2);
    const Label* label = LabelOf(object);
    std::string what = "text of " + object.Path() + " containing " + Quote(line.Text(3));
    // The search is case-sensitive, and an empty TEXT is found at position 0, so it passes on any
    // object that has a label.
    s.Check(label && label->text.find(line.Text(3)) != std::string::npos, what,
            label ? Quote(label->text) : "no label");
}

void ExpectColor(ScriptSession& s, const ScriptLine& line) {
    GameObject& object = s.Object(line, 2);
    Color want{static_cast<float>(line.Number(3)), static_cast<float>(line.Number(4)),
               static_cast<float>(line.Number(5)), static_cast<float>(line.Number(6))};
    // The first component found in the order below decides, so an object with both a Label and an
    // Image is checked by its label's color. Unlike the text checks, this one does not look at the
    // child: for a button it does not see the color of a label that sits on its "Text" child.
    const Color* have = nullptr;
    if (auto* label = object.GetComponent<Label>())
        have = &label->color;
    else if (auto* image = object.GetComponent<Image>())
        have = &image->color;
    else if (auto* sprite = object.GetComponent<SpriteRenderer>())
        have = &sprite->color;
    else if (auto* camera = object.GetComponent<Camera>())
        have = &camera->backgroundColor;
    auto text = [](Color c) { return Num(c.r) + " " + Num(c.g) + " " + Num(c.b) + " " + Num(c.a); };
    bool ok = have && std::abs(have->r - want.r) <= kColorTolerance &&
              std::abs(have->g - want.g) <= kColorTolerance &&
              std::abs(have->b - want.b) <= kColorTolerance && std::abs(have->a - want.a) <= kColorTolerance;
    s.Check(ok, "color of " + object.Path() + " " + text(want),
            have ? text(*have) : "no Label, Image, SpriteRenderer or Camera");
}

void ExpectActive(ScriptSession& s, const ScriptLine& line) {
    GameObject& object = s.Object(line, 2);
    bool want = line.YesNo(3);
    s.Check(object.ActiveInHierarchy() == want, object.Path() + " active " + YesNo(want),
            YesNo(object.ActiveInHierarchy()));
}

void ExpectInteractable(ScriptSession& s, const ScriptLine& line) {
    GameObject& object = s.Object(line, 2);
    bool want = line.YesNo(3);
    auto* widget = object.GetComponent<Selectable>();
    // An object without such a widget fails for `no` as well as for `yes`, so a mistaken path to a
    // plain object cannot pass as "not interactable".
    s.Check(widget && widget->IsInteractable() == want, object.Path() + " interactable " + YesNo(want),
            widget ? YesNo(widget->IsInteractable()) : "no button, slider or dropdown");
}

void ExpectValue(ScriptSession& s, const ScriptLine& line) {
    GameObject& object = s.Object(line, 2);
    std::string what = "value of " + object.Path() + " " + line.Text(3);
    // The widget decides how VALUE is read: as a number with a tolerance for a slider, as an
    // integer that must match exactly for a dropdown. It is parsed only inside the branch taken.
    if (auto* slider = object.GetComponent<Slider>()) {
        s.Check(std::abs(slider->Value() - line.Number(3)) <= kValueTolerance, what, Num(slider->Value()));
    } else if (auto* dropdown = object.GetComponent<Dropdown>()) {
        s.Check(dropdown->Value() == line.Int(3), what, std::to_string(dropdown->Value()));
    } else {
        s.Check(false, what, "no slider or dropdown");
    }
}

void ExpectSprite(ScriptSession& s, const ScriptLine& line) {
    GameObject& object = s.Object(line, 2);
    // Two levels of emptiness are kept apart: a null pointer here means no component that draws a
    // sprite, while a pointer to an empty SpritePtr means the component is there with no sprite
    // set. Both fail the check, with different messages.
    const SpritePtr* sprite = nullptr;
    if (auto* image = object.GetComponent<Image>())
        sprite = &image->sprite;
    else if (auto* renderer = object.GetComponent<SpriteRenderer>())
        sprite = &renderer->sprite;
    std::string got = !sprite ? "no Image or SpriteRenderer" : *sprite ? Quote((*sprite)->name) : "no sprite";
    s.Check(sprite && *sprite && (*sprite)->name == line.Text(3),
            "sprite of " + object.Path() + " " + Quote(line.Text(3)), got);
}

void ExpectChildren(ScriptSession& s, const ScriptLine& line) {
    GameObject& object = s.Object(line, 2);
    int want = line.Int(3);
    // The count is cast to int, rather than N to an unsigned type, so that a negative N stays
    // negative and simply fails to match.
    s.Check(static_cast<int>(object.ChildCount()) == want,
            object.Path() + " with " + std::to_string(want) + " children",
            std::to_string(object.ChildCount()));
}

// Where an object stands in its parent, in x and y: at the place given, or (moved) away from it.
void ExpectPosition(ScriptSession& s, const ScriptLine& line) {
    GameObject& object = s.Object(line, 2);
    const double x = line.Number(3), y = line.Number(4);
    const Vec3 at = object.localPosition;
    const bool there = std::abs(at.x - x) <= kValueTolerance && std::abs(at.y - y) <= kValueTolerance;
    const bool moved = line.IsKeyword(1, "moved");
    // `position` passes when the object is there, `moved` when it is not; z is ignored. With 1 2
    // in the script, an object at (1.0005, 2) passes `position` and fails `moved`. At (1.5, 2) it
    // is the reverse, since one axis out of tolerance is enough.
    s.Check(there != moved, object.Path() + (moved ? " away from " : " at ") + Num(x) + " " + Num(y),
            Num(at.x) + " " + Num(at.y));
}

void ExpectFile(ScriptSession& s, const ScriptLine& line) {
    const std::string& name = line.Text(2);
    // Rejected before the storage is asked, and as an error in the script rather than a failed
    // check, so the run stops here.
    if (!Storage::IsPlainName(name))
        throw ScriptError(Quote(name) + " is not a plain file name of the data directory");
    std::optional<std::string> text = s.runtime.storage.ReadText(name);
    bool exists = s.runtime.storage.Exists(name);
    // `text` tests whether the read gave a result, not whether the file has content: an empty file
    // is quoted as empty text. Exists is needed besides it to tell an unreadable file from a
    // missing one. An unreadable file passes `exists` but fails a comparison of content.
    std::string got = text ? Quote(*text) : exists ? "an unreadable file" : "missing";
    if (line.IsKeyword(3, "missing"))
        s.Check(!exists, "file " + name + " missing", got);
    else if (line.IsKeyword(3, "exists"))
        s.Check(exists, "file " + name + " to exist", got);
    else
        s.Check(text && *text == line.Text(3), "file " + name + " " + Quote(line.Text(3)), got);
}

void ExpectPref(ScriptSession& s, const ScriptLine& line) {
    const std::string& key = line.Text(2);
    Preferences& prefs = s.runtime.prefs;
    if (line.IsKeyword(3, "missing")) {
        s.Check(!prefs.HasKey(key), "pref " + key + " missing", "present");
        return;
    }
    const std::string& want = line.Text(3);
    // This must come before the type probe below, which works by passing fallbacks and tells
    // nothing about a key that is not there.
    if (!prefs.HasKey(key)) {
        s.Check(false, "pref " + key + " " + want, "missing");
        return;
    }
    // The store keeps a type per key but only says so through fallbacks: an integer ignores them.
    bool isInt = prefs.GetInt(key, 0) == prefs.GetInt(key, 1);
    // A stored 5 comes back as 5 from both calls, so the key is an integer. A stored string gives
    // back the fallbacks 0 and 1, which differ, so it is compared as text.
    if (isInt) {
        int have = prefs.GetInt(key);
        std::optional<int> wantInt = ParseInt(want);
        // A VALUE that is not an integer leaves wantInt empty, which makes this a failed check and
        // not an error in the script.
        s.Check(wantInt && *wantInt == have, "pref " + key + " " + want, std::to_string(have));
    } else {
        std::string have = prefs.GetString(key);
        s.Check(have == want, "pref " + key + " " + Quote(want), Quote(have));
    }
}

void ExpectLog(ScriptSession& s, const ScriptLine& line) {
    // Lines before logStart are ignored. The check does not move logStart, so one log line can
    // satisfy several checks, unlike sounds, which are used up by looking.
    s.Check(s.runtime.log.Contains(line.Text(2), s.logStart), "a log line containing " + Quote(line.Text(2)),
            "none");
}

void ExpectNoLog(ScriptSession& s, const ScriptLine& line) {
    const auto& lines = s.runtime.log.Lines();
    for (std::size_t i = s.logStart; i < lines.size(); ++i)
        if (lines[i].text.find(line.Text(2)) != std::string::npos) {
            s.Check(false, "no log line containing " + Quote(line.Text(2)), Quote(lines[i].text));
            // Returning at the first match keeps it to one recorded result per command, however
            // many lines match.
            return;
        }
    // The pass still has to be recorded for the final count; the texts are empty because they
    // describe a failure.
    s.Check(true, "", "");
}

// Every clip named played since the last look (any order, others may have played too).
void ExpectSound(ScriptSession& s, const ScriptLine& line) {
    const auto& played = s.runtime.audio.Played();
    std::string heard;
    for (std::size_t i = std::min(s.soundCursor, played.size()); i < played.size(); ++i)
        heard += (heard.empty() ? "" : ", ") + played[i].clip;
    // Each clip named is searched for in the whole stretch since the cursor. After a, b, a the
    // line `expect sound b a` passes, and so does `expect sound b b`, because one playing can
    // satisfy a repeated name.
    bool found = true;
    std::string wanted;
    for (std::size_t w = 2; w < line.Size(); ++w) {
        bool heardIt = false;
        for (std::size_t i = std::min(s.soundCursor, played.size()); i < played.size(); ++i)
            heardIt = heardIt || played[i].clip == line.Text(w);
        found = found && heardIt;
        wanted += (wanted.empty() ? "" : " ") + line.Text(w);
    }
    // The cursor moves whether or not the check passes, so sounds played together must be named on
    // one line: a second `expect sound` sees only what is played after this one.
    s.soundCursor = played.size();
    s.Check(found, "sound " + wanted, heard.empty() ? "no sound" : heard);
}

// Nothing played since the last look.
void ExpectNoSound(ScriptSession& s, const ScriptLine&) {
    const auto& played = s.runtime.audio.Played();
    std::string heard;
    for (std::size_t i = std::min(s.soundCursor, played.size()); i < played.size(); ++i)
        heard += (heard.empty() ? "" : ", ") + played[i].clip;
    // Looking uses the sounds up here too, so an unexpected one is reported once and does not fail
    // the next sound check.
    s.soundCursor = played.size();
    s.Check(heard.empty(), "no sound", heard);
}

void ExpectTimescale(ScriptSession& s, const ScriptLine& line) {
    double want = line.Number(2);
    s.Check(std::abs(s.runtime.time.timeScale - want) <= kValueTolerance, "timescale " + line.Text(2),
            Num(s.runtime.time.timeScale));
}

// The focus ring as the player sees it: on that widget, or not showing.
void ExpectFocus(ScriptSession& s, const ScriptLine& line) {
    // A widget that has the focus while the ring is hidden counts as none, so `expect focus none`
    // passes then.
    const Selectable* focused = s.runtime.ui.FocusRing() ? s.runtime.ui.Focused() : nullptr;
    std::string got = focused ? focused->gameObject().Path() : "none";
    if (line.IsKeyword(2, "none")) {
        s.Check(!focused, "no focus ring", got);
        return;
    }
    // Looked up only after `none` is dealt with, because that word is not an object path.
    GameObject& object = s.Object(line, 2);
    // Compared by address, so another object with the same path does not match.
    s.Check(focused && &focused->gameObject() == &object, "the focus ring on " + object.Path(), got);
}

}  // namespace

const std::vector<CommandDef>& CheckCommands() {
    // Each row holds the command, its usage text, the least and most words on the line, and the
    // handler. The counts include the two words of the command itself, so 3 to 12 for `expect
    // sound` allows one to ten clips. Handlers read words by index without checking the size, so a
    // row's minimum must cover the highest index its handler uses. `position` and `moved` share a
    // handler, which tells them apart by word 1.
    static const std::vector<CommandDef> table = {
        {"expect scene", "expect scene NAME", 3, 3, ExpectScene},
        {"expect text", "expect text PATH \"TEXT\"", 4, 4, ExpectText},
        {"expect contains", "expect contains PATH \"TEXT\"", 4, 4, ExpectContains},
        {"expect color", "expect color PATH R G B A", 7, 7, ExpectColor},
        {"expect active", "expect active PATH yes|no", 4, 4, ExpectActive},
        {"expect interactable", "expect interactable PATH yes|no", 4, 4, ExpectInteractable},
        {"expect value", "expect value PATH VALUE", 4, 4, ExpectValue},
        {"expect sprite", "expect sprite PATH NAME", 4, 4, ExpectSprite},
        {"expect children", "expect children PATH N", 4, 4, ExpectChildren},
        {"expect position", "expect position PATH X Y", 5, 5, ExpectPosition},
        {"expect moved", "expect moved PATH X Y", 5, 5, ExpectPosition},
        {"expect file", "expect file NAME \"TEXT\"|missing|exists", 4, 4, ExpectFile},
        {"expect pref", "expect pref KEY VALUE|missing", 4, 4, ExpectPref},
        {"expect log", "expect log \"TEXT\"", 3, 3, ExpectLog},
        {"expect nolog", "expect nolog \"TEXT\"", 3, 3, ExpectNoLog},
        {"expect sound", "expect sound CLIP [CLIP...]", 3, 12, ExpectSound},
        {"expect nosound", "expect nosound", 2, 2, ExpectNoSound},
        {"expect timescale", "expect timescale VALUE", 3, 3, ExpectTimescale},
        {"expect focus", "expect focus PATH|none", 3, 3, ExpectFocus},
    };
    return table;
}

}  // namespace devtools::detail
