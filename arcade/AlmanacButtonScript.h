#pragma once
// Reads at start, and again each time the almanac is opened, whether the almanac's rooster is owned: an owned
// one shows its picture (child 0), another its lock (child 1), and the silhouette behaviour on the same
// object learns which. Reading again on opening keeps the cards true after the save is deleted on the same
// menu.
#include <string>

#include "engine/Behaviour.h"
#include "fight/Chicken.h"

namespace roost {

class AlmanacButtonScript : public engine::Behaviour {
public:
    // The rooster of the card: a kind with a saved file.
    RoosterKind kind = RoosterKind::Peklat;
    std::string filePath;  // full path of the file tested, set by Start

    void Start() override;
    void OnEnable() override;

private:
    void ShowOwnership();
};

}  // namespace roost
