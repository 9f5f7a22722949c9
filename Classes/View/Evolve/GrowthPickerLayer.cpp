/*
 * Runs one card picker screen whose rules come from a GrowthPickerKind row. Loading builds a
 * candidate list from the shared UpgradeModel, takes the card now in the slot as the choice, sorts
 * and then builds the table. Touching a row changes only the local choice and the title's right
 * button; the model is written when that button confirms, just before the next screen opens.
 * Confirming a hero fills the lists that the material pickers read, so the hero has to be
 * confirmed first. The filter dialog rewrites the candidate list in place, and selectDone then
 * trims it to the hero rule.
 */
#include "View/Evolve/GrowthPickerLayer.h"

#include <algorithm>
#include <vector>

#include "View/Card/SelectDiyLayer.h"
#include "View/Card/SelectUnitNode.h"
#include "View/Evolve/GrowthPickerDeifySlots.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/Card.h"
#include "models/Card/DeifyData.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "models/UpgradeModel.h"
#include "scenes/BaseController.h"
#include "util/CardOrder.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"
#include "util/TripleTableView.h"

namespace {

using Kind = GrowthPickerKind;
using ScreenText::text;

// These are positions in the sort menu and must follow the order in which setUpTitle pushes its
// entries.
constexpr int kSortCd = 0;
constexpr int kSortLevel = 1;
constexpr int kSortTime = 2;

Card* asCard(eng::Object* object)
{
    // The cast is unchecked, so the lists handed to the sort must hold nothing but cards.
    return static_cast<Card*>(object);
}

int cdTurnOf(const Card* card)
{
    const CardData* data = card->getCardData();
    // A card without config data counts as 0 and therefore sinks towards the end of the descending
    // sort.
    return data != nullptr ? data->getCdTurn() : 0;
}

int starOf(const Card* card)
{
    return CardOrder::starOf(card);
}

int levelOf(const Card* card)
{
    return card->getLevel();
}

int createTimeOf(const Card* card)
{
    return card->getCreateTime();
}

/// Sorts the cards on one key, ties by config card id ascending. The keys
/// are read once per card rather than once per comparison: the role's list
/// can hold thousands of cards.
void sortByKey(eng::List* cards, int (*key)(const Card*), bool descending)
{
    struct Entry {
        int key;
        int cardId;
        // Holds a reference because the list is cleared before it is refilled; a card owned by
        // nothing else would be destroyed in between.
        eng::Ref<eng::Object> card;
    };
    std::vector<Entry> entries;
    entries.reserve(cards->size());
    for (eng::Object* object : *cards) {
        const Card* card = asCard(object);
        entries.push_back({key(card), CardOrder::cardIdOf(card), eng::Ref<eng::Object>(object)});
    }
    // Descending keys 5, 7, 5 with card ids 30, 10, 20 come out as 7/10, 5/20, 5/30. Cards equal
    // in both values keep their earlier order.
    std::stable_sort(entries.begin(), entries.end(), [descending](const Entry& a, const Entry& b) {
        if (a.key != b.key) return descending ? a.key > b.key : a.key < b.key;
        return a.cardId < b.cardId;
    });
    cards->clear();
    for (const Entry& entry : entries) cards->push(entry.card.get());
}

// Returns the given list, or creates one and stores it in the model through the setter, so that
// callers can clear and fill it without a null check.
eng::List* ensureList(eng::List* list, void (UpgradeModel::*set)(eng::List*))
{
    if (list != nullptr) return list;
    eng::List* fresh = eng::List::create();
    (UpgradeModel::sharedUpgradeModel()->*set)(fresh);
    return fresh;
}

/// A same-star material: the hero's star count, never evolved.
bool meetsSameStarRule(const Card* hero, const Card* card)
{
    // Status 0 is required in the kEvil rows too, although their same-name materials have status
    // 1.
    return hero != nullptr && card != nullptr && card->getEvolveStatus() == 0 &&
           CardOrder::starOf(card) == CardOrder::starOf(hero);
}

}  // namespace

GrowthPickerLayer::~GrowthPickerLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

