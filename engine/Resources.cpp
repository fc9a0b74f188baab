// The assets: finding their folder, opening a file of it safely and within its bound, and the sprites, clips
// and animator controllers read from it.
// [SECTION] asset files   safe relative paths, bounded reads of regular files, a picture's aspect, the root
// [SECTION] resources     sprites, clips and controllers by name, cached for the run
#include "engine/Resources.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <tuple>

#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

// [SECTION] asset files -------------------------------------------------------------------------------------

namespace {
// Asset paths come from code and data files; none may climb out of the asset directories.
bool IsSafeRelative(const std::string& relative) {
    if (relative.empty() || relative.find('\0') != std::string::npos ||
        relative.find('\\') != std::string::npos)
        return false;
    fs::path p(relative);
    if (p.is_absolute() || p.has_root_name()) return false;
    for (const fs::path& part : p)
        if (part == "..") return false;
    return true;
}

// The root joined with a relative path; the empty root (a phone's packaged assets) leaves it relative.
std::string Join(const std::string& root, const std::string& relative) {
    if (root.empty()) return relative;
    return root.back() == '/' ? root + relative : root + '/' + relative;
}

// A regular, non-empty file of at most `limit` bytes; `why` says what else stands there.
bool Readable(const std::string& path, std::size_t limit, std::string* why = nullptr) {
    SDL_RWops* rw = OpenAssetFile(path, limit, why);
    if (!rw) return false;
    const Sint64 size = SDL_RWsize(rw);
    SDL_RWclose(rw);
    if (size == 0 && why) *why = "an empty file";
    return size > 0;
}

// The value of attribute `name` inside the tag text, or empty.
std::string Attribute(const std::string& tag, const std::string& name) {
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string::npos) {
        const bool wordStart = at == 0 || std::isspace(static_cast<unsigned char>(tag[at - 1]));
        std::size_t p = at + name.size();
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (wordStart && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                std::size_t end = tag.find(tag[p], p + 1);
                if (end != std::string::npos) return tag.substr(p + 1, end - p - 1);
            }
            return {};
        }
        at = p;
    }
    return {};
}

// A length attribute such as "512" or "512px"; 0 when it is not a plain positive length.
float Length(const std::string& text) {
    if (text.empty() || text.back() == '%') return 0;
    char* end = nullptr;
    float v = std::strtof(text.c_str(), &end);
    return end != text.c_str() && v > 0 ? v : 0;
}

// Width and height of the picture from its root element: the viewBox, else width and height. Only the first
// few kilobytes are looked at; the root tag is always near the top.
std::optional<Vec2> SvgAspect(const std::string& path) {
    std::string head = ReadAssetHead(path, 8192).value_or("");
    std::size_t start = head.find("<svg");
    if (start == std::string::npos) return std::nullopt;
    std::size_t end = head.find('>', start);
    const std::string tag = head.substr(start, end == std::string::npos ? std::string::npos : end - start);

    std::istringstream box(Attribute(tag, "viewBox"));
    std::string part;
    std::vector<float> numbers;
    while (box >> part) {
        for (std::size_t c; (c = part.find(',')) != std::string::npos;) part[c] = ' ';
        std::istringstream pieces(part);
        float v;
        while (pieces >> v) numbers.push_back(v);
    }
    if (numbers.size() == 4 && numbers[2] > 0 && numbers[3] > 0) return Vec2{numbers[2], numbers[3]};
    float w = Length(Attribute(tag, "width")), h = Length(Attribute(tag, "height"));
    if (w > 0 && h > 0) return Vec2{w, h};
    return std::nullopt;
}
}  // namespace

