/*
 * Keeps a list of the pictures a scene drew and has worker threads make them before they are asked
 * for. ReadFirstScreens parses a saved list, PictureWarmup loads its entries, and NextFirstScreens
 * merges what was drawn with the old list for FirstScreensText and WriteFirstScreens to save.
 * Workers and callers share one entry list under a mutex; each entry's state decides who makes the
 * picture and who owns its surface. The mutex is released during a load, so both sides check the
 * state again afterwards.
 */
#include "engine/detail/PictureWarmup.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include <unistd.h>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine::detail {

namespace {
// FirstScreensText writes this as line one and ReadFirstScreens wants it exactly, so changing it
// makes every list already saved be refused.
constexpr std::string_view kHeader = "roost first screens 1";
// A list longer than this is not one of ours.
constexpr std::size_t kMaxListBytes = 64 << 10;
constexpr std::size_t kMaxPathLength = 255;
// The largest raster the picture cache makes.
constexpr int kMaxSide = 4096;

std::string Joined(const std::string& root, const std::string& relative) {
    if (root.empty()) return relative;
    return root.back() == '/' ? root + relative : root + '/' + relative;
}

// A picture file named inside the assets: letters, digits and "/._-" only, no part that climbs out ("..")
// or starts at the top, an .svg at the end.
bool SafePicturePath(std::string_view path) {
    // The length is checked before front(), which must not be called on an empty view.
    if (path.empty() || path.size() > kMaxPathLength || path.front() == '/') return false;
    if (!path.ends_with(".svg")) return false;
    for (char c : path) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                     c == '.' || c == '_' || c == '-';
        if (!plain) return false;
    }
    // Walks the parts between slashes. An empty part fails too, so "a//b.svg" is refused, while
    // "a/..b.svg" passes because only a part that is exactly ".." climbs.
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = std::min(path.find('/', start), path.size());
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// A whole field as a side from 1 to kMaxSide. The first character must be a digit because
// from_chars would take a minus sign, and the end is compared so that "12x" fails instead of
// reading as 12. On failure `out` may still have been changed.
bool Side(std::string_view text, int& out) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 1 && out <= kMaxSide;
}

// "W H m|- AGE path": a picture line, or nothing (and why).
std::optional<FirstScreenPicture> ParseLine(std::string_view line, std::string& why) {
    std::string_view fields[5];
    // Cuts at single spaces, so two in a row give an empty field, which the checks below refuse.
    // What follows the fourth space is the path whole; a space inside it fails SafePicturePath.
    for (int i = 0; i < 4; ++i) {
        std::size_t space = line.find(' ');
        if (space == std::string_view::npos) {
            why = "too few fields";
            return std::nullopt;
        }
        fields[i] = line.substr(0, space);
        line.remove_prefix(space + 1);
    }
    fields[4] = line;
    FirstScreenPicture entry;
    PictureAsked& p = entry.picture;
    if (!Side(fields[0], p.w) || !Side(fields[1], p.h)) {
        why = "not a size from 1 to 4096";
        return std::nullopt;
    }
    if (fields[2] != "m" && fields[2] != "-") {
        why = "no mirroring mark";
        return std::nullopt;
    }
    p.mirrored = fields[2] == "m";
    auto [end, ec] = std::from_chars(fields[3].data(), fields[3].data() + fields[3].size(), entry.age);
    // An empty field already fails on `ec`, which keeps front() from being reached. The minus test
    // is for "-0", which would otherwise parse as a valid age of 0.
    if (ec != std::errc() || end != fields[3].data() + fields[3].size() || fields[3].front() == '-' ||
        entry.age > kMaxFirstScreenAge) {
        why = "not an age from 0 to " + std::to_string(kMaxFirstScreenAge);
        return std::nullopt;
    }
    if (!SafePicturePath(fields[4])) {
        why = "not a picture inside the assets";
        return std::nullopt;
    }
    p.path = fields[4];
    return entry;
}
}  // namespace

