#include "engine/Input.h"

#include <algorithm>

namespace engine {

bool Input::GetKeyDown(Key key) const {
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

void Input::BeginFrame() {
    keys_ = std::move(queuedKeys_);
    queuedKeys_.clear();
    pointer_ = std::move(queuedPointer_);
    queuedPointer_.clear();
}

}  // namespace engine
