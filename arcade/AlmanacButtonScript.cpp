/*
 * Tests whether a rooster's save file exists and passes the answer to its almanac button.
 * ShowOwnership does the work, called from Start and from later enables. Its result switches two
 * child objects and sets the lock that AlmanacSilouhetteScript and AlmanacSelection read.
 */
#include "arcade/AlmanacButtonScript.h"

#include "arcade/AlmanacSilouhetteScript.h"
#include "engine/Runtime.h"
#include "saved/SaveNames.h"

namespace roost {

void AlmanacButtonScript::Start() {
    ShowOwnership();
}

void AlmanacButtonScript::OnEnable() {
    // An enable that comes before Start is skipped, since Start does the first reading itself.
    if (HasStarted()) ShowOwnership();
}

void AlmanacButtonScript::ShowOwnership() {
    engine::Storage& storage = runtime().storage;
    // A kind every player has keeps no file and is always owned.
    const char* stemName = RowOf(kind).stem;
    const std::string name = stemName ? stem::FileOf(stemName) : std::string();
    filePath = stemName ? storage.PathOf(name) : std::string();
    const bool owned = !stemName || storage.Exists(name);
    engine::GameObject& self = gameObject();
    // Child order matters: the almanac builder adds the picture first and the black silhouette
    // second.
    if (engine::GameObject* picture = self.GetChild(0)) picture->SetActive(owned);
    if (engine::GameObject* lock = self.GetChild(1)) lock->SetActive(!owned);
    if (auto* silhouette = self.GetComponent<AlmanacSilouhetteScript>())
        silhouette->buttonTypeLock = owned ? AlmanacSilouhetteScript::ButtonTypeLock::Unlocked
                                           : AlmanacSilouhetteScript::ButtonTypeLock::Locked;
}

}  // namespace roost
