/*
 * Fills one dialogue line from its data and slides it into place. The layout's named nodes are
 * bound first, so initWithTalkData has to run once the layout is read. It shows one of two node
 * sets, depending on who speaks, and leaves the mask hidden until showMask turns it on.
 */
#include "View/Battle/BattleTalkNode.h"

#include "engine/actions/MoveTo.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Stage/TalkData.h"
#include "util/PictureUtil.h"

namespace {
constexpr std::uint8_t kMaskOpacity = 160;
constexpr float kLineY = 260;
constexpr float kPlayerStartX = -160;
constexpr float kOtherStartX = 480;
constexpr float kMiddleX = 160;
constexpr float kSlideSeconds = 0.1f;

void setShown(bool shown, std::initializer_list<eng::Node*> nodes)
{
    for (eng::Node* node : nodes)
        if (node != nullptr) node->setVisible(shown);
}
}  // namespace

bool BattleTalkNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_talkBg", _talkBg) || bind("_playerAvatar", _playerAvatar) ||
           bind("_playerAvatarFrame", _playerAvatarFrame) || bind("_playerNameBg", _playerNameBg) ||
           bind("_playerNameLabel", _playerNameLabel) || bind("_playerTalkLabel", _playerTalkLabel) ||
           bind("_npcAvatar", _npcAvatar) || bind("_npcAvatarFrame", _npcAvatarFrame) ||
           bind("_npcNameBg", _npcNameBg) || bind("_npcNameLabel", _npcNameLabel) ||
           bind("_npcTalkLabel", _npcTalkLabel) || bind("_mask", _mask);
}

// A null line changes nothing: no text, no position and no slide.
void BattleTalkNode::initWithTalkData(TalkData* line)
{
    if (line == nullptr) return;
    if (_mask != nullptr) {
        // The opacity is set while the mask is hidden, so showMask only has to switch visibility.
        _mask->setOpacity(kMaskOpacity);
        _mask->setVisible(false);
    }
    const bool playerSide = line->getSide() == kPlayerSide;
    setShown(playerSide, {_playerAvatar, _playerAvatarFrame, _playerNameBg, _playerNameLabel, _playerTalkLabel});
    setShown(!playerSide, {_npcAvatar, _npcAvatarFrame, _npcNameBg, _npcNameLabel, _npcTalkLabel});
    // From here on the code works on the chosen side's nodes only; the other set stays hidden with
    // whatever it held.
    eng::Sprite* avatar = playerSide ? _playerAvatar : _npcAvatar;
    eng::TextLabel* nameLabel = playerSide ? _playerNameLabel : _npcNameLabel;
    eng::TextLabel* textLabel = playerSide ? _playerTalkLabel : _npcTalkLabel;

    std::string portrait;
    std::string name;
    // Card id 0 means the player speaks. If the card or player is not found, both strings stay
    // empty: the name label is blanked while the layout's portrait stays.
    if (line->getCardId() != 0) {
        if (CardData* card = ConfigDataModel::shareConfigDataModel()->getCardData(line->getCardId())) {
            portrait = eng::formatString("%d_head.png", card->getCardRes());
            if (card->getName1() != nullptr) name = card->getName1()->str();
        }
    } else if (Player* role = MainGameModel::sharedMainGameModel()->getPlayer()) {
        portrait = eng::formatString("player_%d.png", role->getAvatarId());
        if (role->getPlayerName() != nullptr) name = role->getPlayerName()->str();
    }
    // A missing portrait file leaves the layout's picture.
    if (!portrait.empty()) (void)PictureUtil::showImage(avatar, portrait);
    if (nameLabel != nullptr) nameLabel->setText(name);
    if (textLabel != nullptr && line->getTalkContent() != nullptr) textLabel->setText(line->getTalkContent()->str());

    // Both starts lie 320 from the middle (-160 to 160, or 480 to 160), so either side slides at
    // the same speed.
    setPosition(playerSide ? kPlayerStartX : kOtherStartX, kLineY);
    run(eng::MoveTo::create(kSlideSeconds, eng::Point(kMiddleX, kLineY)));
}

void BattleTalkNode::showMask()
{
    if (_mask != nullptr) _mask->setVisible(true);
}
