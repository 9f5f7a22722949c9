#include "View/Card/CardHeadNode.h"

#include <cstdio>

#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/files/Files.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

bool CardHeadNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_headMenu", _headMenu) || bind("_cardAvatarItem", _cardAvatarItem) ||
           bind("_levelLabel", _levelLabel) || bind("_levelBg", _levelBg) || bind("_cardAvatar", _cardAvatar) ||
           bind("_evolveIcon", _evolveIcon) || bind("_avatarFrame", _avatarFrame) || bind("_mask", _mask) ||
           bind("_cdIcon", _cdIcon);
}

void CardHeadNode::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    if (_cdIcon != nullptr) _cdIcon->setVisible(false);
}

void CardHeadNode::hideCdNoAction()
{
    if (_mask != nullptr) _mask->setVisible(false);
    if (_cdIcon != nullptr) _cdIcon->setVisible(false);
}

bool CardHeadNode::init4PlayerHead(int headPic, int level)
{
    char picture[32];
    if (headPic < 0) {
        std::snprintf(picture, sizeof picture, "player_%lld.png", -static_cast<long long>(headPic));
    } else {
        std::snprintf(picture, sizeof picture, "%d_head.png", headPic);
    }
    // A missing picture leaves the layout's.
    if (_cardAvatar != nullptr && eng::Files::shared().exists(picture)) _cardAvatar->setImage(picture);
    if (_levelLabel != nullptr) {
        char text[24];
        std::snprintf(text, sizeof text, "Lv.%d", level);
        _levelLabel->setText(text);
    }
    if (_headMenu != nullptr) _headMenu->setVisible(false);
    if (_avatarFrame != nullptr) _avatarFrame->setVisible(false);
    hideCdNoAction();
    return true;
}
