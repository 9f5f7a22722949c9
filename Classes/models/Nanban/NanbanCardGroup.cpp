/*
 * Rebuilds the defence group from a server record and keeps its derived state consistent: battle
 * list, skill counters and the baseline for change detection. readRecord empties the lists, reads
 * the counts and cards, takes the baseline and then handles the dead ids, which may reorder the
 * cards and shrink the battle count. The cards are the role's own objects, so HP and attack are
 * written straight onto them. NanbanModel is told through flags whether a saved group exists and
 * whether the card order had to change.
 */
#include "models/Nanban/NanbanCardGroup.h"

#include <algorithm>
#include <string>
#include <vector>

#include "models/Arena/ListCount.h"
#include "models/CardSkillData.h"
#include "models/Evolve/SkillData.h"
#include "models/MainGameModel.h"
#include "models/NanbanModel.h"
#include "models/Player.h"
#include "util/ParseUtil.h"
#include "util/ReadList.h"

bool NanbanCardGroup::init()
{
    // Walks over the addresses of the members, so that each reference itself is assigned.
    // readRecord clears these lists unchecked and needs them to exist.
    for (eng::Ref<eng::List>* list : {&cardList_, &cardBattleList_, &originalCardList_, &deadCardList_}) {
        *list = eng::List::create();
    }
    initLimitSkillList();
    return true;
}

bool NanbanCardGroup::initWithData(eng::Text* body)
{
    return readRecord(body) == Read::kWhole;
}

NanbanCardGroup::Read NanbanCardGroup::readRecord(eng::Text* body)
{
    cardList_->clear();
    cardBattleList_->clear();
    originalCardList_->clear();
    deadCardList_->clear();
    initLimitSkillList();
    if (body == nullptr) return Read::kFieldCut;
    if (!ParseUtil::readInt(*body, battleCount_)) return Read::kFieldCut;
    // Only looks at the count and leaves it in the body, because readList reads it again. Branches
    // that do not call readList must therefore consume its two bytes themselves.
    const std::optional<int> announced = peekListCount(*body);
    if (!announced) return Read::kFieldCut;
    totalCount_ = static_cast<short>(*announced);
    if (totalCount_ > 0) {
        NanbanModel::sharedNanbanModel()->setIfHaveSaveCards(1);
        const Read cards = readCards(*body);
        // Done before the cut is reported, so a partly read group still has a matching baseline
        // and battle list.
        initOriginalCard();
        rebuildBattleList();
        if (cards != Read::kWhole) return cards;
    } else {
        body->consume(2);
        // Also sets battleCount_ to 0, which makes readDeadIds skip whatever dead ids follow.
        resetData();
    }
    return readDeadIds(*body);
}

NanbanCardGroup::Read NanbanCardGroup::readCards(eng::Text& body)
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    const bool whole = readList(body, "NanbanCardGroup cards", [this, role](eng::Text& b) {
        std::string id;
        int hp = 0;
        int attack = 0;
        if (!(ParseUtil::readString(b, id) && ParseUtil::readInt(b, hp) && ParseUtil::readInt(b, attack))) {
            return false;
        }
        Card* card = role != nullptr ? role->getCardDict()->get<Card>(id) : nullptr;
        // Returns true, since false would mean a cut body; the record is consumed and just not
        // kept. With 12 cards announced and one not owned, totalCount_ stays 12 while cardList_
        // gets 11. Without a role, every card is skipped this way.
        if (card == nullptr) return true;
        card->setNanbanHp(hp);
        card->setNanbanAttackNum(attack);
        cardList_->push(card);
        doLimitSkillList(card);
        return true;
    });
    return whole ? Read::kWhole : Read::kListCut;
}

NanbanCardGroup::Read NanbanCardGroup::readDeadIds(eng::Text& body)
{
    const std::optional<int> dead = peekListCount(body);
    if (!dead) return Read::kFieldCut;
    // Without battle cards the server's dead list carries nothing usable, so it is left unread.
    if (*dead <= 0 || battleCount_ <= 0) {
        body.consume(2);
        return Read::kWhole;
    }
    const bool whole = readList(body, "NanbanCardGroup dead ids", [this](eng::Text& b) {
        std::string id;
        if (!ParseUtil::readString(b, id)) return false;
        deadCardList_->push(eng::Text::create(std::move(id)));
        return true;
    });
    if (!whole) {
        // After a cut, the dead ids already read still zero the HP of their cards, but the order
        // and the battle count stay as they are.
        setDeadCardHpZero();
        return Read::kListCut;
    }
    checkIfBattleListHaveDeadCard();
    return Read::kWhole;
}

void NanbanCardGroup::resetData()
{
    totalCount_ = 0;
    battleCount_ = 0;
    isReplace_ = 0;
    originalBattleCount_ = 0;
    cardList_->clear();
    cardBattleList_->clear();
    originalCardList_->clear();
    deadCardList_->clear();
    initLimitSkillList();
    replaceCard_ = nullptr;
    chooseCard_ = nullptr;
    NanbanModel::sharedNanbanModel()->setIfHaveSaveCards(0);
}