// One file per scene and screen size: "Main Menu" at 1280 by 720 gives
// "first-screens-Main_Menu-1280x720.txt". Replacing every other byte also keeps slashes and dots
// in a scene's name out of the path.
std::string FirstScreensName(const std::string& scene, int w, int h) {
    std::string name = "first-screens-";
    for (char c : scene)
        name += (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ? c : '_';
    return name + '-' + std::to_string(w) + 'x' + std::to_string(h) + ".txt";
}

// No value means the file could not be read; an empty list means it was read but holds nothing
// usable. A bad line costs only itself, and one warning covers them all with the first reason.
std::optional<std::vector<FirstScreenPicture>> ReadFirstScreens(const std::string& file,
                                                                const std::string& assetRoot, Log& log) {
    // One byte more than allowed is asked for, so that a list over the limit can be told from one
    // exactly at it.
    std::optional<std::string> text = ReadAssetHead(file, kMaxListBytes + 1);
    if (!text) return std::nullopt;
    std::vector<FirstScreenPicture> pictures;
    std::size_t skipped = 0, lineNo = 0;
    std::string firstWhy;
    auto skip = [&](const std::string& why) {
        if (skipped++ == 0) firstWhy = "line " + std::to_string(lineNo) + ": " + why;
    };
    if (text->size() > kMaxListBytes) {
        log.Warning("First-screen list " + file + " is too large to be ours; it is not used");
        return std::vector<FirstScreenPicture>{};
    }
    std::string_view rest(*text);
    bool headerSeen = false;
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!headerSeen) {
            headerSeen = true;
            if (line != kHeader) {
                log.Warning("First-screen list " + file + " is not one of ours; it is not used");
                return std::vector<FirstScreenPicture>{};
            }
            continue;
        }
        if (line.empty()) continue;
        std::string why;
        std::optional<FirstScreenPicture> p = ParseLine(line, why);
        if (!p) {
            skip(why);
            continue;
        }
        p->picture.path = Joined(assetRoot, p->picture.path);
        // Repeats are dropped before the count is checked, so they are neither reported as skipped
        // nor blamed on a full list. The first line for a picture wins, with its age.
        if (std::any_of(pictures.begin(), pictures.end(),
                        [&](const FirstScreenPicture& k) { return k.picture == p->picture; }))
            continue;
        if (pictures.size() == kMaxFirstScreenPictures) {
            skip("more than " + std::to_string(kMaxFirstScreenPictures) + " pictures");
            continue;
        }
        pictures.push_back(std::move(*p));
    }
    if (skipped > 0)
        log.Warning("First-screen list " + file + ": " + std::to_string(skipped) + " line" +
                    (skipped == 1 ? "" : "s") + " skipped (" + firstWhy + ")");
    return pictures;
}

// Drawn pictures go in first, at age 0, so they win both the places and the duplicates: one listed
// at age 2 and drawn again returns to 0. One not drawn grows a step older each time and drops out
// past kMaxFirstScreenAge.
std::vector<FirstScreenPicture> NextFirstScreens(const std::vector<PictureAsked>& drawn,
                                                 const std::vector<FirstScreenPicture>& last) {
    std::vector<FirstScreenPicture> next;
    auto add = [&](const PictureAsked& p, int age) {
        if (next.size() == kMaxFirstScreenPictures || age > kMaxFirstScreenAge) return;
        if (std::none_of(next.begin(), next.end(),
                         [&](const FirstScreenPicture& k) { return k.picture == p; }))
            next.push_back({p, age});
    };
    for (const PictureAsked& p : drawn) add(p, 0);
    for (const FirstScreenPicture& p : last) add(p.picture, p.age + 1);
    return next;
}

std::string FirstScreensText(const std::vector<FirstScreenPicture>& pictures, const std::string& assetRoot) {
    // Ends in a slash so that with root "assets" a path under "assets2/" does not match, and so
    // that what remains is relative, as ReadFirstScreens expects before joining the root again.
    std::string prefix = assetRoot.empty() || assetRoot.back() == '/' ? assetRoot : assetRoot + '/';
    std::string text(kHeader);
    text += '\n';
    std::size_t kept = 0;
    for (const auto& [p, age] : pictures) {
        if (kept == kMaxFirstScreenPictures) break;
        if (!p.path.starts_with(prefix)) continue;
        std::string_view relative = std::string_view(p.path).substr(prefix.size());
        // The same limits ParseLine applies, so that no line is written which the next read would
        // skip. A 64 by 32 picture, unmirrored and just drawn, becomes "64 32 - 0 ui/a.svg".
        if (!SafePicturePath(relative) || p.w < 1 || p.h < 1 || p.w > kMaxSide || p.h > kMaxSide) continue;
        ++kept;
        text += std::to_string(p.w) + ' ' + std::to_string(p.h) + ' ' + (p.mirrored ? 'm' : '-') + ' ' +
                std::to_string(std::clamp(age, 0, kMaxFirstScreenAge)) + ' ';
        text += relative;
        text += '\n';
    }
    return text;
}

// An unchanged list is not written again. True means the file holds `text`, whether or not this
// call wrote it.
bool WriteFirstScreens(const std::string& file, const std::string& text) {
    if (std::optional<std::string> old = ReadAssetHead(file, kMaxListBytes + 1); old && *old == text)
        return true;
    // Written aside, so a run killed half-way leaves the old list whole.
    return WriteAside(
        file, [&text](std::FILE* f) { return std::fwrite(text.data(), 1, text.size(), f) == text.size(); });
}