SDL_RWops* OpenAssetFile(const std::string& path, std::size_t limit, std::string* why) {
    auto refuse = [why](std::string reason) -> SDL_RWops* {
        if (why) *why = std::move(reason);
        return nullptr;
    };
#ifdef __ANDROID__
    // A relative path names an asset packaged inside the app: no FIFO or device can stand there.
    if (path.empty() || path.front() != '/') {
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        if (!rw) return refuse(kAssetMissing);
        const Sint64 size = SDL_RWsize(rw);
        if (size < 0 || static_cast<std::uint64_t>(size) > limit) {
            SDL_RWclose(rw);
            return refuse(size < 0 ? std::string("its size is unknown")
                                   : std::to_string(size) + " bytes, more than such a file ever holds");
        }
        return rw;
    }
#endif
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return refuse(errno == ENOENT || errno == ENOTDIR ? kAssetMissing : std::strerror(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return refuse("not a regular file");
    }
    if (static_cast<std::uintmax_t>(info.st_size) > limit) {
        ::close(fd);
        return refuse(std::to_string(info.st_size) + " bytes, more than such a file ever holds");
    }
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        ::close(fd);
        return refuse(std::strerror(errno));
    }
    SDL_RWops* rw = SDL_RWFromFP(file, SDL_TRUE);
    if (!rw) {
        std::fclose(file);
        return refuse(SDL_GetError());
    }
    return rw;
}

namespace {
// Up to `most` bytes from the opened file; false when more are there (the file grew past its bound).
bool ReadUpTo(SDL_RWops* rw, std::size_t most, std::string& data) {
    char buffer[16384];
    while (data.size() < most) {
        const std::size_t got = SDL_RWread(rw, buffer, 1, std::min(sizeof buffer, most - data.size()));
        if (got == 0) return true;
        data.append(buffer, got);
    }
    return SDL_RWread(rw, buffer, 1, 1) == 0;
}
}  // namespace

std::optional<std::string> ReadAssetFile(const std::string& path, std::size_t limit, std::string* why) {
    SDL_RWops* rw = OpenAssetFile(path, limit, why);
    if (!rw) return std::nullopt;
    std::string data;
    const bool whole = ReadUpTo(rw, limit, data);
    SDL_RWclose(rw);
    if (!whole) {
        if (why) *why = "it grew past " + std::to_string(limit) + " bytes while being read";
        return std::nullopt;
    }
    return data;
}

std::optional<std::string> ReadAssetHead(const std::string& path, std::size_t bytes) {
    SDL_RWops* rw = OpenAssetFile(path, std::numeric_limits<std::size_t>::max());
    if (!rw) return std::nullopt;
    std::string data;
    ReadUpTo(rw, bytes, data);
    SDL_RWclose(rw);
    return data;
}

std::size_t AssetBound(const std::string& relativePath) {
    auto in = [&relativePath](const char* folder) { return relativePath.rfind(folder, 0) == 0; };
    if (in("sprites/")) return kMaxPictureBytes;
    if (in("sounds/")) return kMaxSoundBytes;
    if (in("fonts/")) return kMaxFontBytes;
    return kMaxTextAssetBytes;
}

bool IsAssetRoot(const std::string& dir) {
    return Readable(Join(dir, kAssetMarker), AssetBound(kAssetMarker));
}

std::optional<std::string> FindAssetRoot(std::vector<std::string>* looked) {
#ifdef __ANDROID__
    (void)looked;
    return std::string();
#else
    char* base = SDL_GetBasePath();
    if (!base) return std::nullopt;
    const std::string folder = base;  // ends with a separator
    SDL_free(base);
    for (const std::string& candidate : {folder + "../share/roost", folder + "share/roost"}) {
        if (IsAssetRoot(candidate)) return fs::path(candidate).lexically_normal().string();
        if (looked) looked->push_back(fs::path(candidate).lexically_normal().string());
    }
    return std::nullopt;
#endif
}

Resources::Resources(Log& log, std::vector<std::string> assetDirs, std::shared_ptr<AssetShelf> shelf)
    : log_(log), dirs_(std::move(assetDirs)), shelf_(std::move(shelf)) {}

// [SECTION] resources ---------------------------------------------------------------------------------------

