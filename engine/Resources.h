#pragma once
// Assets by name: sprites (assets/sprites/<name>.svg), sound clips (sounds/<name>.wav, synthesised at build
// time), animator controllers by resource path ("Animators/CritPanel_Ginaw" ->
// animators/CritPanel_Ginaw.json) and data files (data/<file>). Each is loaded once and shared. The asset
// directories are searched in order.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/Sprite.h"

namespace engine {

class Log;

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
    // The full path of an asset, empty when no directory has it.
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
