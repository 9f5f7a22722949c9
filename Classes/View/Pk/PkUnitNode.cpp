#include "View/Pk/PkUnitNode.h"

#include "View/Card/CardHeadNode.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/ConfigDataModel.h"
#include "models/Social/Friend.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/PictureUtil.h"
#include "util/TextValue.h"

bool PkUnitNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_nameLabel", _nameLabel) || bind("_levelLabel", _levelLabel) || bind("_winLabel", _winLabel) ||
           bind("_rankLabel", _rankLabel) || bind("_cntLabel", _cntLabel) || bind("_other1Label", _other1Label) ||
           bind("_cardAvatar", _cardAvatar) || bind("_pkIcon", _pkIcon);
}

void PkUnitNode::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
}

bool PkUnitNode::initWithFriend(Friend* player)
{
    if (player == nullptr) return true;
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    if (_nameLabel != nullptr) _nameLabel->setText(TextValue::of(player->getFriendName()));
    if (_levelLabel != nullptr) _levelLabel->setText(eng::formatString("Lv.%d", player->getFriendLV()));
    // Wide sums: the counts come from the server, and their sum or the
    // hundredfold wins must not overflow.
    const long long wins = player->getWinCnt();
    const long long total = wins + player->getLoseCnt();
    if (_winLabel != nullptr) {
        _winLabel->setText(total == 0 ? std::string("0%") : eng::formatString("%lld%%", wins * 100 / total));
    }
    if (_cardAvatar != nullptr) {
        PictureUtil::showImage(_cardAvatar, std::to_string(player->getPic()) + "_head.png");
        CardHeadNode::addEvolveIcon(_cardAvatar, player->getEvoLveStatus());
    }
    if (_rankLabel != nullptr) {
        _rankLabel->setText(
            eng::text::replaceFirst(config->getText(kTextInfo34), "<rank>", std::to_string(player->getRank())));
    }
    if (_cntLabel != nullptr) {
        _cntLabel->setText(eng::text::replaceFirst(config->getText(kTextInfo35), "<cnt>", std::to_string(total)));
    }
    return true;
}
