// Scenario scripts: reading a script, the commands (the checks are in detail/ScriptChecks.cpp), one run.
// [SECTION] the runner          Run, ReadScript, RunText
// [SECTION] actions             load, click, slide, keys, waits, preferences, files, the clock, adverts
// [SECTION] the session         the table of commands, one line at a time, the counts
#include "devtools/ScriptRunner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#include "devtools/detail/ScriptObjects.h"
#include "devtools/detail/ScriptSession.h"
#include "engine/Runtime.h"

namespace devtools {

using namespace engine;  // NOLINT: the tools look at every kind of the engine's objects

using detail::ScriptError;
using detail::ScriptLine;
using detail::ScriptSession;

// --- the runner ----------------------------------------------------------------------------------------

ScriptRunner::ScriptRunner(Runtime& runtime, ScriptHooks hooks)
    : runtime_(runtime), hooks_(std::move(hooks)) {}

// Gives back the exit status of the whole run: 0 when every check passed, 1 when at least one
// failed, 2 when the script could not be read or stopped at an error. An unreadable script sets
// both counts to zero, so the totals of an earlier run on the same runner do not linger.
int ScriptRunner::Run(const std::string& file) {
    std::string text, why;
    if (!ReadScript(file, text, why)) {
        passed_ = failed_ = 0;
        *out << file << ": error: cannot read the script (" << why << ")\n0 passed, 0 failed\n";
        return 2;
    }
    return RunText(text, file);
}

// Adds the file's bytes to `text` and tells success by `why` still being empty at the end, so the
// caller must pass both strings empty, as Run does. After a failed read `text` may hold the first
// part of the file and must not be run.
bool ScriptRunner::ReadScript(const std::string& file, std::string& text, std::string& why) {
    // Without blocking (a FIFO never stalls the run) and only a regular file of a script's size.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    struct stat info {};
    // The checks are made on the open descriptor rather than on the path, so they describe the
    // very file that is read below even if the name is given to another file meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        why = "not a regular file";
        return false;
    }
    // Refuses an oversized file before reading anything. A file of exactly kMaxScriptBytes is
    // still accepted.
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxScriptBytes) {
        ::close(fd);
        why = "larger than " + std::to_string(kMaxScriptBytes) + " bytes";
        return false;
    }
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal can interrupt a read before any byte has arrived; that is no failure, so the
        // read is tried again.
        if (n < 0 && errno == EINTR) continue;
        // Zero means the end of the file and leaves `why` empty, which counts as success; a
        // negative result records the reason. Both leave the loop, so the descriptor is closed in
        // one place.
        if (n <= 0) {
            if (n < 0) why = std::strerror(errno);
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
        // The size seen by fstat can be out of date if the file grows while it is read, so the
        // bytes really received are counted too. Reading stops at most one buffer past the limit.
        if (text.size() > kMaxScriptBytes) {
            why = "larger than " + std::to_string(kMaxScriptBytes) + " bytes";
            break;
        }
    }
    ::close(fd);
    return why.empty();
}

// Each call makes a new session, so line numbers, counts and the starting points in the log and
// the played sounds begin afresh. The runtime is shared, though: scenes, preferences and a set
// clock left by one text are still there for the next.
int ScriptRunner::RunText(const std::string& text, const std::string& name) {
    ScriptSession session(runtime_, hooks_, *out, name);
    int status = session.Run(text);
    passed_ = session.passed;
    failed_ = session.failed;
    return status;
}

