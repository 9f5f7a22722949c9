/*
 * Turns a list of rewards into at most five icons with counts. fill has iconOf describe each
 * reward as plain data, and nodeOf then builds the nodes from that description. The length of
 * shown_ doubles as the index of the next free slot, so clear must empty it before a new fill.
 */
#include "View/Refine/RefineRewardSlots.h"

#include "View/Card/CardHeadNode.h"
#include "engine/core/List.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "models/Reward.h"
#include "util/PictureUtil.h"
#include "util/ScreenText.h"

namespace {

using Icon = RefineRewardSlots::Icon;

constexpr int kRewardCard = 4;
constexpr int kRewardPiece = 7;
constexpr int kRewardSuperPiece = 8;
constexpr int kRewardCardPiece = 13;
constexpr int kRewardTreasure = 14;
constexpr int kRewardSkillBook = 15;
constexpr int kRewardFmPoints = 21;
constexpr int kAnyFourStarPiece = 10001;
constexpr int kAnyFiveStarPiece = 10002;
constexpr int kFiveStars = 5;
constexpr int kFiveStarBook = 1;
constexpr int kFourStarBook = 2;
constexpr const char* kTreasureOpen = "openTreasure1.png";

Icon framed(const std::string& picture)
{
    Icon icon;
    icon.kind = Icon::Kind::kFramed;
    icon.picture = picture;
    return icon;
}

// Without card data the id itself names the picture: id 57 gives "57_head.png" with suipian4.png.
// Only a card with exactly five stars takes suipian5.png.
Icon cardPiece(int cardId)
{
    const CardData* data = ConfigDataModel::shareConfigDataModel()->getCardData(cardId);
    Icon icon;
    icon.kind = Icon::Kind::kCardPiece;
    icon.cardId = cardId;
    icon.picture = std::to_string(data != nullptr ? data->getCardRes() : cardId) + "_head.png";
    icon.overlay = data != nullptr && data->getStar() == kFiveStars ? "suipian5.png" : "suipian4.png";
    return icon;
}

// With a null parent the sprite comes back unplaced and unattached, which is how nodeOf makes the
// frame. Otherwise its lower left corner goes to (2, 2.5) in the parent.
eng::Sprite* picture(const std::string& name, int z, eng::Node* into)
{
    eng::Sprite* sprite = eng::Sprite::create();
    (void)PictureUtil::showImageOrFrame(sprite, name);
    sprite->setAnchorPoint(eng::Point(0, 0));
    if (into != nullptr) {
        sprite->setPosition(RefineRewardSlots::kPictureX, RefineRewardSlots::kPictureY);
        into->add(sprite, z);
    }
    return sprite;
}

}  // namespace

Icon RefineRewardSlots::iconOf(const Reward* reward)
{
    if (reward == nullptr) return Icon();
    const int item = reward->getItemId();
    switch (reward->getRewardType()) {
        case kRewardCard: {
            Icon icon;
            icon.kind = Icon::Kind::kCardHead;
            icon.cardId = item;
            return icon;
        }
        case kRewardPiece:
            return framed("refine_piece.png");
        case kRewardSuperPiece:
            return framed("refine_super_piece.png");
        case kRewardCardPiece:
            // The two special ids are tested before cardPiece, which would look them up as card
            // ids.
            if (item == kAnyFourStarPiece) return framed("suipian4star.png");
            if (item == kAnyFiveStarPiece) return framed("suipian5star.png");
            return cardPiece(item);
        case kRewardTreasure:
            // The first picture is used only when its sprite frame can be found; otherwise
            // shop_6.png takes its place.
            return framed(eng::SpriteFrames::shared().find(kTreasureOpen) != nullptr ? kTreasureOpen : "shop_6.png");
        case kRewardSkillBook:
            if (item == kFiveStarBook) return framed("refine_skillbook5.png");
            if (item == kFourStarBook) return framed("refine_skillbook4.png");
            return framed("skillBook.png");
        case kRewardFmPoints:
            return framed("refine_fm_point.png");
        default:
            return Icon();
    }
}

eng::Node* RefineRewardSlots::nodeOf(const Icon& icon)
{
    switch (icon.kind) {
        case Icon::Kind::kCardHead: {
            auto* head = eng::LayoutReader().readAs<CardHeadNode>("cardHeadNode.ccbi");
            CardData* data = ConfigDataModel::shareConfigDataModel()->getCardData(icon.cardId);
            // Without card data the head stays as the layout made it and is still returned for the
            // slot.
            if (head != nullptr && data != nullptr) (void)head->init4CardBook(data, false);
            return head;
        }
        case Icon::Kind::kFramed: {
            eng::Sprite* frame = picture(kFrame, 0, nullptr);
            (void)picture(icon.picture, -1, frame);
            return frame;
        }
        case Icon::Kind::kCardPiece: {
            // The z values order the parts: the head at -2 and the overlay above it at -1.
            eng::Sprite* frame = picture(kFrame, 0, nullptr);
            (void)picture(icon.picture, -2, frame);
            (void)picture(icon.overlay, -1, frame);
            return frame;
        }
        case Icon::Kind::kNone:
            break;
    }
    return nullptr;
}

bool RefineRewardSlots::bind(const eng::MemberBinder& bind)
{
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        // Layout names count from 1, so _cnt5 goes to counts[4].
        const std::string number = std::to_string(k + 1);
        if (bind(("_card" + number).c_str(), cards[k]) || bind(("_cntNode" + number).c_str(), badges[k]) ||
            bind(("_cnt" + number).c_str(), counts[k]))
            return true;
    }
    return false;
}

// The slot sprites stay and only lose their children; count labels keep their old text until fill
// replaces it.
void RefineRewardSlots::clear()
{
    shown_.clear();
    for (eng::Sprite* card : cards) {
        if (card != nullptr) card->removeAll();
    }
    for (eng::Node* badge : badges) ScreenText::show(badge, false);
}

// k walks the rewards while the length of shown_ gives the slot, so a skipped reward leaves no
// gap: types 4, 99 and 21 fill slots 0 and 1. A null list only clears.
void RefineRewardSlots::fill(eng::List* rewards)
{
    clear();
    for (std::size_t k = 0; rewards != nullptr && k < rewards->size() && shown_.size() < kSlotCount; ++k) {
        auto* reward = rewards->at<Reward>(k);
        const Icon icon = iconOf(reward);
        // Also catches a null reward, for which iconOf gives kNone, before its count is read.
        if (icon.kind == Icon::Kind::kNone) continue;
        const std::size_t slot = shown_.size();
        shown_.push_back(icon);
        ScreenText::show(badges[slot], true);
        ScreenText::setText(counts[slot], std::to_string(reward->getCount()));
        eng::Node* node = nodeOf(icon);
        // The slot is already taken at this point, so its badge and count remain even when there
        // is no picture to add.
        if (node == nullptr || cards[slot] == nullptr) continue;
        node->setAnchorPoint(eng::Point(0, 0));
        cards[slot]->add(node);
    }
}
