/*
 * Joins two lists of the shared stage model, strangers and friends, into one table and hands the
 * chosen helper on to the battle. onNodeLoaded fixes the row count and adds the table; from then
 * on helperAt turns a row index into a record for both drawing and touching, reading the model's
 * lists afresh on each call. Sorting reorders those shared lists themselves and reloads the table.
 * A touched row and the tutorial's press both end in leadOn, which records the helper and changes
 * the screen.
 */
#include "View/Stage/ChooseFriendLayer.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/Stage/FriendUnitNode.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/TableCell.h"
#include "models/BattleModel.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "models/ModelPosts.h"
#include "models/Social/Friend.h"
#include "models/StageModel.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"

namespace {

using ScreenText::text;

// The row mapping, the row style and the sort share this number, so they agree on where strangers
// end and friends begin. A result above 0 also means that the stranger list is not null.
int shownStrangers()
{
    eng::List* strangers = StageModel::sharedStageModel()->getStrangerList();
    const int n = strangers != nullptr ? static_cast<int>(strangers->size()) : 0;
    return std::min(n, ChooseFriendLayer::kMaxStrangers);
}

int friendCount()
{
    eng::List* friends = StageModel::sharedStageModel()->getFriendList();
    return friends != nullptr ? static_cast<int>(friends->size()) : 0;
}

// The figures the sort orders compare, of a helper's card.
int star(const Friend* f)
{
    // A helper without a card, or whose card has no data, counts as 0 and so sorts behind one with
    // stars.
    const Card* card = f->getFriendCard();
    return card != nullptr && card->getCardData() != nullptr ? card->getCardData()->getStar() : 0;
}
int level(const Friend* f)
{
    return f->getFriendCard() != nullptr ? f->getFriendCard()->getLevel() : 0;
}
int attack(const Friend* f)
{
    return f->getFriendCard() != nullptr ? f->getFriendCard()->getAttack() : 0;
}
int hp(const Friend* f)
{
    return f->getFriendCard() != nullptr ? f->getFriendCard()->getHp() : 0;
}
int helpCount(const Friend* f)
{
    return f->getFriendHelpCount();
}

using Figure = int (*)(const Friend*);

// Descending on the first figure, then on the tie-break.
std::function<bool(eng::Object*, eng::Object*)> descending(Figure first, Figure tie)
{
    // Two helpers equal in both figures give false either way round, as a sort needs of a strict
    // order. The casts are unchecked, so the sorted lists must hold Friend records and nothing
    // else.
    return [first, tie](eng::Object* a, eng::Object* b) {
        auto* x = static_cast<Friend*>(a);
        auto* y = static_cast<Friend*>(b);
        if (first(x) != first(y)) return first(x) > first(y);
        return tie(x) > tie(y);
    };
}

}  // namespace

ChooseFriendLayer::~ChooseFriendLayer()
{
    // Ends the observation begun in onNodeLoaded, so that a later post of the guide step cannot
    // call into a destroyed layer.
    eng::Notifications::shared().forgetAll(this);
    ScreenList::release(tableView_.get());
}

void ChooseFriendLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    // Counted once, before the table is added and can ask for it. menuDelegate reorders the lists
    // without changing their sizes, so the count still holds after a sort.
    rowCount_ = friendCount() + shownStrangers();

    eng::List* entries = eng::List::create();
    // The order of these keys must match kFirst and kTie in menuDelegate, which are indexed by the
    // entry's tag.
    for (const char* key : {kTitleMenuStar, kTitleMenuAtt, kTitleMenuHp, kTitleMenuCount}) {
        entries->push(eng::Text::create(text(key)));
    }
    // A dungeon's helper list returns to the dungeon, a level's to the level list.
    const int type = BattleModel::shareBattleModel()->getBattleType();
    const bool dungeon = type == BattleModel::kBattleTypeNightmare || type == BattleModel::kBattleTypeActivity;
    ScreenTitle::setUp(this, text(kTitleFriend), dungeon ? "StageInfoLayer" : "ChooseLevelLayer",
                       dungeon ? "stageInfoLayer.ccbi" : "chooseLevelLayer.ccbi", entries);

    tableView_ = ScreenList::addTo(this, this, this);

    setTouchEnabled(false);
    loadLayerWithAction();
    eng::Notifications::shared().observe(this, &ChooseFriendLayer::guideToReady, guideStepName(4));
}

