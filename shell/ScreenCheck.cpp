#include "shell/ScreenCheck.h"

#include <filesystem>
#include <memory>
#include <random>

#include "engine/Runtime.h"
#include "saved/Records.h"
#include "saved/SaveFiles.h"
#include "saved/SaveNames.h"
#include "shell/Game.h"

namespace roost {

std::vector<devtools::ScreenSize> PhoneSizes() {
    // 4:3, 16:10, 5:3, 16:9, 18:9, 19.5:9, 20:9 and 21:9.
    return {{960, 720},  {1152, 720}, {1000, 600},  {1280, 720},
            {1440, 720}, {1560, 720}, {2400, 1080}, {1680, 720}};
}

namespace {

// Who is playing: a newcomer (nothing saved), a player past the tutorial who owns every rooster, or such a
// player with no gold left (the match offers an advert under its hint).
enum class Player { New, Returning, Broke };

struct Start {
    const char* scene;
    Player player;
};

constexpr Start kStarts[] = {
    {"LoadingScene", Player::New},      {"SampleScene", Player::New},      {"TutorialScene", Player::New},
    {"ArcadeScene", Player::New},       {"GachaScene", Player::New},       {"DevScene", Player::New},
    {"SampleScene", Player::Returning}, {"Game", Player::Returning},       {"ArcadeScene", Player::Returning},
    {"GachaScene", Player::Returning},  {"AlreadyOpenScene", Player::New}, {"PenScene", Player::New},
    {"PenScene", Player::Returning},    {"Game", Player::Broke},
};

// Empties the directory and puts back what this player has saved.
void PrepareData(const std::filesystem::path& dir, const std::string& assets, Player player,
                 const std::string& language, const std::shared_ptr<engine::AssetShelf>& shelf) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    engine::RuntimeConfig config = GameConfig(dir.string(), 1, 8192);
    config.assetDirs = {assets};
    config.logToStderr = false;
    config.assetShelf = shelf;
    engine::Runtime rt(std::move(config));
    WriteRecord(rt, file::kSettings,
                SettingsData{.volumeValue = 0.5f, .language = language, .quality = "high"});
    if (player == Player::New) return;
    rt.prefs.SetInt(pref::kFirstCounter, 1);
    rt.prefs.SetInt(pref::kProgress, 5);
    WriteRecord(rt, file::kSaveData, PlayerStats{.myGold = player == Player::Broke ? 0 : 2500});
    for (const char* stem : stem::kAll) WriteRecord(rt, stem::FileOf(stem), RoosterData::Initial(stem));
}

const char* Describe(Player player) {
    switch (player) {
        case Player::New:
            return " new player";
        case Player::Returning:
            return " returning player";
        case Player::Broke:
            return " player with no gold";
    }
    return "";
}

}  // namespace

int CheckScreens(const std::vector<devtools::ScreenSize>& sizes,
                 const std::vector<engine::TextSize>& textSizes, const std::string& assets, std::ostream& out,
                 const std::string& onlyScene) {
    std::error_code ec;
    auto dir =
        std::filesystem::temp_directory_path(ec) / ("roost-check-" + std::to_string(std::random_device{}()));
    if (ec || !std::filesystem::create_directories(dir, ec)) {
        out << "roost: no throwaway data directory for the screen check\n";
        return 2;
    }
    devtools::ScreenChecker checker({.sizes = sizes, .waitSeconds = 45, .textSizes = textSizes});
    // The match with no gold differs from the returning player's only until gold comes in: one press from
    // its start shows the hint beside each pick, the notice a start without gold brings, and the advert's
    // gold; the fights further on are the returning player's.
    devtools::ScreenChecker shallow(
        {.sizes = sizes, .waitSeconds = 45, .maxDepth = 1, .textSizes = textSizes});
    // Every screen state starts a runtime afresh; the assets are read once for all of them.
    auto shelf = std::make_shared<engine::AssetShelf>();
    for (const char* language : {"en", "tl"})
        for (const Start& start : kStarts) {
            if (!onlyScene.empty() && onlyScene != start.scene) continue;
            auto make = [&]() -> std::unique_ptr<engine::Runtime> {
                PrepareData(dir, assets, start.player, language, shelf);
                engine::RuntimeConfig config = GameConfig(dir.string(), 1, 8192);
                config.assetDirs = {assets};
                config.logToStderr = false;
                config.assetShelf = shelf;
                auto rt = std::make_unique<engine::Runtime>(std::move(config));
                RegisterScenes(rt->scenes);
                PrepareRuntime(*rt);
                rt->scenes.LoadNow(start.scene);
                rt->Step();
                return rt;
            };
            (start.player == Player::Broke ? shallow : checker)
                .Explore(make, std::string(language) + Describe(start.player));
        }
    std::filesystem::remove_all(dir, ec);

    std::size_t problems = 0;
    for (const devtools::ScreenChecker* c : {&checker, &shallow}) {
        for (const devtools::ScreenProblem& p : c->Problems()) out << p.Line() << '\n';
        problems += c->Problems().size();
    }
    out << problems << " problems in " << checker.StatesChecked() + shallow.StatesChecked()
        << " screen states at " << sizes.size() << (sizes.size() == 1 ? " size" : " sizes") << " and "
        << textSizes.size() << (textSizes.size() == 1 ? " text size" : " text sizes") << '\n';
    return problems == 0 ? 0 : 1;
}

}  // namespace roost
