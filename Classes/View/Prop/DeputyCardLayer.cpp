/*
 * Edits a working choice of deputies, `chooseCardList_`, apart from the list the card itself
 * holds. Loading collects the candidates, sorts a copy for display and starts the choice from the
 * current deputies; touches then change only the choice and the row marks. Confirming compares the
 * choice with the card's list and either leaves at once or sends a copy through `DeputyModel`. A
 * refusal turns the touches back on, while a success alerts, and its OK leaves.
 */
#include "View/Prop/DeputyCardLayer.h"

#include "View/Card/SelectDiyLayer.h"
#include "View/Card/SelectUnitNode.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/Card.h"
#include "models/DeputyModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "scenes/BaseController.h"
#include "util/AnswerBody.h"
#include "util/CardOrder.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"
#include "util/TripleTableView.h"

namespace {

using ScreenText::text;

// Null when there is no player; the caller then goes on with no candidates.
eng::List* ownedCards()
{
    Player* player = MainGameModel::sharedMainGameModel()->getPlayer();
    return player != nullptr ? player->getCardList() : nullptr;
}

}  // namespace

DeputyCardLayer::~DeputyCardLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

bool DeputyCardLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_noListLabel", _noListLabel);
}

int DeputyCardLayer::rowType() const
{
    return SelectUnitNode::kTypeCdTurn;
}

bool DeputyCardLayer::isMarked(Card* card) const
{
    // The mark is read from the choice and not from the row, so a row built again after paging or
    // filtering still shows it.
    return card != nullptr && chooseCardList_ != nullptr && chooseCardList_->contains(card);
}

void DeputyCardLayer::rowShown(Card*, SelectUnitNode* row)
{
    row->resetAboutDeputy();
    row->showAboutDeputy(2);
}

// Looks at the card's own deputies and not at the choice. A locked deputy that was just taken out
// thus still counts as current and may be chosen again.
bool DeputyCardLayer::isCurrentDeputy(const Card* card) const
{
    eng::List* deputies = deifyCard_ != nullptr ? deifyCard_->getDeputyCardList() : nullptr;
    return deputies != nullptr && deputies->contains(card);
}

void DeputyCardLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    deifyCard_ = DeputyModel::sharedDeputyModel()->getDeifyCard();
    candidates_ = eng::List::create();
    chooseCardList_ = eng::List::create();
    if (deifyCard_ != nullptr) {
        if (eng::List* owned = ownedCards()) {
            for (std::size_t k = 0; k < owned->size(); ++k) {
                auto* card = owned->at<Card>(k);
                // Leaves out the card being edited, which cannot be its own deputy, and every
                // locked card.
                if (card != nullptr && card != deifyCard_.get() && !card->getIsLock()) candidates_->push(card);
            }
        }
    }
    // The sorting and moving below work on a snapshot, so `candidates_` keeps the player's order.
    eng::List* shown = candidates_->snapshot();
    CardOrder::byKey(shown, &CardOrder::levelOf, false);
    eng::List* deputies = deifyCard_ != nullptr ? deifyCard_->getDeputyCardList() : nullptr;
    if (deifyCard_ != nullptr && deifyCard_->getDeputyNum() > 0 && deputies != nullptr) {
        // Front in their order: an unlocked deputy is a candidate already
        // and moves; a locked one is not and comes in.
        for (std::size_t k = deputies->size(); k-- > 0;) {
            // Walking from last to first keeps the deputies' order at the front. With deputies 7
            // and 4 over shown cards 9, 4, 2, card 4 moves first, giving 4, 9, 2; a locked 7 is
            // then inserted, giving 7, 4, 9, 2.
            auto* deputy = deputies->at<Card>(k);
            if (deputy == nullptr) continue;
            const std::size_t at = shown->indexOf(deputy);
            if (at != eng::List::npos) {
                shown->moveToFront(at);
            } else {
                shown->insert(0, deputy);
            }
        }
    }
    if (deputies != nullptr) {
        // Copied one by one in the same order, so `choiceUnchanged` holds until a touch. Sharing
        // the card's list instead would edit the card directly and leave nothing to compare with.
        for (std::size_t k = 0; k < deputies->size(); ++k) chooseCardList_->push(deputies->at<Card>(k));
    }
    setCards(shown);
    ScreenText::show(_noListLabel, shown->empty());

    eng::List* entries = eng::List::create();
    entries->push(eng::Text::create(text(kTextInfo188)));
    ScreenTitle::setUp(this, text(kTitleUpgradeCard), "DeputyLayer", "deputyLayer.ccbi", entries);
    buildTableView();
    if (TripleTableView* view = getTableView()) view->setTitlePageVisible(false);
    eng::Notifications::shared().observe(this, &DeputyCardLayer::gotDeputyResult, kPostDeputyResult);
    observeCommand(this, kCmdSetDeputies, &DeputyCardLayer::gotDeputyAnswer);
    setTouchEnabled(false);
    loadLayerWithAction();
}