std::string Resources::FindFile(const std::string& relativePath) const {
    if (!IsSafeRelative(relativePath)) return {};
    for (const std::string& dir : dirs_) {
        std::string candidate = Join(dir, relativePath);
        std::string why;
        bool found;
        if (!shelf_) {
            found = Readable(candidate, AssetBound(relativePath), &why);
        } else if (auto it = shelf_->readable.find(candidate); it != shelf_->readable.end()) {
            std::tie(found, why) = it->second;
        } else {
            found = Readable(candidate, AssetBound(relativePath), &why);
            shelf_->readable[candidate] = {found, why};
        }
        if (found) return candidate;
        // Something stands there that is not an asset: say what, since the fallback will show.
        if (why != kAssetMissing) log_.Warning("Asset " + candidate + " refused: " + why);
    }
    return {};
}

std::optional<std::string> Resources::ReadText(const std::string& relativePath) const {
    if (!IsSafeRelative(relativePath)) {
        log_.Error("Refused asset path \"" + relativePath + "\"");
        return std::nullopt;
    }
    std::string path = FindFile(relativePath);
    if (path.empty()) return std::nullopt;
    std::string why;
    std::optional<std::string> text;
    if (!shelf_) {
        text = ReadAssetFile(path, AssetBound(relativePath), &why);
    } else if (auto it = shelf_->texts.find(path); it != shelf_->texts.end()) {
        std::tie(text, why) = it->second;
    } else {
        text = ReadAssetFile(path, AssetBound(relativePath), &why);
        shelf_->texts[path] = {text, why};
    }
    if (!text) log_.Error("Cannot read asset " + relativePath + ": " + why);
    return text;
}

SpritePtr Resources::GetSprite(const std::string& name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->path = FindFile("sprites/" + name + ".svg");
    std::optional<Vec2> aspect;
    if (!sprite->path.empty()) {
        if (!shelf_) {
            aspect = SvgAspect(sprite->path);
        } else if (auto it = shelf_->aspects.find(sprite->path); it != shelf_->aspects.end()) {
            aspect = it->second;
        } else {
            aspect = shelf_->aspects[sprite->path] = SvgAspect(sprite->path);
        }
    }
    if (sprite->path.empty()) {
        log_.Warning("Missing sprite \"" + name + "\"");
    } else if (aspect) {
        sprite->aspect = *aspect;
    } else {
        log_.Warning("Sprite \"" + name + "\" has no size; drawn square");
    }
    return sprites_[name] = std::move(sprite);
}

AudioClipPtr Resources::GetClip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    for (const char* extension : {".wav", ".ogg"}) {
        clip->path = FindFile("sounds/" + name + extension);
        if (!clip->path.empty()) break;
    }
    if (clip->path.empty()) log_.Warning("Missing sound \"" + name + "\"");
    return clips_[name] = std::move(clip);
}

AnimatorControllerPtr Resources::LoadController(const std::string& resourcePath) {
    if (auto it = controllers_.find(resourcePath); it != controllers_.end()) return it->second;
    // "Animators/CritPanel_Ginaw" names animators/CritPanel_Ginaw.json: the folder is lower case on disk.
    std::string relative = resourcePath;
    std::size_t slash = relative.find('/');
    for (std::size_t i = 0; i < relative.size() && i < slash; ++i)
        relative[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(relative[i])));
    relative += ".json";

    if (shelf_) {
        if (auto kept = shelf_->controllers.find(resourcePath); kept != shelf_->controllers.end())
            return controllers_[resourcePath] = kept->second;
    }
    AnimatorControllerPtr controller;
    if (auto text = ReadText(relative)) {
        const std::size_t nameStart = resourcePath.rfind('/');
        const std::string name =
            nameStart == std::string::npos ? resourcePath : resourcePath.substr(nameStart + 1);
        const std::size_t linesBefore = log_.Lines().size();
        controller = AnimatorController::FromJson(*text, name, log_);
        if (shelf_ && controller && log_.Lines().size() == linesBefore)
            shelf_->controllers[resourcePath] = controller;
    } else {
        log_.Warning("Missing animator controller \"" + resourcePath + "\"");
    }
    // A failure is remembered too, so a missing controller warns once.
    return controllers_[resourcePath] = controller;
}

}  // namespace engine
