/*
 * Edits the group held by the shared card-group model, in one of two modes read once at load. In
 * replace mode a tap changes just the model's chosen card, and the member list changes on
 * confirming; in add mode each accepted tap changes the member list at once, and confirming checks
 * the size and saves. The choice lives in the model, while lastChooseNode_ remembers which row
 * carries its mark. Leaving waits for the post that the group was saved.
 */
#include "View/CardGroup/CardGroupConfigLayer.h"

#include <algorithm>
#include <string>

#include "View/Card/SelectDiyLayer.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/draw/Sprite.h"
#include "engine/layout/LayoutReader.h"
#include "models/Card.h"
#include "models/CardGroupModel.h"
#include "models/ConfigDataModel.h"
#include "models/GuideModel.h"
#include "models/LevelExpData.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "scenes/BaseController.h"
#include "util/CardOrder.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"

namespace {
// The tutorial step at which the editor lists the newest cards first.
constexpr int kNewestFirstStep = 72;
// The tutorial's cards, and those of the second tutorial.
constexpr int kGuideCard = 336;
constexpr int kGuideCardOther = 423;
constexpr int kSecondGuideCard = 10101;
constexpr int kSecondGuideCardOther = 10102;

void alert(const char* key)
{
    // No delegate is passed because these messages need no reply; without a running scene the
    // message is dropped.
    if (BaseController* scene = BaseController::running()) scene->showAlertBox(key, nullptr);
}
}  // namespace

CardGroupConfigLayer::~CardGroupConfigLayer()
{
    // Ends the observations made in onNodeLoaded, so that no post reaches the layer after its
    // destruction.
    eng::Notifications::shared().forgetAll(this);
}

void CardGroupConfigLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    CardGroupModel* editor = CardGroupModel::sharedCardGroupModel();
    isReplace_ = editor->getIsReplace();
    lastChooseNode_ = nullptr;
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    // Works on a snapshot because the removals and reordering below must not touch the player's
    // own list.
    eng::List* listed =
        role != nullptr && role->getCardList() != nullptr ? role->getCardList()->snapshot() : eng::List::create();
    eng::List* members = editor->getCurGroupCardList();
    if (isReplace_) {
        // The slot's own card stays listed; the group's other cards do not.
        if (members != nullptr) {
            for (eng::Object* member : *members) {
                if (member != editor->getChooseCard()) listed->removeFirst(member);
            }
        }
        // The flag sits on the shared card objects, so both modes write it for each listed card
        // instead of relying on a value left from before.
        for (eng::Object* card : *listed) static_cast<Card*>(card)->setIsInCurGroup(false);
        if (Card* replaced = editor->getReplaceCard()) {
            // sortListed sets the front entry aside as the replaced card, so the card has to be
            // moved there first.
            const std::size_t at = listed->indexOf(replaced);
            if (at != eng::List::npos) listed->moveToFront(at);
        }
    } else {
        for (eng::Object* card : *listed) {
            static_cast<Card*>(card)->setIsInCurGroup(members != nullptr && members->contains(card));
        }
    }
    // Taken after the group's other cards were removed, so in replace mode the filter does not
    // offer them again.
    allCards_ = listed->snapshot();
    setCards(listed);
    sortListed();

    eng::List* entries = eng::List::create();
    entries->push(eng::Text::create(ConfigDataModel::shareConfigDataModel()->getText(kTextInfo188)));
    ScreenTitle::setUp(this, ConfigDataModel::shareConfigDataModel()->getText("title_conf_card_group"),
                       "CardGroupLayer", "cardGroupLayer.ccbi", entries);
    buildTableView();
    setTouchEnabled(false);
    loadLayerWithAction();

    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &CardGroupConfigLayer::doGotCardSaveGroup, kPostCardGroupSaved);
    centre.observe(this, &CardGroupConfigLayer::guideToSelect, guideStepName(11));
    centre.observe(this, &CardGroupConfigLayer::guideToSelect2, guideStepName(39));
    centre.observe(this, &CardGroupConfigLayer::guideToSelect3, guideStepName(50));
    centre.observe(this, &CardGroupConfigLayer::onClickRight, guideStepName(12));
    centre.observe(this, &CardGroupConfigLayer::guideToShowCardDetail, guideStepName(51));
}