void NanbanCardGroup::initLimitSkillList()
{
    limitSkillNumList_.fill(0);
}

int NanbanCardGroup::limitedSkillsOf(Card* card, std::size_t index)
{
    int count = 0;
    // A missing card or skill list counts as no limited skills, so the callers need no null check
    // of their own. The index must lie within kLimitedSkillBookIds.
    if (card == nullptr || card->getSkillList() == nullptr) return 0;
    for (eng::Object* object : *card->getSkillList()) {
        auto* skill = dynamic_cast<CardSkillData*>(object);
        SkillData* data = skill != nullptr ? skill->getSkillData() : nullptr;
        if (data != nullptr && data->getBookId() == kLimitedSkillBookIds[index]) ++count;
    }
    return count;
}

void NanbanCardGroup::doLimitSkillList(Card* card)
{
    for (std::size_t i = 0; i < kLimitedSkillBookIds.size(); ++i) limitSkillNumList_[i] += limitedSkillsOf(card, i);
}

void NanbanCardGroup::undoLimitSkillList(Card* card)
{
    for (std::size_t i = 0; i < kLimitedSkillBookIds.size(); ++i) {
        const int left = limitSkillNumList_[i] - limitedSkillsOf(card, i);
        // Stops at 0 in case a card is taken out that was never counted in; a negative counter
        // would later let too many skills through.
        limitSkillNumList_[i] = left > 0 ? left : 0;
    }
}

bool NanbanCardGroup::exceedsSkillLimit(Card* card) const
{
    for (std::size_t i = 0; i < kLimitedSkillBookIds.size(); ++i) {
        // With one skill of book 30 counted, a card bringing one more gives 2 and passes, while
        // one bringing two gives 3 and is refused. A card already counted would count twice, so in
        // a swap the outgoing card has to be undone first.
        if (limitSkillNumList_[i] + limitedSkillsOf(card, i) > kSkillsPerLimitedBook) return true;
    }
    return false;
}

void NanbanCardGroup::initOriginalCard()
{
    originalBattleCount_ = battleCount_;
    originalCardList_ = cardList_->snapshot();
}

void NanbanCardGroup::rebuildBattleList()
{
    cardBattleList_->clear();
    // The index is compared as a signed number, so a negative battle count gives an empty list
    // instead of turning into a huge unsigned limit. A count above the list size stops at the last
    // card.
    for (std::size_t i = 0; i < cardList_->size() && static_cast<int>(i) < battleCount_; ++i) {
        cardBattleList_->push(cardList_->at(i));
    }
}

bool NanbanCardGroup::isDead(Card* card) const
{
    eng::Text* id = card != nullptr ? card->getPlayerCardId() : nullptr;
    if (id == nullptr) return false;
    for (eng::Object* dead : *deadCardList_) {
        if (static_cast<eng::Text*>(dead)->equals(id->view())) return true;
    }
    return false;
}

void NanbanCardGroup::setDeadCardHpZero()
{
    // Covers the alternates as well as the battle cards.
    for (eng::Object* object : *cardList_) {
        auto* card = static_cast<Card*>(object);
        if (isDead(card)) card->setNanbanHp(0);
    }
}

void NanbanCardGroup::checkIfBattleListHaveDeadCard()
{
    setDeadCardHpZero();
    // These references keep each card alive while replace() overwrites its slot further down.
    std::vector<eng::Ref<eng::Object>> living;
    std::vector<eng::Ref<eng::Object>> dead;
    const std::size_t battle =
        battleCount_ > 0 ? std::min(cardList_->size(), static_cast<std::size_t>(battleCount_)) : 0;
    for (std::size_t i = 0; i < battle; ++i) {
        eng::Object* card = cardList_->at(i);
        (isDead(static_cast<Card*>(card)) ? dead : living).emplace_back(card);
    }
    NanbanModel* model = NanbanModel::sharedNanbanModel();
    if (dead.empty()) {
        model->setIfShouldResetCardList(false);
        return;
    }
    model->setIfShouldResetCardList(true);
    std::size_t at = 0;
    // Both groups keep their inner order and together fill exactly the battle slots. With A to E
    // fighting, F and G as alternates, and B and D dead, the list becomes A C E B D F G and the
    // battle count drops from 5 to 3.
    for (const auto* part : {&living, &dead}) {
        for (const eng::Ref<eng::Object>& card : *part) cardList_->replace(at++, card.get());
    }
    battleCount_ -= static_cast<int>(dead.size());
    // The new order becomes the baseline, so isChanged() does not report this move as an edit; the
    // flag set on the model carries that news instead.
    initOriginalCard();
    rebuildBattleList();
}

bool NanbanCardGroup::isChanged() const
{
    // The size check comes first so that the loop can index both lists with the same i.
    if (battleCount_ != originalBattleCount_ || cardList_->size() != originalCardList_->size()) return true;
    for (std::size_t i = 0; i < cardList_->size(); ++i) {
        // Compares object identity slot by slot, so swapping two cards counts as a change while a
        // new HP value does not.
        if (cardList_->at(i) != originalCardList_->at(i)) return true;
    }
    return false;
}
