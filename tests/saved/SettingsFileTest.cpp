// The one settings reader: the same file whether the data directory is spelt with a trailing separator (as
// the per-user directory is) or not.
#include <gtest/gtest.h>

#include "saved/SettingsFile.h"
#include "support/Headless.h"

namespace roost::test {
namespace {

TEST(SettingsFile, ReadInADataDirectoryWithATrailingSeparator) {
    TempDir dir;
    auto config = TestConfig(dir);
    config.dataDir = dir.str() + "/";
    engine::Runtime rt(std::move(config));
    ASSERT_TRUE(
        rt.storage.WriteText("Settings.json", R"({"volumeValue":0.8,"language":"tl","quality":"high"})"));

    EXPECT_TRUE(IsSettingsFile(rt, rt.storage.PathOf("Settings.json")));
    EXPECT_TRUE(IsSettingsFile(rt, dir.str() + "/Settings.json"));
    EXPECT_TRUE(IsSettingsFile(rt, "Settings.json"));
    EXPECT_FALSE(IsSettingsFile(rt, "/tmp/elsewhere/Settings.json"));
    EXPECT_FALSE(IsSettingsFile(rt, dir.str() + "/SaveData.json"));

    ReadResult<SettingsData> read = ReadSettings(rt);
    ASSERT_EQ(read.status, ReadStatus::Ok);
    EXPECT_FLOAT_EQ(read.record.volumeValue, 0.8f);
    EXPECT_EQ(read.record.language, "tl");
}

}  // namespace
}  // namespace roost::test