namespace detail {

// --- actions -------------------------------------------------------------------------------------------

namespace {

void Load(ScriptSession& s, const ScriptLine& line) {
    const std::string& scene = line.Text(1);
    // Checked before any frame is run, so a misspelt name leaves the game untouched and the error
    // lists the names that would work.
    if (!s.runtime.scenes.IsRegistered(scene)) {
        std::string names;
        for (auto& n : s.runtime.scenes.RegisteredNames()) names += (names.empty() ? "" : ", ") + n;
        throw ScriptError("no scene named " + Quote(scene) + " (scenes: " + names + ")");
    }
    // A loading screen still at work would put its target in place on top of this load: let it finish.
    constexpr int kMaxWaitFrames = 600;  // 10 s, far more than any load of the game takes
    // With no background load the loop runs no frame at all. It also ends when the game quits,
    // since waiting on would then be pointless.
    for (int i = 0; i < kMaxWaitFrames && s.runtime.scenes.BackgroundWork() && !s.runtime.QuitRequested();
         ++i)
        s.runtime.Step();
    if (s.runtime.scenes.BackgroundWork())
        throw ScriptError("cannot load " + Quote(scene) +
                          ": a background load is still going on after 10 seconds");
    // The load is put in place at the end of the first frame; the second is the new scene's own first frame,
    // so its start steps have run before the next line looks at it.
    s.runtime.scenes.LoadScene(scene);
    s.runtime.Step();
    s.runtime.Step();
}

void Frames(ScriptSession& s, const ScriptLine& line) {
    int n = line.Int(1);
    // Zero is accepted and only a negative count is an error.
    if (n < 0) throw ScriptError("frames needs a count of zero or more");
    s.runtime.StepFrames(n);
}

void Wait(ScriptSession& s, const ScriptLine& line) {
    double seconds = line.Number(1);
    constexpr double kLongestWait = 24 * 3600;  // a day of game frames is already hours of running
    if (seconds < 0 || seconds > kLongestWait) throw ScriptError("wait needs 0 to 86400 seconds");
    s.runtime.StepSeconds(seconds);
}

// Sends a press at the centre of the object's rectangle through the same input as `tap`, then runs
// one frame so that the press is handled before the next script line. Only the point is passed on,
// not the object.
void Click(ScriptSession& s, const ScriptLine& line) {
    GameObject& object = s.Object(line, 1);
    auto* rect = object.GetComponent<RectTransform>();
    if (!rect) throw ScriptError(Quote(object.Path()) + " has no on-screen rectangle to click");
    s.runtime.input.Click(rect->CanvasRect().Center());
    s.runtime.Step();
}

// X and Y are in the same canvas coordinates that Click takes from CanvasRect, not pixels of the
// output window.
void Tap(ScriptSession& s, const ScriptLine& line) {
    s.runtime.input.Click({static_cast<float>(line.Number(1)), static_cast<float>(line.Number(2))});
    s.runtime.Step();
}

// A finger cannot move a dimmed or hidden widget; neither can a script, but it says why nothing happened.
bool CanTouch(ScriptSession& s, const Selectable& widget) {
    // Both conditions must hold. Otherwise a note is printed and the caller skips its change;
    // neither count moves and the script goes on, unlike with a ScriptError, which ends it.
    if (widget.IsInteractable() && widget.gameObject().ActiveInHierarchy()) return true;
    s.Say("note: " + Quote(widget.gameObject().Path()) + " is not interactable or not active; unchanged");
    return false;
}

// Sets the value directly instead of imitating a drag. The frame runs even when CanTouch refused,
// so the line takes the same game time either way.
void Slide(ScriptSession& s, const ScriptLine& line) {
    GameObject& object = s.Object(line, 1);
    auto* slider = object.GetComponent<Slider>();
    if (!slider) throw ScriptError(Quote(object.Path()) + " has no Slider");
    float value = static_cast<float>(line.Number(2));
    if (CanTouch(s, *slider)) slider->SetValue(value);
    s.runtime.Step();
}

void Choose(ScriptSession& s, const ScriptLine& line) {
    GameObject& object = s.Object(line, 1);
    auto* dropdown = object.GetComponent<Dropdown>();
    if (!dropdown) throw ScriptError(Quote(object.Path()) + " has no Dropdown");
    int index = line.Int(2);
    int count = static_cast<int>(dropdown->options.size());
    // Entries are counted from zero: a dropdown with 3 options takes 0, 1 and 2, and 3 is an
    // error. The check comes before CanTouch, so a wrong index stops the script even on a dimmed
    // widget.
    if (index < 0 || index >= count)
        throw ScriptError(Quote(object.Path()) + " has " + std::to_string(count) + " entries; no entry " +
                          std::to_string(index));
    if (CanTouch(s, *dropdown)) dropdown->SetValue(index);
    s.runtime.Step();
}

// How many presses a `key` or `pad` line makes: its optional count, 1 without.
int Presses(const ScriptLine& line) {
    // The size counts the command word too: `key tab` has 2 words and means one press, `key tab 3`
    // has 3 and its count is word 2.
    if (line.Size() < 3) return 1;
    int n = line.Int(2);
    if (n < 1) throw ScriptError("the count of presses must be 1 or more");
    return n;
}

void PressKey(ScriptSession& s, const ScriptLine& line) {
    // OneOf gives the position of the matched word, which is used as an index here, so this array
    // and the word list below must keep the same order and length. For example `shift+tab` is word
    // 8 and picks Key::BackTab. A new key has to be added at the same place in both.
    static const Key keys[] = {Key::Space, Key::Escape, Key::Back, Key::Up,      Key::Down,
                               Key::Left,  Key::Right,  Key::Tab,  Key::BackTab, Key::Enter};
    Key key = keys[line.OneOf(
        1, {"space", "escape", "back", "up", "down", "left", "right", "tab", "shift+tab", "enter"})];
    // Presses is read once, before the first press. A frame follows each press, so `key tab 3`
    // gives three presses in three frames rather than three in one.
    for (int i = Presses(line); i > 0; --i) {
        s.runtime.input.PressKey(key);
        s.runtime.Step();
    }
}

void PressPad(ScriptSession& s, const ScriptLine& line) {
    // Paired by position with the words in the OneOf call below, as in PressKey.
    static const PadButton buttons[] = {PadButton::A,    PadButton::B,    PadButton::Up,
                                        PadButton::Down, PadButton::Left, PadButton::Right};
    PadButton button = buttons[line.OneOf(1, {"a", "b", "up", "down", "left", "right"})];
    for (int i = Presses(line); i > 0; --i) {
        s.runtime.input.PressPad(button);
        s.runtime.Step();
    }
}

void PrefSet(ScriptSession& s, const ScriptLine& line) {
    // The words are `pref`, `set`, the key, the type and the value, so the type is word 3 and the
    // value word 4. The value is read as a number only for `int`; `pref set K string 12` stores
    // the text 12.
    if (line.OneOf(3, {"int", "string"}) == 0)
        s.runtime.prefs.SetInt(line.Text(2), line.Int(4));
    else
        s.runtime.prefs.SetString(line.Text(2), line.Text(4));
}

void PrefDelete(ScriptSession& s, const ScriptLine& line) {
    s.runtime.prefs.DeleteKey(line.Text(2));
}

// Called before the storage is touched by both `file write` and `file delete`, so a name that is
// refused changes nothing on disk.
void RequirePlainName(const std::string& name) {
    if (!Storage::IsPlainName(name))
        throw ScriptError(Quote(name) + " is not a plain file name of the data directory");
}

void FileWrite(ScriptSession& s, const ScriptLine& line) {
    RequirePlainName(line.Text(2));
    if (!s.runtime.storage.WriteText(line.Text(2), line.Text(3)))
        throw ScriptError("could not write " + Quote(line.Text(2)));
}

void FileDelete(ScriptSession& s, const ScriptLine& line) {
    RequirePlainName(line.Text(2));
    if (!s.runtime.storage.Delete(line.Text(2))) throw ScriptError("could not delete " + Quote(line.Text(2)));
}

void ClockSet(ScriptSession& s, const ScriptLine& line) {
    // An unreadable time gives an empty result and stops the script before the clock is changed.
    // Both parts of the parsed pair are needed to set it.
    auto parsed = Clock::ParseIso(line.Text(2));
    if (!parsed)
        throw ScriptError("expected a time like 2024-03-01T08:00:00+08:00, got " + Quote(line.Text(2)));
    s.runtime.clock.Set(parsed->first, parsed->second);
}

void ClockAdvance(ScriptSession& s, const ScriptLine& line) {
    // The system clock cannot be moved: without this, a script meant to pass a cooldown would go on at
    // today's time and could pass without the cooldown ever being crossed.
    if (!s.runtime.clock.IsSet())
        throw ScriptError("clock advance moves a set clock: put a `clock set` line before it");
    // A step of centuries is a typing mistake, and past millennia the clock could not take it.
    constexpr double kMostSeconds = 1e10;
    const double seconds = line.Number(2);
    // The limit is on the size of the step, about 317 years, and not on its direction: a negative
    // number is accepted and moves the clock back.
    if (std::fabs(seconds) > kMostSeconds) throw ScriptError("clock advance needs -1e10 to 1e10 seconds");
    s.runtime.clock.Advance(seconds);
}

void AdsNext(ScriptSession& s, const ScriptLine& line) {
    // In the same order as the words below, since the word's position picks the result.
    static const ShowResult results[] = {ShowResult::Finished, ShowResult::Skipped, ShowResult::Failed};
    s.runtime.ads.SetNextResult(results[line.OneOf(2, {"finished", "skipped", "failed"})]);
}

void AdsReady(ScriptSession& s, const ScriptLine& line) {
    s.runtime.ads.SetReady(line.Text(2), line.YesNo(3));
}

// One number seeds both generators: `random` takes it as it is and `looks` takes a value derived
// from it, so a single `seed` line makes both repeatable.
void Seed(ScriptSession& s, const ScriptLine& line) {
    s.runtime.random.Seed(line.Unsigned(1));
    s.runtime.looks.Seed(Random::LooksSeed(line.Unsigned(1)));
}

void Ram(ScriptSession& s, const ScriptLine& line) {
    int mb = line.Int(1);
    if (mb <= 0) throw ScriptError("ram needs megabytes above zero");
    s.runtime.system.ramMB = mb;
}

void TimeScale(ScriptSession& s, const ScriptLine& line) {
    double scale = line.Number(1);
    // Zero is allowed; only a negative scale is refused.
    if (scale < 0) throw ScriptError("timescale needs a value of zero or more");
    s.runtime.SetTimeScale(static_cast<float>(scale));
}

void Screenshot(ScriptSession& s, const ScriptLine& line) {
    // The hook is optional. A program that supplies none makes this line an error, so a script
    // cannot go on as if a picture had been written.
    if (!s.hooks.screenshot) throw ScriptError("screenshots need the roost program (no renderer here)");
    if (!s.hooks.screenshot(line.Text(1)))
        throw ScriptError("could not write the screenshot " + Quote(line.Text(1)));
}

void Size(ScriptSession& s, const ScriptLine& line) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
    // Exactly three items must be read: `960x720` gives 3, `960x` gives 2, and `960x720p` gives 4
    // because the last %c catches anything left over. Sizes from 320x240 up to 7680x4320 are
    // accepted, the limits included.
    if (std::sscanf(line.Text(1).c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x' || w < 320 ||
        h < 240 || w > 7680 || h > 4320)
        throw ScriptError("expected a size like 960x720, got " + Quote(line.Text(1)));
    // Without a resize hook only the shape of the canvas can follow: 960x720 becomes an aspect of
    // 1.333, and 1920x1440 would give the same result.
    if (!s.hooks.resize)
        s.runtime.ui.SetScreenAspect(static_cast<float>(w) / static_cast<float>(h));
    else if (!s.hooks.resize(w, h))
        throw ScriptError("could not change the size to " + line.Text(1));
}

void Tree(ScriptSession& s, const ScriptLine& line) {
    if (line.Size() > 1)
        PrintTree(s.out, s.Object(line, 1));
    else
        PrintScenes(s.out, s.runtime.scenes);
}

void Focus(ScriptSession& s, const ScriptLine& line) {
    const std::string& word = line.Text(1);
    // Any other word is refused here, so the comparison below can treat everything that is not
    // `back` as `lost`. The frame after it lets the game react before the next line.
    if (word != "lost" && word != "back") throw ScriptError("focus takes lost or back, not " + Quote(word));
    s.runtime.SetFocus(word == "back");
    s.runtime.Step();
}

// The player's accessibility choices for this run (Runtime::access); nothing is written, so a script sees
// each screen at a text size or with a switch on without touching "Accessibility.json".
void AccessTextSize(ScriptSession& s, const ScriptLine& line) {
    std::optional<TextSize> size = TextSizeNamed(line.Text(2));
    if (!size) throw ScriptError("access textsize takes normal, large or larger, not " + Quote(line.Text(2)));
    s.runtime.access.textSize = *size;
}

// Shared by the three on/off switches: word 1 is the switch, used only in the error text, and word
// 2 is the setting. Anything but `on` or `off` throws, so a switch is never changed by a misspelt
// word.
bool OnOff(const ScriptLine& line) {
    const std::string& word = line.Text(2);
    if (word != "on" && word != "off")
        throw ScriptError("access " + line.Text(1) + " takes on or off, not " + Quote(word));
    return word == "on";
}

void AccessReducedMotion(ScriptSession& s, const ScriptLine& line) {
    s.runtime.access.reducedMotion = OnOff(line);
}

void AccessHighContrast(ScriptSession& s, const ScriptLine& line) {
    s.runtime.access.highContrast = OnOff(line);
}

void AccessCaptions(ScriptSession& s, const ScriptLine& line) {
    s.runtime.access.captions = OnOff(line);
}

// Every clip played since the last `sounds` or `expect sound`, one a line, so a script can show what was
// heard.
void PrintSounds(ScriptSession& s, const ScriptLine&) {
    // The cursor starts at the number of clips played before the session began, so sounds from
    // before the script are not listed. Moving it to the end afterwards means a second `sounds`
    // straight after prints nothing.
    const auto& played = s.runtime.audio.Played();
    for (std::size_t i = std::min(s.soundCursor, played.size()); i < played.size(); ++i)
        s.out << "sound: " << played[i].clip << '\n';
    s.soundCursor = played.size();
}

// Prints from the session's log start and does not move it, so unlike `sounds` a second `log`
// shows the same lines again. The level's numeric value is the index into `levels`, so that array
// must follow the order of the enum.
void PrintLog(ScriptSession& s, const ScriptLine&) {
    static const char* levels[] = {"info", "warning", "error"};
    const auto& lines = s.runtime.log.Lines();
    for (std::size_t i = s.logStart; i < lines.size(); ++i)
        s.out << levels[static_cast<int>(lines[i].level)] << ": " << lines[i].text << '\n';
}

// Built on the first call and kept for the rest of the program, so the references Find returns
// stay valid. The two numbers in each entry are the fewest and most words of a line, command words
// included: `tree [PATH]` is 1 to 2, `pref set KEY int VALUE` is 5. The functions index their
// words relying on these limits, so a changed usage needs changed numbers.
const std::vector<CommandDef>& Commands() {
    static const std::vector<CommandDef> table = [] {
        std::vector<CommandDef> t = {
            {"load", "load SCENE", 2, 2, Load},
            {"frames", "frames N", 2, 2, Frames},
            {"wait", "wait SECONDS", 2, 2, Wait},
            {"click", "click PATH", 2, 2, Click},
            {"tap", "tap X Y", 3, 3, Tap},
            {"slide", "slide PATH VALUE", 3, 3, Slide},
            {"choose", "choose PATH INDEX", 3, 3, Choose},
            {"key", "key space|escape|back|up|down|left|right|tab|shift+tab|enter [TIMES]", 2, 3, PressKey},
            {"pad", "pad a|b|up|down|left|right [TIMES]", 2, 3, PressPad},
            {"pref set", "pref set KEY int|string VALUE", 5, 5, PrefSet},
            {"pref delete", "pref delete KEY", 3, 3, PrefDelete},
            {"file write", "file write NAME TEXT", 4, 4, FileWrite},
            {"file delete", "file delete NAME", 3, 3, FileDelete},
            {"clock set", "clock set YYYY-MM-DDTHH:MM:SS+HH:MM", 3, 3, ClockSet},
            {"clock advance", "clock advance SECONDS", 3, 3, ClockAdvance},
            {"ads next", "ads next finished|skipped|failed", 3, 3, AdsNext},
            {"ads ready", "ads ready PLACEMENT yes|no", 4, 4, AdsReady},
            {"seed", "seed N", 2, 2, Seed},
            {"ram", "ram MB", 2, 2, Ram},
            {"timescale", "timescale VALUE", 2, 2, TimeScale},
            {"screenshot", "screenshot FILE", 2, 2, Screenshot},
            {"size", "size WIDTHxHEIGHT", 2, 2, Size},
            {"tree", "tree [PATH]", 1, 2, Tree},
            {"log", "log", 1, 1, PrintLog},
            {"sounds", "sounds", 1, 1, PrintSounds},
            {"focus", "focus lost|back", 2, 2, Focus},
            {"access textsize", "access textsize normal|large|larger", 3, 3, AccessTextSize},
            {"access reducedmotion", "access reducedmotion on|off", 3, 3, AccessReducedMotion},
            {"access highcontrast", "access highcontrast on|off", 3, 3, AccessHighContrast},
            {"access captions", "access captions on|off", 3, 3, AccessCaptions},
        };
        // The checks join the same table, so they are found, counted and run exactly like the
        // actions.
        for (const CommandDef& check : CheckCommands()) t.push_back(check);
        return t;
    }();
    return table;
}

// The command a line names: a two-word entry ("pref set") before a one-word one ("load").
const CommandDef& Find(const ScriptLine& line) {
    const std::string& first = line.Text(0);
    // Empty for a line of one word, which then can match only by its first word. For `load Main`
    // the pair matches nothing and `load` itself is found.
    std::string pair = line.Size() > 1 ? first + " " + line.Text(1) : "";
    std::string group;
    for (const CommandDef& def : Commands())
        if (def.name == pair || def.name == first) return def;
    // Nothing matched, so the second words of all commands that start with this word are gathered
    // for the error text: for `clock` that is "set, advance". The added space keeps a word from
    // matching the start of a longer one.
    for (const CommandDef& def : Commands())
        if (def.name.starts_with(first + " "))
            group += (group.empty() ? "" : ", ") + std::string(def.name.substr(first.size() + 1));
    // A group name alone, such as `clock`, gets the list of what may follow it. With a wrong
    // second word the error names that word too, and a first word that starts no group falls
    // through to the last error.
    if (!group.empty() && line.Size() == 1) throw ScriptError(first + " needs one of: " + group);
    if (!group.empty())
        throw ScriptError("unknown " + first + " command " + Quote(line.Text(1)) + " (one of: " + group +
                          ")");
    throw ScriptError("unknown command " + Quote(first));
}

}  // namespace

// --- the session ---------------------------------------------------------------------------------------

ScriptSession::ScriptSession(Runtime& rt, const ScriptHooks& h, std::ostream& o, std::string name)
    : runtime(rt),
      hooks(h),
      out(o),
      logStart(rt.log.Lines().size()),
      soundCursor(rt.audio.Played().size()),
      name_(std::move(name)) {}

// Runs the text line by line until its end or the first error. A failed check only adds to
// `failed` and the run goes on, while an exception stops it, because later lines would work on a
// state the script did not mean.
int ScriptSession::Run(std::string_view text) {
    bool stopped = false;
    std::size_t start = 0;
    // `start` may equal the size: after a final newline one empty line is read, which does
    // nothing. A last line without a newline is run as well, and the break below then ends the
    // loop.
    while (start <= text.size() && !stopped) {
        std::size_t end = text.find('\n', start);
        std::string_view raw = text.substr(start, end == std::string_view::npos ? end : end - start);
        // Counted before the line is split, so blank lines count too and messages carry the line
        // number an editor shows, starting from 1.
        ++lineNumber_;
        try {
            std::vector<ScriptWord> words = SplitLine(raw);
            if (!words.empty()) RunLine(ScriptLine(std::move(words)));
        } catch (const ScriptError& e) {
            Say(std::string("error: ") + e.what());
            stopped = true;
        } catch (const std::exception& e) {
            // An exception that is not the script's own is reported as the engine's failure with
            // the line that caused it, and the totals are still printed.
            Say(std::string("error: the engine failed: ") + e.what());
            stopped = true;
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    out << passed << " passed, " << failed << " failed\n";
    // An error outweighs failed checks: a script with 2 failures that then stops gives 2, not 1.
    if (stopped) return 2;
    return failed > 0 ? 1 : 0;
}

void ScriptSession::RunLine(const ScriptLine& line) {
    // The command is looked up first, so a misspelt one is reported as unknown even after the game
    // has quit, and the quit is reported before a wrong number of arguments.
    const CommandDef& def = Find(line);
    // Once the game has quit no frame runs: a command that acts or waits would pass without doing anything.
    // Checks and looks at the final state are still fine.
    const bool looks = def.name.starts_with("expect") || def.name == "log" || def.name == "sounds" ||
                       def.name == "tree" || def.name == "screenshot";
    if (runtime.QuitRequested() && !looks)
        throw ScriptError("the game has quit; " + Quote(line.Text(0)) + " cannot run any more");
    // Must come before the command runs, since the command functions read their words by position.
    // `pref set K int` has 4 words where 5 are needed, so it stops here with the usage text.
    if (line.Size() < def.minWords || line.Size() > def.maxWords)
        throw ScriptError(
            (line.Size() < def.minWords ? "too few arguments; usage: " : "too many arguments; usage: ") +
            std::string(def.usage));
    def.run(*this, line);
}

// The path is looked up afresh for each line that names an object, so a script does not hold on to
// an object from a scene that has since been replaced.
GameObject& ScriptSession::Object(const ScriptLine& line, std::size_t i) const {
    return ResolvePath(runtime.scenes, line.Text(i));
}

// Counts one check. A pass prints nothing; a failure prints what was expected and what was found,
// and does not throw, so one run can show several failures.
void ScriptSession::Check(bool ok, const std::string& expected, const std::string& got) {
    if (ok) {
        ++passed;
        return;
    }
    ++failed;
    Say("expected " + expected + ", got " + got);
}

// Starts the message with the script's name and the current line, as in `name:12: text`, so it is
// only meaningful while Run is working through a text.
void ScriptSession::Say(const std::string& text) {
    out << name_ << ':' << lineNumber_ << ": " << text << '\n';
}

}  // namespace detail
}  // namespace devtools
