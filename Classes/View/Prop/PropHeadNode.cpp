/*
 * Draws an equipment piece's icon and opens the piece's detail on a tap. Binding fills the widget
 * members and ties the layout's selector name to onClickHead; initWithEquip then stores the piece
 * that a later tap reads. The popup is added to the main scene's current screen, not to this icon.
 */
#include "View/Prop/PropHeadNode.h"

#include "View/Shop/PreviewInfoLayer.h"
#include "engine/core/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/PictureItem.h"
#include "models/Prop/Equip.h"
#include "scenes/MainGameController.h"
#include "util/PictureUtil.h"
#include "util/ScreenText.h"

bool PropHeadNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_headMenu", _headMenu) || bind("_cardAvatarItem", _cardAvatarItem) ||
           bind("_levelLabel", _levelLabel) || bind("_levelBg", _levelBg) || bind("_cardAvatar", _cardAvatar) ||
           bind("_evolveIcon", _evolveIcon) || bind("_avatarFrame", _avatarFrame) || bind("_mask", _mask);
}

eng::MenuSelector PropHeadNode::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name, {{"onClickHead", &PropHeadNode::onClickHead}});
}

bool PropHeadNode::initWithEquip(Equip* piece)
{
    // Stored before the null check, so null also drops the old piece and a later tap does nothing,
    // while the old picture and level stay on the widgets.
    equip_ = piece;
    if (piece == nullptr) return false;
    (void)PictureUtil::showImage(_cardAvatar, "equip_" + std::to_string(piece->getEquipId()) + ".png");
    ScreenText::setText(_levelLabel, "Lv." + std::to_string(piece->getLevel()));
    ScreenText::show(_mask, false);
    return true;
}

void PropHeadNode::onClickHead(eng::Object*)
{
    MainGameController* main = MainGameController::sharedMainGameController();
    eng::Node* screen = main != nullptr ? main->getCurLayer() : nullptr;
    if (screen == nullptr || equip_ == nullptr) return;
    auto* preview = eng::LayoutReader().readAs<PreviewInfoLayer>("previewInfoLayer.ccbi");
    if (preview == nullptr) {
        eng::log("PropHeadNode: the piece's detail cannot be shown");
        return;
    }
    // The popup joins the screen first and is filled second; keep the piece's data out of the
    // steps before this one.
    screen->add(preview, kPreviewTag, kPreviewTag);
    preview->initWithEquip(equip_.get());
}