bool GrowthPickerLayer::meetsHeroRule(const GrowthPickerKind& kind, const Card* card)
{
    // Level and status must be equal, while the stars must be strictly above the limit. For
    // kEvolveHero, a level 10 card with status 0 and three stars passes; level 11 or two stars
    // does not.
    return card != nullptr && card->getLevel() == kind.heroLevel && card->getEvolveStatus() == kind.heroStatus &&
           CardOrder::starOf(card) > kind.heroStarsAbove;
}

bool GrowthPickerLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_noListLabel", _noListLabel);
}

int GrowthPickerLayer::rowType() const
{
    return SelectUnitNode::kTypeCdTurn;
}

bool GrowthPickerLayer::isMarked(Card* card) const
{
    // Compares identity, so a second copy of the same card is not marked. The null test keeps a
    // missing card from matching when nothing is chosen.
    return card != nullptr && card == chosen_.get();
}

void GrowthPickerLayer::rowShown(Card* card, SelectUnitNode* row)
{
    // The greyed cards are the ones rowTouched refuses.
    if (kind_.locksGrey) row->setLockGray(card->getIsLock());
}

Card* GrowthPickerLayer::slotCard() const
{
    UpgradeModel* model = UpgradeModel::sharedUpgradeModel();
    switch (kind_.picks) {
        case Kind::Picks::kHero:
        case Kind::Picks::kDeifyHero:
            return model->getHero();
        case Kind::Picks::kSameName:
            return model->getSameNameHero();
        case Kind::Picks::kSameStar:
            return model->getSameStarHero();
        case Kind::Picks::kDeifyMaterial:
            // The model remembers which of the five material slots this picker was opened for; a
            // type outside 1 to 5 gives null, so nothing is chosen.
            return GrowthPickerDeifySlots::slot(model->getDeifyMaterialType());
    }
    return nullptr;
}

eng::List* GrowthPickerLayer::buildCandidates() const
{
    UpgradeModel* model = UpgradeModel::sharedUpgradeModel();
    // A new list is filled, so sorting and filtering here never reorder the model's own lists. A
    // missing source list gives an empty result.
    eng::List* out = eng::List::create();
    auto copy = [out](eng::List* from, auto&& keep) {
        if (from == nullptr) return;
        for (std::size_t k = 0; k < from->size(); ++k) {
            auto* card = from->at<Card>(k);
            if (card != nullptr && keep(card)) out->push(card);
        }
    };
    switch (kind_.picks) {
        case Kind::Picks::kHero:
        case Kind::Picks::kDeifyHero:
            copy(model->getCardList(), [this](const Card* c) { return meetsHeroRule(kind_, c); });
            break;
        case Kind::Picks::kSameName:
            copy(model->getCardList2(), [](const Card*) { return true; });
            break;
        case Kind::Picks::kSameStar:
            copy(model->getCardListSameStar(), [](const Card*) { return true; });
            break;
        case Kind::Picks::kDeifyMaterial: {
            const int type = model->getDeifyMaterialType();
            // Without a hero the recipe is ignored, and the test below then offers each listed
            // material that no other slot holds.
            const DeifyData* recipe = model->getHero() != nullptr ? model->getDeifyData() : nullptr;
            copy(model->getDeifyMaterialCardList(), [type, recipe](const Card* c) {
                // A card already in another slot would go twice into the deify request.
                for (int other = 1; other <= GrowthPickerDeifySlots::kSlotCount; ++other) {
                    // The slot's own card is let through so that it can be shown as the current
                    // choice. With type 0, the cards held in all five slots are left out.
                    if (other != type && GrowthPickerDeifySlots::slot(other) == c) return false;
                }
                return recipe == nullptr || type == 0 || GrowthPickerDeifySlots::fits(*recipe, type, *c);
            });
            break;
        }
    }
    return out;
}

void GrowthPickerLayer::chosenFirst()
{
    eng::List* cards = getCards();
    if (cards == nullptr || chosen_ == nullptr) return;
    // The choice may be absent, for instance after filtering; it then stays chosen and the order
    // is left alone.
    const std::size_t at = cards->indexOf(chosen_.get());
    if (at != eng::List::npos) cards->moveToFront(at);
}

