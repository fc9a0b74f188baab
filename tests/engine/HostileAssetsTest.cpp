// Whatever stands where an asset should be (a FIFO, a folder, a link to /dev/zero, a file far past what its
// kind can hold), every reader of the game refuses it at once with a line on the log and falls back: a text
// shows its key, a picture and a sound are missing, a controller is absent. None waits on it, none reads it
// whole.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "support/Headless.h"
#include "support/RoostBinary.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::Resources;
using roost::test::TempDir;

// The shipped assets as a tree of links, so one file can be swapped for something else.
fs::path LinkedAssets(const fs::path& into) {
    const std::optional<std::string> shipped = engine::FindAssetRoot();
    if (!shipped) return {};
    fs::path root = into / "assets";
    for (const char* folder : {"text", "data", "animators", "sprites", "sounds", "fonts"}) {
        fs::create_directories(root / folder);
        for (const auto& entry : fs::directory_iterator(fs::path(*shipped) / folder))
            fs::create_symlink(fs::canonical(entry.path()), root / folder / entry.path().filename());
    }
    return root;
}

enum class Hostile { Fifo, Folder, DevZero, Huge };

const char* NameOf(Hostile h) {
    switch (h) {
        case Hostile::Fifo:
            return "a FIFO";
        case Hostile::Folder:
            return "a folder";
        case Hostile::DevZero:
            return "a link to /dev/zero";
        case Hostile::Huge:
            return "a 3 GB file";
    }
    return "?";
}

void Place(const fs::path& file, Hostile what) {
    fs::remove(file);
    switch (what) {
        case Hostile::Fifo:
            ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
            break;
        case Hostile::Folder:
            fs::create_directory(file);
            break;
        case Hostile::DevZero:
            fs::create_symlink("/dev/zero", file);
            break;
        case Hostile::Huge: {
            int fd = ::open(file.c_str(), O_WRONLY | O_CREAT, 0644);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::ftruncate(fd, off_t{3} << 30), 0);  // sparse: it takes no room on the disk
            ::close(fd);
            break;
        }
    }
}

// One asset of each kind, and whether its reader fell back. `root` holds the swapped file.
struct Reader {
    const char* file;
    std::function<bool(const std::string& root, Log& log)> fellBack;
};

bool Refused(const std::string& path, std::size_t bound) {
    SDL_RWops* rw = engine::OpenAssetFile(path, bound);
    if (rw) SDL_RWclose(rw);
    return rw == nullptr;
}

const Reader kReaders[] = {
    {"text/index.txt",
     [](const std::string& root, Log& log) {
         Resources resources(log, {root});
         engine::Localization text(log);
         text.Load(resources);
         return !engine::IsAssetRoot(root) && text.Get("saves.ok") == "saves.ok";
     }},
    {"text/en.saves.json",
     [](const std::string& root, Log& log) {
         Resources resources(log, {root});
         engine::Localization text(log);
         text.Load(resources);
         text.SetLanguage("en");
         return text.Get("saves.ok") == "saves.ok" && text.Get("shell.delete.yes") == "Delete";
     }},
    {"data/betting.json",
     [](const std::string& root, Log& log) {
         return !Resources(log, {root}).ReadText("data/betting.json").has_value();
     }},
    {"animators/CritPanel_Ginaw.json",
     [](const std::string& root, Log& log) {
         return Resources(log, {root}).LoadController("Animators/CritPanel_Ginaw") == nullptr;
     }},
    // The picture's reader opens what the sprite names within a picture's bound.
    {"sprites/GoldCoin.svg",
     [](const std::string& root, Log& log) {
         engine::SpritePtr sprite = Resources(log, {root}).GetSprite("GoldCoin");
         return sprite->path.empty() || Refused(sprite->path, engine::kMaxPictureBytes);
     }},
    // The mixer is handed only what opens within a clip's bound.
    {"sounds/cheer.ogg",
     [](const std::string& root, Log& log) {
         engine::AudioClipPtr clip = Resources(log, {root}).GetClip("cheer");
         return clip->path.empty() || Refused(clip->path, engine::kMaxSoundBytes);
     }},
    // The font renderer likewise.
    {"fonts/DejaVuSans.ttf",
     [](const std::string& root, Log& log) {
         const std::string path = Resources(log, {root}).FindFile("fonts/DejaVuSans.ttf");
         return path.empty() || Refused(path, engine::kMaxFontBytes);
     }},
};

TEST(HostileAssets, EveryReaderRefusesWhatIsNotAnAssetOfItsSize) {
    TempDir dir;
    const fs::path root = LinkedAssets(dir.path());
    ASSERT_FALSE(root.empty()) << "the shipped assets are not beside the binary";
    for (const Reader& reader : kReaders) {
        {
            Log log;
            log.echoToStderr = false;
            EXPECT_FALSE(reader.fellBack(root.string(), log)) << reader.file << ": the shipped file reads";
        }
        const fs::path file = root / reader.file;
        const fs::path shipped = fs::read_symlink(file);
        for (Hostile what : {Hostile::Fifo, Hostile::Folder, Hostile::DevZero, Hostile::Huge}) {
            SCOPED_TRACE(std::string(reader.file) + " is " + NameOf(what));
            Place(file, what);
            Log log;
            log.echoToStderr = false;
            EXPECT_TRUE(reader.fellBack(root.string(), log));
            EXPECT_TRUE(log.Contains(fs::path(reader.file).filename().string())) << "the log names it";
        }
        fs::remove_all(file);
        fs::create_symlink(shipped, file);
    }
}

// The same, as the player meets it: the game given such an assets folder ends or plays at once, and says
// what it refused. Only the assets marker makes the folder unusable; without anything else it plays on. The
// files are ones the main menu reads as it opens.
TEST(HostileAssets, TheGameNeitherWaitsNorRunsOutOfMemory) {
    TempDir dir;
    const fs::path root = LinkedAssets(dir.path());
    ASSERT_FALSE(root.empty());
    for (const char* name : {"text/index.txt", "text/en.shell.json", "data/shell.json", "sprites/logo.svg",
                             "sounds/menu_tune.ogg", "fonts/DejaVuSans.ttf"}) {
        const Reader reader{name, {}};
        const fs::path file = root / reader.file;
        const fs::path shipped = fs::read_symlink(file);
        for (Hostile what : {Hostile::Fifo, Hostile::DevZero}) {
            SCOPED_TRACE(std::string(reader.file) + " is " + NameOf(what));
            Place(file, what);
            const std::string command = "timeout -s KILL 60 " + std::string(ROOST_BINARY) +
                                        " --headless --frames 30 --scene SampleScene --assets-dir " +
                                        root.string() + " --data-dir " + (dir.path() / "data").string() +
                                        " 2>&1";
            std::string output;
            FILE* pipe = ::popen(command.c_str(), "r");
            ASSERT_NE(pipe, nullptr);
            std::array<char, 512> buffer{};
            while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
            const int raw = ::pclose(pipe);
            ASSERT_TRUE(WIFEXITED(raw)) << output;
            const int status = WEXITSTATUS(raw);
            EXPECT_NE(status, 137) << "killed after a minute: it waited on the file";
            if (std::string(reader.file) == engine::kAssetMarker) {
                EXPECT_NE(status, 0);
                EXPECT_NE(output.find("does not hold the game's assets"), std::string::npos) << output;
            } else {
                EXPECT_EQ(status, 0) << output;
                EXPECT_NE(output.find(fs::path(reader.file).filename().string()), std::string::npos)
                    << output;
            }
        }
        fs::remove_all(file);
        fs::create_symlink(shipped, file);
    }
}

}  // namespace