Friend* ChooseFriendLayer::helperAt(int idx) const
{
    StageModel* stage = StageModel::sharedStageModel();
    const int strangers = shownStrangers();
    if (idx < 0) return nullptr;
    // With 5 strangers and 4 friends, 3 strangers are shown: rows 0 to 2 are strangers 0 to 2, row
    // 3 is friend 0 and row 6 is friend 3. No null check is needed here, as an index below
    // `strangers` proves that the list exists.
    if (idx < strangers) return stage->getStrangerList()->at<Friend>(static_cast<std::size_t>(idx));
    eng::List* friends = stage->getFriendList();
    return friends != nullptr ? friends->at<Friend>(static_cast<std::size_t>(idx - strangers)) : nullptr;
}

int ChooseFriendLayer::numberOfCellsInTableView(eng::TableView*)
{
    return rowCount_;
}

eng::Size ChooseFriendLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* ChooseFriendLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = table->reusableCell();
    if (cell == nullptr) {
        cell = eng::TableCell::create();
        if (eng::Node* row = eng::LayoutReader().read("friendUnitNode.ccbi")) {
            row->setPosition(0, 0);
            cell->add(row, 0, kRowTag);
        } else {
            eng::log("ChooseFriendLayer: friendUnitNode.ccbi could not be read; the row is empty");
        }
    }
    // Runs for new and reused cells alike, since a reused cell still carries the row of another
    // helper. A cell whose layout could not be read has no such child and is returned blank.
    if (auto* row = dynamic_cast<FriendUnitNode*>(cell->childByTag(kRowTag))) {
        row->initWithFriend(helperAt(idx), idx < shownStrangers() ? kBoxInfo1 : kBoxInfo2);
    }
    return cell;
}

void ChooseFriendLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    // A touch while the layer is moving is dropped, so a second tap during the slide does not
    // start another screen change.
    if (getIsMoving() || cell == nullptr) return;
    Friend* helper = helperAt(cell->index());
    if (helper == nullptr) return;
    StageModel::sharedStageModel()->setIsNewFriend(true);
    leadOn(helper);
}

// `helper` must not be null, as it is dereferenced here. The choice is stored before the screen
// change starts, so it is in place when the battle-ready screen loads.
void ChooseFriendLayer::leadOn(Friend* helper)
{
    StageModel::sharedStageModel()->setCurFriend(helper);
    helper->setFriendType(Friend::kTypeReinforce);
    changeLayerWithAction("BattleReadyLayer", "battleReadyLayer.ccbi");
}

void ChooseFriendLayer::guideToReady(eng::Object*)
{
    eng::List* strangers = StageModel::sharedStageModel()->getStrangerList();
    // Without a stranger there is nobody to take; the list stays.
    if (strangers == nullptr || strangers->size() == 0) return;
    // Entry 0 is also the table's top row, so after a sort the tutorial takes the stranger now on
    // top.
    leadOn(strangers->at<Friend>(0));
}

void ChooseFriendLayer::menuDelegate(int tag)
{
    static const Figure kFirst[] = {&star, &attack, &hp, &helpCount};
    // Equal stars are decided by card level, the other three figures by stars. Under tag 0,
    // helpers with stars and level 4/20, 5/10 and 5/30 end up as 5/30, 5/10, 4/20.
    static const Figure kTie[] = {&level, &star, &star, &star};
    if (tag >= 0 && tag < 4) {
        const auto order = descending(kFirst[tag], kTie[tag]);
        StageModel* stage = StageModel::sharedStageModel();
        // Only the shown strangers take part; the rest keep their places.
        eng::List* strangers = stage->getStrangerList();
        const int shown = shownStrangers();
        // These references keep a record alive while it is out of the list between removeAt and
        // insert below.
        std::vector<eng::Ref<eng::Object>> head;
        for (int k = 0; k < shown; ++k) head.emplace_back(strangers->at(static_cast<std::size_t>(k)));
        std::stable_sort(head.begin(), head.end(),
                         [&order](const eng::Ref<eng::Object>& a, const eng::Ref<eng::Object>& b) {
                             return order(a.get(), b.get());
                         });
        for (int k = 0; k < shown; ++k) {
            // Removing and inserting at the same place keeps the list's size, so entries from
            // `shown` onward do not shift.
            strangers->removeAt(static_cast<std::size_t>(k));
            strangers->insert(static_cast<std::size_t>(k), head[static_cast<std::size_t>(k)].get());
        }
        if (eng::List* friends = stage->getFriendList()) friends->sort(order);
    }
    // Also reached for a tag outside 0 to 3, when nothing is sorted and the rows are merely loaded
    // again.
    if (eng::TableView* table = tableView_.get()) table->reload();
}
