#pragma once
// The game's binary, for the tests that start it: ROOST_BINARY, defined where the build makes the game. It is
// found beside the test binary, where the build puts it, so the path is not written into every test object
// that names it (each clone has its own).

namespace roost::test {

// Read once at start-up: a child between fork() and exec() takes it without allocating.
const char* RoostBinary();

}  // namespace roost::test

#ifdef ROOST_BINARY_FROM_TESTS
#define ROOST_BINARY (::roost::test::RoostBinary())
#endif
