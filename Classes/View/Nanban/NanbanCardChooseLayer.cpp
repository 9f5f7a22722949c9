#include "View/Nanban/NanbanCardChooseLayer.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "View/Card/SelectDiyLayer.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/Map.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "models/Card.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Nanban/NanbanCardGroup.h"
#include "models/NanbanModel.h"
#include "models/Player.h"
#include "scenes/BaseController.h"
#include "util/CardOrder.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"
#include "util/TripleTableView.h"

namespace {

constexpr int kCountIn = 1;
constexpr int kCountOut = 0;

void alert(const char* key)
{
    if (BaseController* scene = BaseController::running()) scene->showAlertBox(key, nullptr);
}

Player* role()
{
    return MainGameModel::sharedMainGameModel()->getPlayer();
}

void mark(SelectUnitNode* row, bool marked)
{
    if (row != nullptr && row->getSelected() != nullptr) row->getSelected()->setVisible(marked);
}

}  // namespace

NanbanCardGroup* NanbanCardChooseLayer::group()
{
    return NanbanModel::sharedNanbanModel()->getNanbanCardGroup();
}

void NanbanCardChooseLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    NanbanCardGroup* cards = group();
    chosen_ = cards->getCardList()->snapshot();
    // The counters may have drifted on an earlier visit left by Return; the
    // limit is checked against the group as it stands.
    cards->initLimitSkillList();
    for (eng::Object* card : *chosen_) cards->doLimitSkillList(static_cast<Card*>(card));
    Player* me = role();
    // sortData below lists them in a list of the chooser's own.
    setCards(me != nullptr && me->getCardList() != nullptr ? me->getCardList() : eng::List::create());
    lastChooseNode_ = nullptr;

    eng::List* entries = eng::List::create();
    entries->push(eng::Text::create(ScreenText::text("text_info_188")));
    ScreenTitle::setUp(this, ScreenText::text(kNanbanConfigDefense), "NanbanConfigLayer", "nanbanConfigLayer.ccbi",
                       entries);
    markMembers();
    sortData();
    buildTableView();
    setTouchEnabled(false);
    loadLayerWithAction();
}

void NanbanCardChooseLayer::markMembers()
{
    members_.clear();
    for (eng::Object* card : *group()->getCardList()) members_.insert(static_cast<const Card*>(card));
}

void NanbanCardChooseLayer::sortData()
{
    eng::List* listed = getCards();
    // The keys are read once per card, not once per comparison, and the
    // sort moves plain entries; the list keeps the cards alive meanwhile.
    struct Keyed {
        int outsider;
        int starDown;
        int cardId;
        eng::Object* card;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(listed->size());
    for (eng::Object* entry : *listed) {
        const auto* card = static_cast<const Card*>(entry);
        keyed.push_back({isGroupMember(card) ? 0 : 1, -CardOrder::starOf(card), CardOrder::cardIdOf(card), entry});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return std::tie(a.outsider, a.starDown, a.cardId) < std::tie(b.outsider, b.starDown, b.cardId);
    });
    eng::List* sorted = eng::List::create(keyed.size());
    for (const Keyed& entry : keyed) sorted->push(entry.card);
    setCards(sorted);
}

bool NanbanCardChooseLayer::checkIfCanNotChoosed(int, Card* card) const
{
    return group()->exceedsSkillLimit(card);
}

void NanbanCardChooseLayer::updateLimitSkillNum(Card* card, int type)
{
    if (type == kCountIn) {
        group()->doLimitSkillList(card);
    } else if (type == kCountOut) {
        group()->undoLimitSkillList(card);
    }
}

void NanbanCardChooseLayer::menuDelegate(int)
{
    Player* me = role();
    if (me == nullptr || me->getCardList() == nullptr) return;
    (void)SelectDiyLayer::openOn(me->getCardList(), getCards(), this);
}

void NanbanCardChooseLayer::selectDone()
{
    markMembers();
    eng::List* listed = getCards();
    eng::List* cards = group()->getCardList();
    Player* me = role();
    eng::Map* owned = me != nullptr ? me->getCardDict() : nullptr;
    // The group leads the list in group order, also where the filter left
    // its cards out.
    for (std::size_t k = cards->size(); k-- > 0;) {
        auto* member = cards->at<Card>(k);
        eng::Text* id = member != nullptr ? member->getPlayerCardId() : nullptr;
        Card* own = owned != nullptr && id != nullptr ? owned->get<Card>(id->str()) : nullptr;
        if (own == nullptr) own = member;
        if (own == nullptr) continue;
        listed->removeFirst(own);
        listed->insert(0, own);
    }
    lastChooseNode_ = nullptr;
    buildTableView();
    if (TripleTableView* view = getTableView()) view->setViewTouchEnabled(true);
}

bool NanbanCardChooseLayer::isMarked(Card* card) const
{
    return chosen_->contains(card);
}

void NanbanCardChooseLayer::rowShown(Card* card, SelectUnitNode* row)
{
    // The lock icon tells the group's cards here; the card's own lock is
    // left alone, for selling and feeding rely on it.
    ScreenText::show(row->_lockIcon, isGroupMember(card));
}

void NanbanCardChooseLayer::rowTouched(Card* card, SelectUnitNode* row)
{
    const bool marked = row->getSelected() != nullptr && row->getSelected()->isVisible();
    if (marked) {
        mark(row, false);
        chosen_->removeFirst(card);
        updateLimitSkillNum(card, kCountOut);
    } else if (static_cast<int>(chosen_->size()) >= kGroupCap) {
        alert("card_7");
        return;
    } else if (checkIfCanNotChoosed(0, card)) {
        alert(kAlertNoticeNanban5);
        return;
    } else {
        mark(row, true);
        chosen_->push(card);
        updateLimitSkillNum(card, kCountIn);
    }
    lastChooseNode_ = row;
    if (TitleLayer* bar = titleBar()) bar->updateLeftInfo();
}

void NanbanCardChooseLayer::onClickRight()
{
    if (getIsMoving()) return;
    if (static_cast<int>(chosen_->size()) > kGroupCap) {
        alert("card_7");
        return;
    }
    NanbanCardGroup* cards = group();
    // Nanban values change only when the group does: a card that leaves
    // loses them, one that joins starts from its own HP and attack, and one
    // that stays keeps what the server sent (Return changes none of them).
    for (eng::Object* entry : *cards->getCardList()) {
        if (!chosen_->contains(entry)) static_cast<Card*>(entry)->resetNanbanData();
    }
    for (eng::Object* entry : *chosen_) {
        if (!cards->getCardList()->contains(entry)) static_cast<Card*>(entry)->initNanbanData();
    }
    cards->setCardList(chosen_->snapshot());
    chosen_->clear();
    cards->setTotalCount(static_cast<short>(cards->getCardList()->size()));
    changeLayerWithAction("NanbanConfigLayer", "nanbanConfigLayer.ccbi");
}

const char* NanbanCardChooseLayer::textRightMenuItemLabel()
{
    rightCaption_ = ScreenText::text(kMenu5);
    return rightCaption_.c_str();
}

const char* NanbanCardChooseLayer::textLeftInfoLabel()
{
    leftInfo_ = ScreenText::text(kLeftInfo1) + std::to_string(chosen_->size());
    return leftInfo_.c_str();
}
