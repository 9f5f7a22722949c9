/*
 * Binds the nodes of a shared list row to its members and fills them for a friend or a friend
 * request. The layout loader hands over nodes by name first, then the load callback reports the
 * ones that never came, and showFriend() can run afterwards. Since a layout may lack some of them,
 * filling checks each member before using it.
 */
#include "View/Social/SocialFriendUnitNode.h"

#include "View/Card/CardHeadNode.h"
#include "View/Social/LayoutMembers.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "models/Social/Friend.h"
#include "util/GameConstants.h"
#include "util/PictureUtil.h"
#include "util/TextValue.h"

bool SocialFriendUnitNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    // The chain stops at the first binding that succeeds and gives false when no name fits. The
    // strings must match the names in the layout exactly.
    return bind("_nameLabel", _nameLabel) || bind("_timeLabel", _timeLabel) || bind("_lvLabel", _lvLabel) ||
           bind("_proLabel", _proLabel) || bind("_idLabel", _idLabel) || bind("_avatar", _avatar) || bind("_bg", _bg) ||
           bind("_status", _status) || bind("_timeLabel2", _timeLabel2) || bind("_proLabel2", _proLabel2) ||
           bind("_bgQX", _bgQX) || bind("_typeNode1", _typeNode1) || bind("_typeNode2", _typeNode2) ||
           bind("_nameLabelQX", _nameLabelQX) || bind("_timeLabelQX", _timeLabelQX) ||
           bind("_proLabelQX", _proLabelQX) || bind("_statusQX", _statusQX) || bind("_descLabelQX", _descLabelQX) ||
           bind("_rewardNodeQX", _rewardNodeQX);
}

void SocialFriendUnitNode::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    // This list repeats the bindings above one for one. A member added there needs an entry here
    // as well, or its absence from a layout goes unreported.
    LayoutMembers::logMissing("SocialFriendUnitNode", {{"_nameLabel", _nameLabel},
                                                       {"_timeLabel", _timeLabel},
                                                       {"_lvLabel", _lvLabel},
                                                       {"_proLabel", _proLabel},
                                                       {"_idLabel", _idLabel},
                                                       {"_avatar", _avatar},
                                                       {"_bg", _bg},
                                                       {"_status", _status},
                                                       {"_timeLabel2", _timeLabel2},
                                                       {"_proLabel2", _proLabel2},
                                                       {"_bgQX", _bgQX},
                                                       {"_typeNode1", _typeNode1},
                                                       {"_typeNode2", _typeNode2},
                                                       {"_nameLabelQX", _nameLabelQX},
                                                       {"_timeLabelQX", _timeLabelQX},
                                                       {"_proLabelQX", _proLabelQX},
                                                       {"_statusQX", _statusQX},
                                                       {"_descLabelQX", _descLabelQX},
                                                       {"_rewardNodeQX", _rewardNodeQX}});
}

void SocialFriendUnitNode::showFriend(Friend* player, bool withSearchId)
{
    // Without a player the row keeps whatever it showed before.
    if (player == nullptr) return;
    // The caption and the time are joined without a separator, so any space between them has to
    // come from the configured text.
    const std::string lastOnline =
        ConfigDataModel::shareConfigDataModel()->getText(kBoxInfo5) + TextValue::of(player->getFriendLastOnlineTime());
    if (_timeLabel != nullptr) _timeLabel->setText(lastOnline);
    // Level 12 reads "Lv.12".
    if (_lvLabel != nullptr) _lvLabel->setText(eng::formatString("Lv.%d", player->getFriendLV()));
    if (_nameLabel != nullptr) _nameLabel->setText(TextValue::of(player->getFriendName()));
    // For a request the label is left untouched rather than emptied.
    if (withSearchId && _idLabel != nullptr) {
        _idLabel->setText("ID:" + TextValue::of(player->getFriendSearchId()));
    }
    Card* card = player->getFriendCard();
    // A friend may come without a card, and a card without data; either way the texts above are
    // already set and only the head is skipped.
    CardData* data = card != nullptr ? card->getCardData() : nullptr;
    if (_avatar == nullptr || data == nullptr) return;
    // The file is named after the card's picture number, so 105 loads "105_head.png". The evolve
    // icon is added only once that head is shown, so it never lands on the layout's own picture.
    // The card needs no check here, because data is non-null only when the card is.
    if (PictureUtil::showImage(_avatar, eng::formatString("%d_head.png", data->getCardRes()))) {
        CardHeadNode::addEvolveIcon(_avatar, card->getEvolveStatus());
    }
}
