/*
 * Turns one configuration row into a filled pass object: the plain columns are copied first, then
 * the three gate cards and the reward name are derived from them. The order matters, because the
 * derived part reads the fields set just before.
 */
#include "models/Musou/TowerPassData.h"

#include "engine/core/Map.h"
#include "engine/core/TextUtil.h"
#include "models/ConfigDataModel.h"
#include "models/ConfigRow.h"

bool TowerPassData::initWithDict(eng::Map* row)
{
    passId_ = ConfigRow::intAt(row, "pass_id");
    passName_ = ConfigRow::textAt(row, "pass_name");
    passType_ = ConfigRow::intAt(row, "pass_type");
    towerId_ = ConfigRow::intAt(row, "tower_id");
    monster_ = ConfigRow::intAt(row, "monster");
    showCardA_ = ConfigRow::textAt(row, "show_card_a");
    showCardB_ = ConfigRow::textAt(row, "show_card_b");
    showCardC_ = ConfigRow::textAt(row, "show_card_c");
    rewardDesc_ = ConfigRow::intAt(row, "reward_desc");
    // A pass always has its three gate cards, also when a text is empty.
    centerNpcCard_ = NpcCardData::create();
    // Text A feeds the centre card, B the left one and C the right one.
    centerNpcCard_->initWithString(showCardA_->str());
    leftNpcCard_ = NpcCardData::create();
    leftNpcCard_->initWithString(showCardB_->str());
    rightNpcCard_ = NpcCardData::create();
    rightNpcCard_->initWithString(showCardC_->str());
    std::string title = ConfigDataModel::shareConfigDataModel()->getText("text_info_43");
    // The placeholder becomes the pass id, so pass 12 puts "12" into the configured title; the
    // pass name then follows after a space.
    title = eng::text::replaceFirst(title, "<towerPass>", std::to_string(passId_));
    name4Reward_ = eng::Text::format("%s %s", title.c_str(), passName_->c_str());
    return true;
}
