#pragma once
// Assets by name: sprites (sprites/<name>.svg), sound clips (sounds/<name>.wav or .ogg, synthesised at build
// time), animator controllers by resource path ("Animators/CritPanel_Ginaw" ->
// animators/CritPanel_Ginaw.json), data files (data/<file>), text tables (text/) and fonts (fonts/). Each is
// loaded once and shared. The asset directories are searched in order.
//
// Every asset is read through SDL's file layer (SDL_RWops), never the C++ file streams: on a phone
// SDL_RWFromFile reads the assets packaged inside the app, which no file-system call can see. For the same
// reason nothing here lists a directory; text/index.txt names the text tables.
#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/Sprite.h"

struct SDL_RWops;

namespace engine {

class Log;

// Every asset is opened the same way, whatever reads it (the text tables, the data files, the animators, the
// pictures, the sounds, the fonts): it must be a regular file, opened without blocking so a FIFO or a device
// in its place never stalls the game, and of at most the size its kind can have, so a huge file or a link to
// /dev/zero never exhausts memory. Anything else is refused with the reason in `why`; the caller logs it and
// falls back (a text shows its key, a picture its placeholder, a sound stays silent).
inline constexpr std::size_t kMaxTextAssetBytes = std::size_t{1}
                                                  << 20;                // text tables, data, animators, lists
inline constexpr std::size_t kMaxPictureBytes = std::size_t{16} << 20;  // one SVG
inline constexpr std::size_t kMaxSoundBytes = std::size_t{32} << 20;    // one clip
inline constexpr std::size_t kMaxFontBytes = std::size_t{32} << 20;     // one font file

// The bound of an asset by its folder ("sounds/cheer.ogg": a clip's).
std::size_t AssetBound(const std::string& relativePath);

// The reason given for a file that is not there at all (not worth a line of its own on the log).
inline constexpr const char* kAssetMissing = "no such file";

// The opened asset for SDL (the caller closes it), or null with the reason in `why`.
SDL_RWops* OpenAssetFile(const std::string& path, std::size_t limit, std::string* why = nullptr);

// The whole file, when it is a regular file of at most `limit` bytes; nothing otherwise (reason in `why`).
std::optional<std::string> ReadAssetFile(const std::string& path, std::size_t limit = kMaxTextAssetBytes,
                                         std::string* why = nullptr);

// At most the first `bytes` bytes of a regular asset file of any size.
std::optional<std::string> ReadAssetHead(const std::string& path, std::size_t bytes);

// The file whose presence marks a folder as the game's assets.
inline constexpr const char* kAssetMarker = "text/index.txt";

// Whether the folder holds the game's assets (its marker file can be read).
bool IsAssetRoot(const std::string& dir);

// Where the game's assets are when none are given: share/roost beside the folder of the running binary (an
// installed tree: bin/roost and share/roost), else share/roost inside that folder (the build tree). On
// Android the empty root, which SDL reads from the app's packaged assets. Nothing when no candidate holds the
// assets; `looked` then lists the folders tried.
std::optional<std::string> FindAssetRoot(std::vector<std::string>* looked = nullptr);

// What a run that starts many runtimes over the same assets one after another (the screen checker) reads
// once and hands to each: which files are there, their text and the pictures' sizes, by full path. The assets
// must not change while it is in use; one thread at a time.
struct AssetShelf {
    std::map<std::string, std::pair<bool, std::string>, std::less<>> readable;  // found, else why not
    std::map<std::string, std::pair<std::optional<std::string>, std::string>, std::less<>>
        texts;  // text, why not
    std::map<std::string, std::optional<Vec2>, std::less<>> aspects;
    // Parsed once for all the runtimes: the text tables by their text, the animator controllers by path. Only
    // what was read without a log line is kept, so a broken file is still reported by every runtime.
    std::map<std::string, std::map<std::string, std::string>, std::less<>> textTables;
    std::map<std::string, AnimatorControllerPtr, std::less<>> controllers;
};

class Resources {
public:
    Resources(Log& log, std::vector<std::string> assetDirs, std::shared_ptr<AssetShelf> shelf = nullptr);

    // A missing picture gives a sprite of that name with no file (drawn as nothing) and a warning.
    SpritePtr GetSprite(const std::string& name);
    // A missing sound gives a clip of that name with no file (recorded, not heard) and a warning.
    AudioClipPtr GetClip(const std::string& name);
    // Nothing when the path names no controller.
    AnimatorControllerPtr LoadController(const std::string& resourcePath);
    // The text of an asset file by relative path ("data/chickens.json"); a file that is not a regular file
    // within its kind's bound is refused (logged) and reads as nothing.
    std::optional<std::string> ReadText(const std::string& relativePath) const;
    // The full path of an asset, empty when no directory has it as a regular file within its kind's bound
    // (AssetBound; what else stands there is logged). The path is for SDL's file layer.
    std::string FindFile(const std::string& relativePath) const;
    // The shelf shared with other runtimes, or null.
    AssetShelf* Shelf() const { return shelf_.get(); }

private:
    Log& log_;
    std::vector<std::string> dirs_;
    std::shared_ptr<AssetShelf> shelf_;
    std::map<std::string, SpritePtr> sprites_;
    std::map<std::string, AudioClipPtr> clips_;
    std::map<std::string, AnimatorControllerPtr> controllers_;
};

}  // namespace engine
