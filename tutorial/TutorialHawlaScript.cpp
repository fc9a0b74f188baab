#include "tutorial/TutorialHawlaScript.h"

#include "engine/Runtime.h"
#include "saved/SaveFiles.h"
#include "saved/SaveNames.h"
#include "tutorial/TutorialScript.h"

namespace roost {

bool TutorialHawlaScript::NextPanelDelayBtn() {
    // The same grant as the gacha's: a player who already raised Ginaw in the arcade keeps that progress.
    std::optional<std::string> granted = GrantRooster(runtime(), stem::kGinaw);
    if (!granted) runtime().log.Error("Ginaw could not be given: GinawAttack.json was not saved");
    StartRoutine(NextPanelDelay());
    return granted.has_value();
}

engine::Routine TutorialHawlaScript::NextPanelDelay() {
    co_await engine::Seconds(kAdvanceSeconds);
    refs_.tutorial->StartRoutine(refs_.tutorial->NextFrameDelay());
}

}  // namespace roost
