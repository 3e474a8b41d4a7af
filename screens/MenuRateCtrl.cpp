/*
 * Counts and opens the rate prompt, and passes the player's answer to SocialUtil, which the
 * game-over screen asks before it prompts again.
 */
#include "screens/MenuRateCtrl.h"

#include "platform/GameObject.h"
#include "services/SocialUtil.h"

namespace hexfuse {

void MenuRateCtrl::Show() {
    SocialUtil::IncreaseRateDialogDisplayNum();
    neverRateBtn->SetActive(SocialUtil::ShouldDisplayNeverRateBtn());
    gameObject().SetActive(true);
}

void MenuRateCtrl::OnClickRate() {
    Close();
    SocialUtil::Rate();
}

void MenuRateCtrl::OnClickNever() {
    SocialUtil::NeverRate();
    Close();
}

}  // namespace hexfuse
