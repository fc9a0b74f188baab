#pragma once
// Reads at start, and again each time the almanac is opened, whether the almanac's rooster is owned: an owned
// one shows its picture (child 0), another its lock (child 1), and the silhouette behaviour on the same
// object learns which. Reading again on opening keeps the cards true after the save is deleted on the same
// menu.
#include <string>

#include "engine/Behaviour.h"

namespace roost {

class AlmanacButtonScript : public engine::Behaviour {
public:
    enum class ButtonType { Peklat = 0, Ginaw = 1, Yare = 2 };

    ButtonType buttonType = ButtonType::Peklat;
    std::string filePath;  // full path of the file tested, set by Start

    void Start() override;
    void OnEnable() override;

private:
    void ShowOwnership();
};

}  // namespace roost
