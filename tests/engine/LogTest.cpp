// The in-memory log: every line is kept for tests and scripts, but a long window session keeps only the
// latest.
#include <gtest/gtest.h>

#include "engine/Log.h"

namespace {

TEST(Log, KeepsEveryLineUnlessBounded) {
    for (std::size_t bound : {std::size_t{0}, std::size_t{10}}) {
        engine::Log log;
        log.echoToStderr = false;
        log.maxLines = bound;
        for (int i = 0; i < 25; ++i) log.Info("line " + std::to_string(i));
        if (bound == 0) {
            EXPECT_EQ(log.Lines().size(), 25u);
        } else {
            EXPECT_LE(log.Lines().size(), bound);
            EXPECT_NE(log.Lines().front().text, "line 0");  // the oldest went first
        }
        EXPECT_EQ(log.Lines().back().text, "line 24") << bound;
        EXPECT_TRUE(log.Contains("line 24"));
    }
}

}  // namespace
