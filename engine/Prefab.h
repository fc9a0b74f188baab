#pragma once
// Templates: a named function that builds an object tree under a fresh root. Instantiating one builds a copy.
#include <functional>
#include <string>

#include "engine/fwd.h"

namespace engine {

struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
};

}  // namespace engine
