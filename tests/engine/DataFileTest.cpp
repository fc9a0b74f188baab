// Scene data files: one way to read them, one error line when they are missing or broken, and values of the
// wrong type that fall back instead of throwing out of a scene's build.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/DataFile.h"
#include "engine/Runtime.h"
#include "support/Headless.h"

namespace {

using roost::test::TempDir;

struct Assets {
    TempDir assets, data;
    // Declared after the two folders so that it is destroyed first, while the directories it was
    // configured with still exist.
    std::unique_ptr<engine::Runtime> rt;
    explicit Assets(const char* text) {
        std::filesystem::create_directories(assets.path() / "data");
        // A null text writes no file, which is the missing-file case. The stream is a temporary
        // that closes at the end of this statement, so the whole text is on disk before the
        // runtime is created.
        if (text) std::ofstream(assets.path() / "data" / "scene.json") << text;
        auto config = roost::test::TestConfig(data);
        config.assetDirs = {assets.str()};
        rt = std::make_unique<engine::Runtime>(config);
    }
};

TEST(DataFile, MissingOrBrokenFilesGiveOneClearLine) {
    struct Case {
        const char* text;
        bool read;
        // Matched as a part of the log, so the unreadable cases stop at the opening bracket and
        // don't pin down the reason that follows. An array is valid JSON but still counts as
        // unreadable, because an object is required.
        const char* says;
    } cases[] = {
        {nullptr, false, "data/scene.json is missing; built-in values"},
        {"{\"a\":", false, "data/scene.json is unreadable ("},
        {"[1, 2]", false, "data/scene.json is unreadable ("},
        {"{\"a\": 1}", true, ""},
    };
    for (const Case& c : cases) {
        Assets a(c.text);
        auto j = engine::ReadDataObject(*a.rt, "data/scene.json", "built-in values");
        auto again = engine::ReadDataObject(*a.rt, "data/scene.json", "built-in values");
        EXPECT_EQ(again != nullptr, c.read) << "a second ask gives what the first gave";
        if (j && again) {
            EXPECT_EQ(*again, *j);
        }
        EXPECT_EQ(j != nullptr, c.read) << (c.text ? c.text : "(none)");
        if (!c.read) {
            EXPECT_TRUE(a.rt->log.Contains(c.says)) << (c.text ? c.text : "(none)");
        }
    }
}

TEST(DataFile, ValuesOfTheWrongTypeFallBack) {
    Assets a(R"({"speed": "fast", "size": 2.5, "count": 3, "name": 7, "title": "Roost", "on": 1})");
    auto j = engine::ReadDataObject(*a.rt, "data/scene.json", "-");
    ASSERT_TRUE(j);
    // The fallback's type decides what is asked for: 1.0f asks for a float, 0 for an int, false
    // for a bool. The string cases name std::string themselves, since a literal would be taken as
    // a char pointer.
    EXPECT_EQ(engine::ValueOr(*j, "speed", 1.0f), 1.0f);
    EXPECT_EQ(engine::ValueOr(*j, "size", 1.0f), 2.5f);
    EXPECT_EQ(engine::ValueOr(*j, "count", 0), 3);
    EXPECT_EQ(engine::ValueOr(*j, "missing", 9), 9);
    EXPECT_EQ(engine::ValueOr<std::string>(*j, "name", "x"), "x");
    EXPECT_EQ(engine::ValueOr<std::string>(*j, "title", "x"), "Roost");
    // The number 1 is not read as true: only a real JSON bool would replace the fallback.
    EXPECT_EQ(engine::ValueOr(*j, "on", false), false);
}

}  // namespace
