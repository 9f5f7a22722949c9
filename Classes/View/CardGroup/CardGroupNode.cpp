/*
 * Draws a card group on a board of fixed slots and translates between touch points, slot numbers
 * and positions. showCardGroup clears the previous faces and locks, adds a face per card while
 * summing HP and attack, and then has markLockedSlots cover the slots the role's level does not
 * allow. The _tableCard nodes bound from the layout supply both the touch areas and the positions,
 * so they must be bound before a group is shown.
 */
#include "View/CardGroup/CardGroupNode.h"

#include <algorithm>

#include "View/Card/CardNode.h"
#include "engine/core/Log.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "models/Card.h"
#include "models/CardGroup.h"
#include "models/ConfigDataModel.h"
#include "models/LevelExpData.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "util/PictureUtil.h"

namespace {

constexpr const char* kFaceLayout = "cardNode.ccbi";
constexpr const char* kUnlockText = "text_info_12";
constexpr const char* kFont = "FZCuYuan-M03S.ttf";

int roleSlots()
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    LevelExpData* row =
        role != nullptr ? ConfigDataModel::shareConfigDataModel()->getLevelExpData(role->getLevel()) : nullptr;
    // The clamp keeps the count usable as an index limit for _tableCard. Without a role or a level
    // row it is 0, which locks the whole board.
    return row != nullptr ? std::clamp(row->getCardInGroup(), 0, CardGroupNode::kSlotCount) : 0;
}

void detachAll(eng::List* nodes)
{
    for (eng::Object* entry : *nodes) {
        // Nodes leave the board while the list still holds them; only then is the list emptied.
        if (auto* node = dynamic_cast<eng::Node*>(entry)) node->detach(true);
    }
    nodes->clear();
}

}  // namespace

bool CardGroupNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    for (int k = 0; k < kSlotCount; ++k) {
        const std::string member = "_tableCard" + std::to_string(k);
        if (bind(member.c_str(), _tableCard[k])) return true;
    }
    return false;
}

void CardGroupNode::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    cardNodeList_ = eng::List::create();
    lockSprites_ = eng::List::create();
    lockLabels_ = eng::List::create();
}

void CardGroupNode::clearBoard()
{
    // Creates the three lists if a group is shown before the layout callback has run; onNodeLoaded
    // ignores both arguments.
    if (!cardNodeList_) onNodeLoaded(nullptr, nullptr);
    detachAll(cardNodeList_.get());
    detachAll(lockSprites_.get());
    detachAll(lockLabels_.get());
}

void CardGroupNode::showCardGroup(CardGroup* group)
{
    totalHp_ = 0;
    totalAttack_ = 0;
    if (group == nullptr) return;
    clearBoard();
    eng::List* cards = group->getCardList();
    // Cards beyond kSlotCount are neither drawn nor counted in the totals.
    const std::size_t count = cards != nullptr ? std::min<std::size_t>(cards->size(), kSlotCount) : 0;
    for (std::size_t k = 0; k < count; ++k) {
        auto* card = cards->at<Card>(k);
        if (card == nullptr) continue;
        auto* face = eng::LayoutReader().readAs<CardNode>(kFaceLayout);
        if (face == nullptr) {
            eng::log("CardGroupNode: %s could not be read; the group shows no faces", kFaceLayout);
            return;
        }
        // The reset comes before the attack and HP are read, so the totals are taken from the
        // card's state after it.
        card->resetBattleData();
        (void)face->initWithDataTable(card);
        face->setTableIndex(static_cast<int>(k));
        totalAttack_ += card->getAttack();
        totalHp_ += card->getCurHp();
        face->setPosition(getTablePos(static_cast<int>(k)));
        add(face, kFaceZ);
        cardNodeList_->push(face);
    }
    markLockedSlots();
}

void CardGroupNode::markLockedSlots()
{
    usableSlots_ = roleSlots();
    // Slot numbers start at 0, so the usable count is also the first locked slot: with 4 usable,
    // locks start at index 4 and the label stands at that slot's x.
    for (int k = usableSlots_; k < kSlotCount; ++k) {
        eng::Sprite* lock = eng::Sprite::create();
        PictureUtil::showFrame(lock, kLockFrame);
        lock->setPosition(getTablePos(k));
        add(lock, kFaceZ);
        lockSprites_->push(lock);
    }
    // A fully open board needs no unlock text, and usableSlots_ would be no valid slot index for
    // the label.
    if (usableSlots_ >= kSlotCount) return;
    const int level = ConfigDataModel::shareConfigDataModel()->getCardCountUnlockLevel(usableSlots_);
    const std::string text = eng::text::replaceFirst(ConfigDataModel::shareConfigDataModel()->getText(kUnlockText),
                                                     "<level>", std::to_string(level));
    eng::TextLabel* label = eng::TextLabel::create(text, kFont, kLabelSize);
    label->setPosition(getTablePos(usableSlots_).x, usableSlots_ < kRowSlots ? kUpperLabelY : kLowerLabelY);
    add(label, kFaceZ);
    lockLabels_->push(label);
}

int CardGroupNode::chooseCard(eng::Point world) const
{
    // The slot rectangles are given in their parent's space, so the point is converted to the
    // board's space before the test.
    const eng::Point local = worldToLocal(world);
    for (int k = 0; k < kSlotCount; ++k) {
        if (_tableCard[k] == nullptr || !_tableCard[k]->rectInParent().contains(local)) continue;
        // The first slot hit decides, and a locked one answers -1 like a miss. The limit is read
        // afresh from the role, so a level gained since the last drawing already counts.
        return k < roleSlots() ? k : -1;
    }
    return -1;
}

CardNode* CardGroupNode::chooseCard(int index) const
{
    if (!cardNodeList_ || index < 0) return nullptr;
    return cardNodeList_->at<CardNode>(static_cast<std::size_t>(index));
}

eng::Point CardGroupNode::getTablePos(int index) const
{
    // An index outside the board or an unbound slot gives the default point instead of reading
    // past the array.
    if (index < 0 || index >= kSlotCount || _tableCard[index] == nullptr) return eng::Point();
    return _tableCard[index]->position();
}
