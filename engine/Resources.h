#pragma once
// Assets by name: sprites (sprites/<name>.svg), sound clips (sounds/<name>.wav or .ogg, synthesised at build
// time), animator controllers by resource path ("Animators/CritPanel_Ginaw" ->
// animators/CritPanel_Ginaw.json), data files (data/<file>), text tables (text/) and fonts (fonts/). Each is
// loaded once and shared. The asset directories are searched in order.
//
// Every asset is read through SDL's file layer (SDL_RWFromFile), never the C++ file streams: on a phone the
// same call reads the assets packaged inside the app, which no file-system call can see. For the same reason
// nothing here lists a directory; text/index.txt names the text tables.
#include <cstddef>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/Sprite.h"

namespace engine {

class Log;

// The whole file (at most `limit` bytes) through SDL's file layer; nothing when it cannot be opened.
std::optional<std::string> ReadAssetFile(const std::string& path,
                                         std::size_t limit = std::numeric_limits<std::size_t>::max());

// The file whose presence marks a folder as the game's assets.
inline constexpr const char* kAssetMarker = "text/index.txt";

// Whether the folder holds the game's assets (its marker file can be read).
bool IsAssetRoot(const std::string& dir);

// Where the game's assets are when none are given: share/roost beside the folder of the running binary (an
// installed tree: bin/roost and share/roost), else share/roost inside that folder (the build tree). On
// Android the empty root, which SDL reads from the app's packaged assets. Nothing when no candidate holds the
// assets; `looked` then lists the folders tried.
std::optional<std::string> FindAssetRoot(std::vector<std::string>* looked = nullptr);

class Resources {
public:
    Resources(Log& log, std::vector<std::string> assetDirs);

    // A missing picture gives a sprite of that name with no file (drawn as nothing) and a warning.
    SpritePtr GetSprite(const std::string& name);
    // A missing sound gives a clip of that name with no file (recorded, not heard) and a warning.
    AudioClipPtr GetClip(const std::string& name);
    // Nothing when the path names no controller.
    AnimatorControllerPtr LoadController(const std::string& resourcePath);
    // The text of an asset file by relative path ("data/chickens.json").
    std::optional<std::string> ReadText(const std::string& relativePath) const;
    // The full path of an asset, empty when no directory has it. The path is for SDL's file layer.
    std::string FindFile(const std::string& relativePath) const;
    const std::vector<std::string>& AssetDirs() const { return dirs_; }

private:
    Log& log_;
    std::vector<std::string> dirs_;
    std::map<std::string, SpritePtr> sprites_;
    std::map<std::string, AudioClipPtr> clips_;
    std::map<std::string, AnimatorControllerPtr> controllers_;
};

}  // namespace engine
