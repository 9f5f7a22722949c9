/*
 * Turns three kinds of goal into one plain value and paints that value on a row. The builders take
 * texts, progress and the claimable state out of the model objects, so showOn works the same
 * wherever a goal came from.
 */
#include "View/Social/GoalRow.h"

#include <algorithm>

#include "View/Social/SocialFriendUnitNode.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "models/Social/ActiveReward.h"
#include "models/Social/ApplyTrophyReward.h"
#include "models/TrophyReward.h"
#include "util/PictureUtil.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {
constexpr const char* kClaimableBackground = "changhengtiao.png";
constexpr const char* kPlainBackground = "changhengtiaohui.png";
constexpr const char* kClaimableMark = "kelingqu.png";
}  // namespace

GoalRow GoalRow::ofTask(const ActiveReward& task)
{
    // Picture number 3 becomes jiangli_03.png; the zero is fixed text, not padding.
    return GoalRow{TextValue::of(task.getActiveName()),
                   TextValue::of(task.getDesc()),
                   task.getProgress(),
                   task.getValueY(),
                   task.getIsGetAble(),
                   eng::formatString("jiangli_0%d.png", task.getPic())};
}

GoalRow GoalRow::ofTrophy(const TrophyReward& trophy)
{
    // Without a data row the texts and picture stay empty and the goal stays 0, which showOn
    // prints as 0/0 for any progress from 0 up.
    GoalRow row;
    row.progress = trophy.getProgress();
    row.claimable = trophy.getIsGetAble();
    if (const TrophyRewardData* data = trophy.getData()) {
        row.name = TextValue::of(data->getTrophyName());
        row.desc = TextValue::of(data->getTrophyDesc());
        row.goal = data->getValueY();
        row.picture = eng::formatString("chengjiu_%02d.png", data->getTrophyPic());
    }
    return row;
}

GoalRow GoalRow::ofInvitation(const ApplyTrophyReward& invitation)
{
    GoalRow row;
    row.progress = invitation.getProgress();
    row.claimable = invitation.getIsGetAble();
    if (const ApplyTrophyData* data = invitation.getData()) {
        row.name = TextValue::of(data->getApplyTrophyName());
        row.desc = TextValue::of(data->getApplyTrophyDesc());
        // The goal comes from getValueX here, where tasks and trophies use getValueY.
        row.goal = data->getValueX();
        row.picture = eng::formatString("chengjiu_%02d.png", data->getApplyTrophyPic());
    }
    return row;
}

void GoalRow::showOn(SocialFriendUnitNode* row) const
{
    if (row == nullptr) return;
    ScreenText::setText(row->_nameLabel, name);
    // Progress is capped for display only: 12 of 10 reads 10/10. The claimable state comes from
    // the model and is not worked out from these numbers.
    ScreenText::setText(row->_proLabel, eng::formatString("%s %d/%d", desc.c_str(), std::min(progress, goal), goal));
    if (row->_bg != nullptr)
        (void)PictureUtil::showFrame(row->_bg, claimable ? kClaimableBackground : kPlainBackground);
    if (row->_status != nullptr) {
        (void)PictureUtil::showFrame(row->_status, kClaimableMark);
        // Visibility is set both ways, so a row filled again with another goal does not keep the
        // former mark.
        row->_status->setVisible(claimable);
    }
    if (row->_avatar != nullptr && !picture.empty()) (void)PictureUtil::showFrame(row->_avatar, picture);
}