void GrowthPickerLayer::sortBy(int menuIndex)
{
    eng::List* cards = getCards();
    if (cards == nullptr) return;
    switch (menuIndex) {
        case kSortCd:
            sortByKey(cards, &cdTurnOf, true);
            break;
        case kSortLevel:
            sortByKey(cards, &levelOf, true);
            break;
        case kSortTime:
            sortByKey(cards, &createTimeOf, true);
            // The reversal puts the smallest create time first and also turns the ties round:
            // times 9, 5, 5 with ids 1, 1, 2 end as 5/2, 5/1, 9/1.
            cards->reverse();
            break;
        default:
            // An unknown entry leaves the order untouched.
            return;
    }
    chosenFirst();
}

void GrowthPickerLayer::setRightEnabled(bool enabled)
{
    if (TitleLayer* title = titleBar()) title->setSwordEnable(enabled);
}

void GrowthPickerLayer::setUpTitle()
{
    // Stays null for a kind without a menu, which gives the title no entries.
    eng::List* entries = nullptr;
    if (kind_.menu == Kind::Menu::kFilter) {
        entries = eng::List::create();
        entries->push(eng::Text::create(text(kTextInfo188)));
    } else if (kind_.menu == Kind::Menu::kSort) {
        entries = eng::List::create();
        for (const char* key : {kTitleMenuCd, kTitleMenuLv, kTitleMenuTime})
            entries->push(eng::Text::create(text(key)));
    }
    ScreenTitle::setUp(this, text(kind_.titleKey), kind_.backName, kind_.backCcbi, entries);
    if (kind_.menu == Kind::Menu::kSort) {
        // The rows with a sort menu open sorted by level, upwards or downwards, so the level entry
        // is the one to show.
        if (TitleLayer* title = titleBar()) title->updateMenu(kSortLevel);
    }
}

void GrowthPickerLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    if (kind_.localisesLayout) CcbLoaderUtil::parseText(this);
    setUpTitle();

    setCards(buildCandidates());
    // Coming back to a picker starts from the card confirmed earlier, not from an empty choice.
    chosen_ = slotCard();
    // Placed after setUpTitle, which sets up the bar this acts on. With no choice there is nothing
    // to confirm.
    if (chosen_ == nullptr) setRightEnabled(false);
    switch (kind_.order) {
        case Kind::Order::kStarDown:
            sortByKey(getCards(), &starOf, true);
            break;
        case Kind::Order::kLevelDown:
            sortByKey(getCards(), &levelOf, true);
            break;
        case Kind::Order::kLevelUp:
            sortByKey(getCards(), &levelOf, false);
            break;
    }
    // Has to follow the sort, which would move the card away again, and precede the table, which
    // is built from the finished order.
    chosenFirst();

    buildTableView();
    if (!kind_.showsPageBar) {
        if (TripleTableView* view = getTableView()) view->setTitlePageVisible(false);
    }
    setTouchEnabled(false);
    loadLayerWithAction();
    showEmptyNotice();
}

void GrowthPickerLayer::showEmptyNotice()
{
    const bool empty = getCards()->empty();
    // The material picker explains an empty list in its label, naming the card the slot needs; the
    // other kinds use an alert or nothing.
    if (kind_.picks == Kind::Picks::kDeifyMaterial) {
        if (empty) {
            UpgradeModel* model = UpgradeModel::sharedUpgradeModel();
            std::string notice = text(kNoticeDeify1);
            const DeifyData* recipe = model->getDeifyData();
            const int type = model->getDeifyMaterialType();
            // The placeholders are filled in only when the recipe and the slot are both known.
            if (recipe != nullptr && type >= 1 && type <= GrowthPickerDeifySlots::kSlotCount) {
                const GrowthPickerDeifySlots::Need need = GrowthPickerDeifySlots::need(*recipe, type);
                static constexpr const char* kStateKeys[] = {kCardState1, kCardState2, kCardState3, kCardState4};
                // Statuses 0 to 3 index the four state texts, so status 2 reads kCardState3. Any
                // other status replaces the placeholder with nothing.
                const bool known = need.status >= 0 && need.status <= 3;
                notice = eng::text::replaceFirst(notice, "<s>", known ? text(kStateKeys[need.status]) : std::string());
                const CardData* data = ConfigDataModel::shareConfigDataModel()->getCardData(need.cardId);
                notice = eng::text::replaceFirst(notice, "<n>",
                                                 data != nullptr ? TextValue::of(data->getName1()) : std::string());
            }
            ScreenText::setText(_noListLabel, notice);
        }
        ScreenText::show(_noListLabel, empty);
        return;
    }
    // Kinds without an alert key leave the label as the layout set it.
    if (kind_.emptyAlert == nullptr) return;
    if (!empty) {
        ScreenText::show(_noListLabel, false);
        return;
    }
    // The switch that brings this screen in clears the scene's alert once the
    // screen is read, so the alert comes up on the next step.
    run(eng::CallFunc::create(this, &GrowthPickerLayer::alertEmptyList));
}