void CardGroupConfigLayer::sortListed()
{
    eng::List* listed = getCards();
    CardGroupModel* editor = CardGroupModel::sharedCardGroupModel();
    GuideModel* guide = GuideModel::sharedGuideModel();
    // The tutorial's order is tested first and so wins over replace mode too.
    if (guide->getSuperIOGuild() == 0 && guide->getGuideTag() == kNewestFirstStep) {
        CardOrder::newest(listed);
    } else if (isReplace_ && editor->getReplaceCard() != nullptr && listed->size() > 1) {
        // The replaced card stays on top; the others by star.
        eng::Ref<eng::Object> first(listed->front());
        // The reference held in `first` keeps the card alive while it is out of the list.
        listed->removeAt(0);
        CardOrder::star(listed);
        listed->insert(0, first.get());
    } else {
        CardOrder::groupFirst(listed);
    }
}

void CardGroupConfigLayer::menuDelegate(int)
{
    (void)SelectDiyLayer::openOn(allCards_.get(), getCards(), this);
}

void CardGroupConfigLayer::selectDone()
{
    // The remembered row belongs to the old rows; rowShown sets it again if the chosen card's row
    // is shown.
    lastChooseNode_ = nullptr;
    buildTableView();
}

bool CardGroupConfigLayer::isMarked(Card* card) const
{
    CardGroupModel* editor = CardGroupModel::sharedCardGroupModel();
    // Replace mode compares with the one chosen card, add mode looks the card up among the
    // members.
    if (isReplace_) return card != nullptr && card == editor->getChooseCard();
    eng::List* members = editor->getCurGroupCardList();
    return members != nullptr && members->contains(card);
}

void CardGroupConfigLayer::rowShown(Card* card, SelectUnitNode* row)
{
    // Remembers the marked row as it is shown, so the next tap can take its mark away. Add mode
    // needs no such memory, as each row toggles on its own.
    if (isReplace_ && isMarked(card)) lastChooseNode_ = row;
}

void CardGroupConfigLayer::mark(SelectUnitNode* row, bool marked)
{
    // Accepts a null row, so callers can pass lastChooseNode_ without testing it.
    if (row != nullptr && row->getSelected() != nullptr) row->getSelected()->setVisible(marked);
}

void CardGroupConfigLayer::rowTouched(Card* card, SelectUnitNode* row)
{
    CardGroupModel* editor = CardGroupModel::sharedCardGroupModel();
    const bool marked = row->getSelected() != nullptr && row->getSelected()->isVisible();
    if (isReplace_) {
        // Tapping the marked row leaves no card chosen; confirming then takes the replaced card
        // out of the group without a successor.
        if (marked) {
            mark(row, false);
            lastChooseNode_ = nullptr;
            editor->setChooseCard(nullptr);
            return;
        }
        // The old mark goes before the new one is set, so the row ends up marked even if both are
        // the same row.
        mark(lastChooseNode_.get(), false);
        mark(row, true);
        lastChooseNode_ = row;
        editor->setChooseCard(card);
        return;
    }
    // The list is created in the model, so the first added card is already part of the edited
    // group.
    if (editor->getCurGroupCardList() == nullptr) editor->setCurGroupCardList(eng::List::create());
    eng::List* members = editor->getCurGroupCardList();
    if (marked) {
        mark(row, false);
        members->removeFirst(card);
    } else if (groupSize() >= static_cast<int>(members->size()) + 1) {
        // There is room for one more: with a group size of 5, the fifth card passes (5 >= 4 + 1)
        // and the sixth does not (5 >= 5 + 1).
        mark(row, true);
        members->push(card);
    } else {
        alert("card_7");
    }
    if (TitleLayer* bar = titleBar()) bar->updateLeftInfo();
}

const char* CardGroupConfigLayer::textRightMenuItemLabel()
{
    rightCaption_ = ConfigDataModel::shareConfigDataModel()->getText("menu_5");
    return rightCaption_.c_str();
}

const char* CardGroupConfigLayer::textLeftInfoLabel()
{
    CardGroupModel* editor = CardGroupModel::sharedCardGroupModel();
    // Null here means there is no count to show; otherwise the text lives in a member so the
    // returned pointer outlasts the call.
    if (isReplace_) return nullptr;
    eng::List* members = editor->getCurGroupCardList();
    leftInfo_ = ConfigDataModel::shareConfigDataModel()->getText("left_info_1") +
                std::to_string(members != nullptr ? members->size() : 0);
    return leftInfo_.c_str();
}

