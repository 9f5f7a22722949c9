/*
 * Fills one position row, either from the player holding it or with the look of a free position.
 * initWithMusouPlayer first resets the head and hides the reward parts, then lets showNewReward
 * bring back those that apply, so a row can be filled again without traces of the earlier holder.
 * The icon lookup is static and shared with the positions screen, which uses it for sprites of its
 * own.
 */
#include "View/Musou/MusouPlayerNode.h"

#include "View/Card/CardHeadNode.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "models/Musou/MusouPlayer.h"
#include "models/Musou/MusouReward.h"
#include "util/GameConstants.h"
#include "util/PictureUtil.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {
struct RewardIcon {
    int type;
    const char* frame;
    float scale;
};

// Types missing here, such as 3 or 9, have no icon. The scale belongs to the picture and replaces
// the one the sprite had.
constexpr RewardIcon kRewardIcons[] = {
    {1, "sign_r1.png", 0.8f},   {2, "sign_r2.png", 0.75f},  {4, "sign_r3.png", 0.75f},
    {7, "suipian11.png", 1.0f}, {8, "suipian22.png", 1.0f}, {10, "sign_r5.png", 0.75f},
};

constexpr const char* kFreePositionPicture = "100100di.png";
}  // namespace

bool MusouPlayerNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_headPlaceholder", _headPlaceholder) || bind("_nameLabel", _nameLabel) ||
           bind("_posDescLabel", _posDescLabel) || bind("_techSprite", _techSprite) ||
           bind("_techPointLabel", _techPointLabel) || bind("_pieceSprite1", _pieceSprite1) ||
           bind("_pieceCountLabel1", _pieceCountLabel1) || bind("_pieceSprite2", _pieceSprite2) ||
           bind("_pieceCountLabel2", _pieceCountLabel2);
}

bool MusouPlayerNode::showRewardIcon(eng::Sprite* sprite, int type)
{
    if (sprite == nullptr) return false;
    for (const RewardIcon& icon : kRewardIcons) {
        if (icon.type != type) continue;
        // The scale is set after the frame has been found, so a failed lookup changes no scale.
        // Type 4 gives "sign_r3.png" at 0.75; type 3 runs through the table and returns false, on
        // which callers hide the sprite.
        if (!PictureUtil::showFrame(sprite, icon.frame)) return false;
        sprite->setScale(icon.scale);
        return true;
    }
    return false;
}

void MusouPlayerNode::initWithMusouPlayer(MusouPlayer* holder, int position)
{
    if (_headPlaceholder != nullptr) {
        // Without this a second call would stack a new head on the old one.
        _headPlaceholder->removeAll();
        if (holder != nullptr) {
            if (auto* head = eng::LayoutReader().readAs<CardHeadNode>("cardHeadNode.ccbi")) {
                head->init4PlayerHead(holder->getPlayerHeadId(), holder->getLevel());
                _headPlaceholder->add(head);
            }
        } else {
            eng::Sprite* free = eng::Sprite::create();
            (void)PictureUtil::showImageOrFrame(free, kFreePositionPicture);
            _headPlaceholder->add(free);
        }
    }
    ScreenText::setText(_nameLabel,
                        holder != nullptr ? TextValue::of(holder->getPlayerName()) : ScreenText::text(kTextInfo37));
    const char* const positionNames[] = {kTextInfo39, kTextInfo40, kTextInfo41};
    // Guards the array index: position 3 reads entry 2, and a position outside 1 to 3 leaves the
    // label's text alone.
    if (position >= 1 && position <= 3)
        ScreenText::setText(_posDescLabel, ScreenText::text(positionNames[position - 1]));
    // Hidden for free positions too, so a reward from an earlier holder cannot remain. The casts
    // give the list a single element type, which the loop needs to deduce it.
    for (eng::Node* part : {static_cast<eng::Node*>(_techSprite), static_cast<eng::Node*>(_techPointLabel),
                            static_cast<eng::Node*>(_pieceSprite1), static_cast<eng::Node*>(_pieceCountLabel1),
                            static_cast<eng::Node*>(_pieceSprite2), static_cast<eng::Node*>(_pieceCountLabel2)})
        ScreenText::show(part, false);
    if (holder != nullptr) showNewReward(holder);
}

void MusouPlayerNode::showNewReward(MusouPlayer* holder)
{
    MusouReward* reward = holder != nullptr ? holder->getMusouReward() : nullptr;
    if (reward == nullptr) return;
    // A type without an icon hides the sprite, but its value is still shown.
    const bool icon = showRewardIcon(_techSprite, reward->getRewardType());
    ScreenText::show(_techSprite, icon);
    ScreenText::setText(_techPointLabel, eng::formatString("%d", reward->getValue()));
    ScreenText::show(_techPointLabel, true);
}