void GrowthPickerLayer::alertEmptyList()
{
    if (BaseController* scene = BaseController::running()) scene->showAlertBox(kind_.emptyAlert, nullptr);
}

void GrowthPickerLayer::menuDelegate(int tag)
{
    if (kind_.menu == Kind::Menu::kSort) {
        sortBy(tag);
        if (TripleTableView* view = getTableView()) {
            // A new order can move cards between pages, so the previous and next tables are
            // reloaded along with the current one.
            for (int t :
                 {TripleTableView::kPrevTableTag, TripleTableView::kCurTableTag, TripleTableView::kNextTableTag})
                view->reloadView(t);
        }
        return;
    }
    if (kind_.menu != Kind::Menu::kFilter) return;
    // The dialog receives all the role's listed cards as its source and this picker's list as the
    // one to fill; selectDone carries on from there.
    if (SelectDiyLayer* dialog =
            SelectDiyLayer::openOn(UpgradeModel::sharedUpgradeModel()->getCardList(), getCards(), this))
        dialog->setStar345();
}

void GrowthPickerLayer::selectDone()
{
    eng::List* cards = getCards();
    if (cards == nullptr || kind_.menu != Kind::Menu::kFilter) return;
    // In place: the filter dialog writes into this same list.
    for (std::size_t k = cards->size(); k-- > 0;) {
        if (!meetsHeroRule(kind_, cards->at<Card>(k))) cards->removeAt(k);
    }
    chosenFirst();
    // Filtering can change the number of rows, so the table is built anew rather than reloaded.
    buildTableView();
    if (TripleTableView* view = getTableView()) view->setViewTouchEnabled(true);
}

void GrowthPickerLayer::rowTouched(Card* card, SelectUnitNode* row)
{
    if (kind_.locksGrey && card->getIsLock()) return;
    if (eng::TableView* table = currentTable()) {
        // Clears the mark on the visible rows of the current table, so that whichever branch
        // follows starts with none showing.
        for (int idx : table->visibleIndices()) {
            eng::TableCell* cell = table->visibleCell(idx);
            auto* shown = cell != nullptr ? dynamic_cast<SelectUnitNode*>(cell->childByTag(kRowTag)) : nullptr;
            if (shown != nullptr && shown->getSelected() != nullptr) shown->getSelected()->setVisible(false);
        }
    }
    // Touching the chosen card again drops the choice, and with it the right to confirm.
    if (card == chosen_.get()) {
        chosen_ = nullptr;
        setRightEnabled(false);
        return;
    }
    // Set before the reloads, because isMarked compares against it.
    chosen_ = card;
    if (TripleTableView* view = getTableView()) {
        // The neighbouring pages may still show the old mark and are reloaded. The current page is
        // corrected by hand, through the loop above and the row below.
        view->reloadView(TripleTableView::kPrevTableTag);
        view->reloadView(TripleTableView::kNextTableTag);
    }
    if (row->getSelected() != nullptr) row->getSelected()->setVisible(true);
    setRightEnabled(true);
}

