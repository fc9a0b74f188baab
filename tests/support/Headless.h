#pragma once
// The headless fixture: a fresh runtime in a fresh data directory for every test, with a fixed clock step.
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include "engine/Runtime.h"

namespace roost::test {

// A data directory of its own, removed when the test ends.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("roost-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

inline engine::RuntimeConfig TestConfig(const TempDir& dir, std::vector<std::string> layers = {
                                                                "Default", "Chicken1", "Chicken2"}) {
    engine::RuntimeConfig c;
    c.dataDir = dir.str();
    c.layers = std::move(layers);
    c.logToStderr = false;
    return c;
}

// A runtime with one scene "Test" built by `build` and loaded.
struct Headless {
    TempDir dir;
    std::unique_ptr<engine::Runtime> rt;
    explicit Headless(std::function<void(engine::Scene&)> build = {}) {
        rt = std::make_unique<engine::Runtime>(TestConfig(dir));
        rt->scenes.Register("Test", [build = std::move(build)](engine::Scene& s) {
            if (build) build(s);
        });
        rt->scenes.LoadNow("Test");
    }
    engine::Scene& scene() { return *rt->scenes.ActiveScene(); }
};

}  // namespace roost::test