bool CardGroupConfigLayer::chooseListed(std::size_t index)
{
    Card* card = cardAt(static_cast<int>(index));
    if (card == nullptr) return false;
    CardGroupModel::sharedCardGroupModel()->setChooseCard(card);
    // Marked as a tap on its row would, when the row is on the page.
    mark(lastChooseNode_.get(), false);
    // The model already has the choice even if rowOf finds no row; the remembered row is then null
    // and marking does nothing.
    lastChooseNode_ = rowOf(card);
    mark(lastChooseNode_.get(), true);
    return true;
}

void CardGroupConfigLayer::guideToSelect(eng::Object*)
{
    (void)chooseListed(static_cast<std::size_t>(cardIndexOnPage(1)));
}

// The order of the list decides, not the order of the ids: if 423 is listed before 336, 423 is
// chosen. Without a match the earlier choice stands.
void CardGroupConfigLayer::chooseFirstOf(int cardId, int otherCardId)
{
    eng::List* listed = getCards();
    if (listed == nullptr) return;
    for (std::size_t k = 0; k < listed->size(); ++k) {
        const int id = listed->at<Card>(k)->getCardId();
        if (id == cardId || id == otherCardId) {
            (void)chooseListed(k);
            return;
        }
    }
}

void CardGroupConfigLayer::guideToSelect2(eng::Object*)
{
    if (GuideModel::sharedGuideModel()->getSuperIOGuild() != 0) {
        chooseFirstOf(kSecondGuideCard, kSecondGuideCardOther);
    } else {
        chooseFirstOf(kGuideCard, kGuideCardOther);
    }
}

void CardGroupConfigLayer::guideToSelect3(eng::Object* sender)
{
    guideToSelect2(sender);
}

void CardGroupConfigLayer::guideToShowCardDetail(eng::Object*)
{
    const int id = GuideModel::sharedGuideModel()->getSuperIOGuild() != 0 ? kSecondGuideCard : kGuideCard;
    // The data comes from the configuration by id, so the player need not own the card.
    CardData* data = ConfigDataModel::shareConfigDataModel()->getCardData(id);
    if (data == nullptr) return;
    if (BaseController* scene = BaseController::running()) scene->showCardDetailData(data);
}

int CardGroupConfigLayer::groupSize() const
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    LevelExpData* row =
        role != nullptr ? ConfigDataModel::shareConfigDataModel()->getLevelExpData(role->getLevel()) : nullptr;
    // Without a player or a row for the level the limit is 0, so add mode accepts no card.
    return row != nullptr ? row->getCardInGroup() : 0;
}

void CardGroupConfigLayer::onClickRight(eng::Object*)
{
    CardGroupModel* editor = CardGroupModel::sharedCardGroupModel();
    if (editor->getCurGroupCardList() == nullptr) editor->setCurGroupCardList(eng::List::create());
    eng::List* members = editor->getCurGroupCardList();
    if (isReplace_) {
        Card* chosen = editor->getChooseCard();
        Card* replaced = editor->getReplaceCard();
        if (chosen != nullptr) {
            // The old card leaves before the position is worked out, because the upper bound is
            // the size after removal. With A, B, C, replacing B at index 1 by D gives A, C and
            // then A, D, C; an index of 5 would put D at the end, a negative one at the front.
            if (replaced != nullptr) members->removeFirst(replaced);
            const std::size_t at =
                std::min(static_cast<std::size_t>(std::max(editor->getReplaceIndex(), 0)), members->size());
            members->insert(at, chosen);
        } else if (replaced != nullptr) {
            members->removeFirst(replaced);
        } else {
            // Neither a chosen nor a replaced card means the group is unchanged, so nothing is
            // saved.
            return;
        }
    } else if (groupSize() < static_cast<int>(members->size())) {
        // rowTouched checks additions only, so a group that was already over the limit when the
        // screen opened is stopped here. A group exactly at the limit passes.
        alert("card_7");
        return;
    }
    processSaveData();
}

void CardGroupConfigLayer::doGotCardSaveGroup(eng::Object*)
{
    changeLayerWithAction("CardGroupLayer", "cardGroupLayer.ccbi");
}

void CardGroupConfigLayer::processSaveData()
{
    // Success shows nothing here; the reply arrives later through doGotCardSaveGroup, and the
    // screen stays until then.
    if (!CardGroupModel::sharedCardGroupModel()->requestSaveGroup()) alert("alert_info_81");
}
