#pragma once
// Developer test placeholder; it does nothing.
#include "engine/Behaviour.h"

namespace roost {

class TestCoinFlip : public engine::Behaviour {};

}  // namespace roost