PictureWarmup::PictureWarmup(const std::vector<FirstScreenPicture>& pictures, std::string diskDir,
                             int threads, std::function<void(const PictureAsked&)> onStart)
    : diskDir_(std::move(diskDir)), onStart_(std::move(onStart)) {
    threads = std::max(threads, 1);
    // The list is filled and sorted before any thread starts and never grows or moves after,
    // because workers keep pointers into it while unlocked. Only pictures of age 0 may be
    // rasterised at the first attempt; older ones are first looked for on disk.
    for (const auto& [p, age] : pictures) entries_.push_back({p, SvgCache::Bands(p.w, p.h), age == 0});
    auto area = [](const Entry& e) { return double(e.picture.w) * e.picture.h; };
    // Largest first, so that a long job is not left to start last while the other workers run out
    // of work.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [&](const Entry& a, const Entry& b) { return area(a) > area(b); });
    // One thread fewer than given, but at least one, and no more than there are pictures: 4
    // threads and 10 pictures make 3 workers, an empty list none.
    const int workers = std::min(std::max(threads - 1, 1), static_cast<int>(entries_.size()));
    try {
        for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
        // No more threads to be had: the ones running share the list, and what none starts is made when
        // asked for.
    }
}

// Stop releases the mutex before the joins, which the workers need to finish their loop. A load
// under way is not cut short, so this can wait for one picture per worker.
PictureWarmup::~PictureWarmup() {
    Stop();
    for (std::thread& t : workers_) t.join();
}

void PictureWarmup::Work() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        while (next_ < entries_.size() && entries_[next_].state != State::Waiting) ++next_;
        Entry* e = next_ < entries_.size() ? &entries_[next_++] : nullptr;
        // Nothing else left: the pictures not drawn last time, in the time the others leave.
        if (!e)
            for (Entry& later : entries_)
                if (later.state == State::Later) {
                    e = &later;
                    break;
                }
        // A picture another worker is still trying from disk may yet become Later; that worker
        // comes round again and takes it, so this one can end.
        if (!e) break;
        const bool guess = e->state == State::Later;
        e->state = guess ? State::Guessing : State::Making;
        // Copied while locked, since the load below runs without the mutex.
        const PictureAsked picture = e->picture;
        const int bands = e->bands;
        const bool rasterise = e->rasterise || guess;
        // A guess keeps the thread's priority: the process's end waits for every thread to be scheduled once
        // more, which a thread of the lowest priority on a busy machine may not be for a second or more.
        lock.unlock();
        if (onStart_) onStart_(picture);
        // Each picture on its worker's thread alone, its bands one after another: the main thread, starting
        // SDL meanwhile, keeps a core to itself.
        SvgCache::Loaded loaded = SvgCache::Load(picture.path, picture.w, picture.h, picture.mirrored, bands,
                                                 diskDir_, true, 1, rasterise);
        lock.lock();
        // Of the states set before unlocking, only Guessing can have become Gone, because Take
        // waits for Making. The surface was never stored in the entry, so Stop could not free it
        // and it must be freed here.
        if (stopping_ || e->state == State::Gone) {
            // Asked for meanwhile (and made by the picture cache), or no longer wanted.
            if (loaded.surface) SDL_FreeSurface(loaded.surface);
            e->state = State::Gone;
        } else if (!loaded.surface && !rasterise) {
            e->state = State::Later;  // not on disk
        } else {
            // A rasterising load that failed also counts as Made, with a null surface, so Take
            // hands the failure over.
            e->loaded = std::move(loaded);
            e->state = State::Made;
            ++made_;
        }
        // Sent after every outcome, or a caller waiting in Take for a picture that was not on disk
        // or was dropped would never wake.
        done_.notify_all();
    }
    lock.unlock();
    SDL_TLSCleanup();  // what SDL keeps for this thread (its error text) goes with it
}

// Hands a picture over once at most, and its surface then belongs to the caller. It blocks only
// while a worker is making that picture; no value means the caller must make it.
std::optional<SvgCache::Loaded> PictureWarmup::Take(const PictureAsked& picture) {
    std::unique_lock lock(mutex_);
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.picture == picture; });
    if (it == entries_.end()) return std::nullopt;
    // Not started, or only guessed at: the caller makes it (at once, on all its threads), and the warm-up
    // drops its own.
    if (it->state != State::Making && it->state != State::Made) {
        it->state = State::Gone;
        return std::nullopt;
    }
    done_.wait(lock, [&] { return it->state != State::Making; });
    if (it->state != State::Made) return std::nullopt;
    it->state = State::Gone;
    ++taken_;
    SvgCache::Loaded got = std::move(it->loaded);
    // Moving may leave the surface pointer in place, and Stop would then free what the caller now
    // owns.
    it->loaded = {};
    return got;
}

// Does not wait for the workers. Entries being made keep their state, so that a caller in Take
// waits until the worker marks them Gone. Clearing the freed pointers lets the destructor call
// this again after an earlier Stop.
void PictureWarmup::Stop() {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    for (Entry& e : entries_) {
        if (e.loaded.surface) SDL_FreeSurface(e.loaded.surface);
        e.loaded.surface = nullptr;
        if (e.state != State::Making && e.state != State::Guessing) e.state = State::Gone;
    }
}

// Counts guesses and failed loads as well, and does not fall when a picture is taken.
std::size_t PictureWarmup::Made() const {
    std::lock_guard lock(mutex_);
    return made_;
}

std::size_t PictureWarmup::Taken() const {
    std::lock_guard lock(mutex_);
    return taken_;
}

}  // namespace engine::detail
