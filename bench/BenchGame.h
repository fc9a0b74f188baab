#pragma once
// The game's runtime for a benchmark: every scene registered, the tutorial done, its data folder a fresh one
// in the temp directory (named after the benchmark and the process) that goes when the fixture does.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/Runtime.h"
#include "saved/SaveNames.h"
#include "shell/Game.h"

namespace roost::bench {

struct BenchGame {
    explicit BenchGame(const std::string& name)
        : dir(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        std::filesystem::create_directories(dir);
        rt = std::make_unique<engine::Runtime>(GameConfig(dir.string(), 1, 8192));
        rt->log.echoToStderr = false;
        RegisterScenes(rt->scenes);
        PrepareRuntime(*rt);
        rt->prefs.SetInt(pref::kFirstCounter, 1);
    }
    ~BenchGame() {
        rt.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    std::filesystem::path dir;
    std::unique_ptr<engine::Runtime> rt;
};

}  // namespace roost::bench
