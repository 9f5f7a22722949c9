#include "View/Card/CardHeadNode.h"

#include <cstdlib>

#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/files/Files.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/PictureItem.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "util/PictureUtil.h"

namespace {

const char* evolveTag(int evolveStatus)
{
    switch (evolveStatus) {
        case 1:
            return "head_tag_80.png";
        case 2:
            return "head_tag_81.png";
        case 3:
            return "head_tag_82.png";
        default:
            return nullptr;
    }
}

std::string headPicture(int res)
{
    return std::to_string(res) + "_head.png";
}

void setShown(eng::Node* node, bool shown)
{
    if (node != nullptr) node->setVisible(shown);
}

}  // namespace

bool CardHeadNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_headMenu", _headMenu) || bind("_cardAvatarItem", _cardAvatarItem) ||
           bind("_levelLabel", _levelLabel) || bind("_levelBg", _levelBg) || bind("_cardAvatar", _cardAvatar) ||
           bind("_evolveIcon", _evolveIcon) || bind("_avatarFrame", _avatarFrame) || bind("_mask", _mask) ||
           bind("_cdIcon", _cdIcon);
}

eng::MenuSelector CardHeadNode::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name, {{"onClickHead", &CardHeadNode::onClickHead}});
}

void CardHeadNode::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    setShown(_cdIcon, false);
}

void CardHeadNode::hideCdNoAction()
{
    setShown(_mask, false);
    setShown(_cdIcon, false);
}

bool CardHeadNode::initWithCard(Card* card, int eventType, int touchPriority)
{
    eventType_ = eventType;
    card_ = card;
    if (card == nullptr || card->getCardData() == nullptr) return false;
    const std::string head = headPicture(card->getCardData()->getCardRes());
    if (_cardAvatarItem != nullptr && eng::Files::shared().exists(head)) {
        (void)_cardAvatarItem->setNormalImage(head);
        changeEvolveIcon(_evolveIcon, card->getEvolveStatus());
    }
    if (_levelLabel != nullptr) _levelLabel->setText("Lv." + std::to_string(card->getLevel()));
    if (eventType == kTapReinforce) {
        setShown(_levelLabel, false);
        setShown(_levelBg, false);
    }
    if (touchPriority != 0 && _headMenu != nullptr) _headMenu->setPriority(touchPriority);
    setShown(_cardAvatar, false);
    setShown(_avatarFrame, false);
    hideCdNoAction();
    return true;
}

bool CardHeadNode::init4PlayerHead(int headPic, int level)
{
    const std::string picture =
        // Negated in 64 bits: a corrupt saved picture of INT_MIN must not overflow.
        headPic < 0 ? "player_" + std::to_string(-static_cast<long long>(headPic)) + ".png" : headPicture(headPic);
    PictureUtil::showImageOrFrame(_cardAvatar, picture);
    if (_levelLabel != nullptr) _levelLabel->setText("Lv." + std::to_string(level));
    setShown(_headMenu, false);
    setShown(_avatarFrame, false);
    hideCdNoAction();
    return true;
}

void CardHeadNode::onClickHead(eng::Object*)
{
    auto* scene = BaseController::running();
    if (scene == nullptr) return;
    if (eventType_ == kTapCardDetail && card_) {
        scene->showCardDetail(card_.get());
    } else if (eventType_ == kTapReinforce) {
        if (MainGameController* main = MainGameController::sharedMainGameController()) main->showReinforce();
    } else if (eventType_ == kTapCardData && cardData_) {
        scene->showCardDetailData(cardData_.get());
    }
}

void CardHeadNode::addEvolveIcon(eng::Sprite* sprite, int evolveStatus)
{
    if (sprite == nullptr) return;
    sprite->removeAll();
    const char* tag = evolveTag(evolveStatus);
    eng::Frame* frame = tag != nullptr ? eng::SpriteFrames::shared().find(tag) : nullptr;
    if (frame == nullptr) return;
    eng::Sprite* icon = eng::Sprite::fromFrame(frame);
    icon->setAnchorPoint(eng::Point(0, 0));
    icon->setPosition(0, 0);
    sprite->add(icon);
}

void CardHeadNode::changeEvolveIcon(eng::Sprite* sprite, int evolveStatus)
{
    if (sprite == nullptr) return;
    const char* tag = evolveTag(evolveStatus);
    if (tag == nullptr) {
        sprite->setVisible(false);
        return;
    }
    PictureUtil::showFrame(sprite, tag);
    sprite->setVisible(true);
}