void DeputyCardLayer::menuDelegate(int)
{
    (void)SelectDiyLayer::openOn(candidates_.get(), getCards(), this);
}

void DeputyCardLayer::selectDone()
{
    if (getCards() == nullptr) return;
    buildTableView();
    setListTouches(true);
}

void DeputyCardLayer::rowTouched(Card* card, SelectUnitNode* row)
{
    // A locked card is refused unless it is a deputy already; such a card can be taken out and put
    // back.
    if (card->getIsLock() && !isCurrentDeputy(card)) return;
    // A chosen card leaves the choice, a new one joins at the end, and a third only brings the
    // alert. Taking out the first of two and choosing it again swaps their order, which counts as
    // a change on confirming.
    if (chooseCardList_->contains(card)) {
        chooseCardList_->removeFirst(card);
        ScreenText::show(row->getSelected(), false);
    } else if (chooseCardList_->size() < kMaxDeputies) {
        chooseCardList_->push(card);
        ScreenText::show(row->getSelected(), true);
    } else if (BaseController* scene = BaseController::running()) {
        scene->showAlertBox(kDeputyAlert1, nullptr);
    }
    // The count in the title comes from the size of the choice, so the title is refreshed after
    // the choice has been edited.
    if (TitleLayer* bar = titleBar()) bar->updateLeftInfo();
}

// Needs a non-null `deifyCard_`, which `onClickRight` has checked. When the stored count and the
// list disagree the choice counts as changed and is sent; a null list equals an empty choice only
// when the count is 0.
bool DeputyCardLayer::choiceUnchanged() const
{
    eng::List* deputies = deifyCard_->getDeputyCardList();
    const std::size_t held = static_cast<std::size_t>(deifyCard_->getDeputyNum());
    if (chooseCardList_->size() != held) return false;
    if (deputies == nullptr) return held == 0;
    if (deputies->size() != held) return false;
    for (std::size_t k = 0; k < held; ++k) {
        if (deputies->at(k) != chooseCardList_->at(k)) return false;
    }
    return true;
}

void DeputyCardLayer::setListTouches(bool enabled)
{
    if (TripleTableView* view = getTableView()) view->setViewTouchEnabled(enabled);
}

void DeputyCardLayer::onClickRight()
{
    if (getIsMoving() || deifyCard_ == nullptr) return;
    // Touches stop before the comparison so that the choice cannot change while the answer is
    // awaited. They return only on a refusal, since the other ways lead off this screen.
    setListTouches(false);
    if (choiceUnchanged()) {
        changeLayerWithAction("DeputyLayer", "deputyLayer.ccbi");
        return;
    }
    DeputyModel* model = DeputyModel::sharedDeputyModel();
    // The model gets a snapshot, so later edits here do not reach the list being sent.
    model->setSelectDeputyCardList(chooseCardList_->snapshot());
    model->postDeputyForOneDeify();
}

void DeputyCardLayer::gotDeputyAnswer(eng::Object* body)
{
    const std::optional<unsigned char> result = AnswerBody::resultOf(body);
    // Result 1 is left to `gotDeputyResult`. Another value, or a body without a result, gives the
    // touches back.
    if (result.has_value() && *result == 1) return;
    setListTouches(true);
}

void DeputyCardLayer::gotDeputyResult(eng::Object*)
{
    // The alert reports to this layer, whose OK handler leaves; the deputy list is asked for
    // meanwhile.
    if (BaseController* scene = BaseController::running()) scene->showAlertBox(kDeputyAlert2, this);
    DeputyModel::sharedDeputyModel()->requestDeputyList();
}

void DeputyCardLayer::onClickAlertOK()
{
    changeLayerWithAction("DeputyLayer", "deputyLayer.ccbi");
}

const char* DeputyCardLayer::textRightMenuItemLabel()
{
    // Kept in a member because the returned pointer must outlive this call; a local string would
    // leave it dangling. It holds until the caption is next assigned.
    rightCaption_ = text(kMenu8);
    return rightCaption_.c_str();
}

const char* DeputyCardLayer::textLeftInfoLabel()
{
    // Counts 0 while the choice does not exist yet, as before the layout has loaded.
    const std::size_t chosen = chooseCardList_ != nullptr ? chooseCardList_->size() : 0;
    leftInfo_ = text(kLeftInfo1) + std::to_string(chosen);
    return leftInfo_.c_str();
}