void GrowthPickerLayer::confirmHero(UpgradeModel* model)
{
    eng::List* sameName = ensureList(model->getCardList2(), &UpgradeModel::setCardList2);
    eng::List* sameStar = ensureList(model->getCardListSameStar(), &UpgradeModel::setCardListSameStar);
    // Both lists still hold the materials of the hero confirmed before.
    sameName->clear();
    sameStar->clear();
    Card* hero = chosen_.get();
    model->setHero(hero);
    // Materials chosen for an earlier hero need not suit this one, so confirming empties these
    // slots even when the same hero is picked again.
    model->setSameNameHero(nullptr);
    model->setSameStarHero(nullptr);
    model->setSameStarHero2(nullptr);
    model->setSameStarHero3(nullptr);
    eng::List* owned = model->getCardList();
    if (owned == nullptr) return;
    for (std::size_t k = 0; k < owned->size(); ++k) {
        auto* card = owned->at<Card>(k);
        // The hero is in the role's list too and must not be offered as its own material.
        if (card == nullptr || card == hero) continue;
        // The two tests are independent. In the evolve stage a status 0 copy of the hero enters
        // both lists; in the kEvil stage the copy needs status 1 and the same-star card status 0,
        // so no card enters both.
        if (CardOrder::cardIdOf(card) == CardOrder::cardIdOf(hero) && card->getEvolveStatus() == kind_.sameNameStatus)
            sameName->push(card);
        if (meetsSameStarRule(hero, card)) sameStar->push(card);
    }
}

void GrowthPickerLayer::confirmSameName(UpgradeModel* model)
{
    eng::List* sameStar = ensureList(model->getCardListSameStar(), &UpgradeModel::setCardListSameStar);
    Card* earlier = model->getSameNameHero();
    // The earlier pick was taken out of the same-star list when it was confirmed, so replacing it
    // puts it back if it still qualifies. The contains test prevents a double entry.
    if (earlier != nullptr && earlier != chosen_.get() && !sameStar->contains(earlier) &&
        meetsSameStarRule(model->getHero(), earlier))
        sameStar->push(earlier);
    Card* choice = chosen_.get();
    // A card can fill only one slot, so it leaves any same-star slot it was holding.
    if (model->getSameStarHero() == choice) model->setSameStarHero(nullptr);
    if (model->getSameStarHero2() == choice) model->setSameStarHero2(nullptr);
    if (model->getSameStarHero3() == choice) model->setSameStarHero3(nullptr);
    model->setSameNameHero(choice);
    // With copies A and B, confirming A takes A off the same-star list; confirming B later returns
    // A and takes B off.
    sameStar->removeFirst(choice);
}

void GrowthPickerLayer::confirmDeifyHero(UpgradeModel* model)
{
    // Emptied first, because fillFromRecipe appends to this list.
    ensureList(model->getDeifyMaterialCardList(), &UpgradeModel::setDeifyMaterialCardList)->clear();
    Card* hero = chosen_.get();
    model->setHero(hero);
    // Must come before the fill, which keeps a card already in a slot unless it finds one of a
    // lower level. If the hero has no recipe, the slots simply stay empty.
    GrowthPickerDeifySlots::clearSlots();
    // A recipe left from an earlier hero must not steer this one's slots.
    DeifyData* recipe = ConfigDataModel::shareConfigDataModel()->getDeifyData(hero->getCardId());
    model->setDeifyData(recipe);
    if (recipe != nullptr) GrowthPickerDeifySlots::fillFromRecipe(*recipe, hero, model->getCardList());
}

void GrowthPickerLayer::onClickRight()
{
    // The confirm helpers use the chosen card without testing it, so this check is their
    // precondition. It also ignores presses while the screen is moving.
    if (getIsMoving() || chosen_ == nullptr) return;
    UpgradeModel* model = UpgradeModel::sharedUpgradeModel();
    switch (kind_.picks) {
        case Kind::Picks::kHero:
            confirmHero(model);
            break;
        case Kind::Picks::kSameName:
            confirmSameName(model);
            break;
        case Kind::Picks::kSameStar:
            model->setSameStarHero(chosen_.get());
            break;
        case Kind::Picks::kDeifyHero:
            confirmDeifyHero(model);
            break;
        case Kind::Picks::kDeifyMaterial:
            // A material type outside 1 to 5 writes nothing, yet the screen still changes.
            GrowthPickerDeifySlots::setSlot(model->getDeifyMaterialType(), chosen_.get());
            break;
    }
    // The choice is now in the model, so further row touches are shut off while the screen leaves.
    if (TripleTableView* view = getTableView()) view->setViewTouchEnabled(false);
    changeLayerWithAction(kind_.nextName, kind_.nextCcbi);
}

const char* GrowthPickerLayer::textRightMenuItemLabel()
{
    // Kept in a member because the returned pointer must stay valid after the call; the next call
    // replaces the text.
    rightCaption_ = text(kMenu8);
    return rightCaption_.c_str();
}
