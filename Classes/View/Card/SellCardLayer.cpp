/*
 * Runs a sale around two pieces of state: the list of marked cards and saleSent_. Loading fills
 * the offered list, then row touches and the tutorial change the marks and refresh the title bar
 * from them. Confirming writes the marks into one request, and the answer either removes those
 * cards and clears the marks or resets saleSent_. The confirmation and the result box share one OK
 * callback, so saleSent_ decides whether OK sends the sale or leaves the screen.
 */
#include "View/Card/SellCardLayer.h"

#include "View/Card/SelectDiyLayer.h"
#include "View/Card/SelectUnitNode.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/UpgradeModel.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"
#include "util/TripleTableView.h"

namespace {

using ScreenText::text;

// Takes the id from the card data when there is some, else from the card itself. The sort and the
// tutorial search both go through here, so they agree on a card's id.
int cardIdOf(const Card* card)
{
    return card->getCardData() != nullptr ? card->getCardData()->getCardId() : card->getCardId();
}

}  // namespace

SellCardLayer::~SellCardLayer()
{
    // Posts are registered with this layer as the target, so they must be dropped before it is
    // gone or a later post would reach a destroyed object.
    eng::Notifications::shared().forgetAll(this);
}

bool SellCardLayer::isMarked(Card* card) const
{
    return card != nullptr && selected_->contains(card);
}

int SellCardLayer::rowType() const
{
    return SelectUnitNode::kTypePrice;
}

void SellCardLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    eng::List* offered = eng::List::create();
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    if (role != nullptr && role->getCardList() != nullptr) {
        // The unlocked cards go into a list of their own, so sorting and filtering the offer
        // leaves the player's list as it is.
        eng::List* owned = role->getCardList();
        for (std::size_t k = 0; k < owned->size(); ++k) {
            auto* card = owned->at<Card>(k);
            if (card != nullptr && !card->getIsLock()) offered->push(card);
        }
    }
    setCards(offered);
    selected_->clear();
    saleSent_ = 0;
    setTitle();
    // Nothing is marked yet, so the sell button starts disabled, by the same rule refreshTitle
    // applies later.
    if (TitleLayer* title = titleBar()) title->setSwordEnable(false);
    // The order must be settled before the rows are built from the list.
    sortData();
    buildTableView();
    setTouchEnabled(false);
    loadLayerWithAction();

    eng::Notifications& centre = eng::Notifications::shared();
    observeCommand(this, kCmdSellCard, &SellCardLayer::doCardSell);
    centre.observe(this, &SellCardLayer::chooseSellCard, guideStepName(37));
    centre.observe(this, &SellCardLayer::onClickRight, guideStepName(38));
}

void SellCardLayer::setTitle()
{
    eng::List* entries = eng::List::create();
    entries->push(eng::Text::create(text(kTextInfo188)));
    ScreenTitle::setUp(this, text(kTitleSellCard), "CardGroupLayer", "cardGroupLayer.ccbi", entries);
}

void SellCardLayer::sortData()
{
    if (eng::List* cards = getCards()) {
        // Both entries are read without a null check, which holds because null cards are kept out
        // when the list is filled. Cards given as time/id 100/5, 200/9 and 100/3 end up as 200/9,
        // 100/3, 100/5.
        cards->sort([](eng::Object* a, eng::Object* b) {
            auto* x = static_cast<Card*>(a);
            auto* y = static_cast<Card*>(b);
            if (x->getCreateTime() != y->getCreateTime()) return x->getCreateTime() > y->getCreateTime();
            return cardIdOf(x) < cardIdOf(y);
        });
    }
}

void SellCardLayer::refreshTitle()
{
    if (TitleLayer* title = titleBar()) {
        title->updateLeftInfo();
        title->setSwordEnable(selected_->size() > 0);
    }
}

void SellCardLayer::rowTouched(Card* card, SelectUnitNode* row)
{
    // Read before the list changes, so its negation below is the new state of the mark.
    const bool marked = selected_->contains(card);
    if (marked) {
        selected_->removeFirst(card);
    } else {
        selected_->push(card);
    }
    if (row->getSelected() != nullptr) row->getSelected()->setVisible(!marked);
    refreshTitle();
}

void SellCardLayer::chooseSellCard(eng::Object*)
{
    Card* target = nullptr;
    if (eng::List* cards = getCards()) {
        for (std::size_t k = 0; k < cards->size() && target == nullptr; ++k) {
            // The search ends at the first match in the list's current order, so of several copies
            // just one is marked.
            auto* card = cards->at<Card>(k);
            if (card != nullptr && cardIdOf(card) == kGuideCardId) target = card;
        }
    }
    // A card already marked is not put in the sale twice.
    if (target != nullptr && !selected_->contains(target)) {
        if (SelectUnitNode* row = rowOf(target)) {
            if (row->getSelected() != nullptr) row->getSelected()->setVisible(true);
            selected_->push(target);
        }
    }
    refreshTitle();
}

void SellCardLayer::menuDelegate(int)
{
    // Over every card, the locked ones too: selectDone drops those.
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    (void)SelectDiyLayer::openOn(role != nullptr ? role->getCardList() : nullptr, getCards(), this);
}

void SellCardLayer::selectDone()
{
    eng::List* offered = getCards();
    if (offered == nullptr) return;
    // The filter works on every card the player owns, the locked ones too.
    for (std::size_t k = offered->size(); k-- > 0;) {
        // Going from the end keeps the indexes still to be visited valid after a removal: three
        // cards are visited as 2, 1, 0, and an empty list is skipped.
        auto* card = offered->at<Card>(k);
        if (card == nullptr || card->getIsLock()) offered->removeAt(k);
    }
    buildTableView();
    if (TripleTableView* view = getTableView()) view->setViewTouchEnabled(true);
}

void SellCardLayer::onClickRight()
{
    // Passing this layer as the delegate brings the OK press to onClickAlertOK.
    if (BaseController* scene = BaseController::running()) scene->showAlertBox(kAlertInfo28, 2, this);
}

void SellCardLayer::onClickAlertOK()
{
    // The first OK finds 0, sets 1 and sends. An accepted sale leaves it at 1, so the OK of the
    // result box takes this branch.
    if (saleSent_ != 0) {
        changeLayerWithAction("CardGroupLayer", "cardGroupLayer.ccbi");
        return;
    }
    saleSent_ = 1;
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    std::string body;
    ParseUtil::writeString(body, role != nullptr ? TextValue::of(role->getPlayerId()) : std::string());
    // The count precedes the card ids and must equal the number of strings that follow.
    ParseUtil::writeShort(body, static_cast<short>(selected_->size()));
    for (std::size_t k = 0; k < selected_->size(); ++k) {
        auto* card = selected_->at<Card>(k);
        // A null entry still writes an empty string, which keeps the count true.
        ParseUtil::writeString(body, card != nullptr ? TextValue::of(card->getPlayerCardId()) : std::string());
    }
    SocketClient::shareSocketClient()->sendData(kCmdSellCard, body);
}

void SellCardLayer::doCardSell(eng::Object* answer)
{
    auto* body = dynamic_cast<eng::Text*>(answer);
    unsigned char result = 0;
    // An answer that is not text, has no readable byte or holds a value other than 1 counts as a
    // refusal.
    if (body != nullptr && ParseUtil::readByte(*body, result) && result == 1) {
        int amount = 0;
        (void)ParseUtil::readInt(*body, amount);
        if (BaseController* scene = BaseController::running()) {
            const std::string shown =
                ConfigDataModel::shareConfigDataModel()->getAlertInfo(kAlertInfo1) + std::to_string(amount);
            scene->showAlertBox(shown.c_str(), this);
        }
        // The marks name the sold cards, so they are cleared only after each card has left the
        // role.
        for (eng::Object* card : *selected_) UpgradeModel::removeFromRole(static_cast<Card*>(card));
        selected_->clear();
    } else {
        // Refused: nothing was sold, so the next confirmation must send
        // the sale again rather than leave as if it had gone through.
        saleSent_ = 0;
    }
    // Reached after either outcome. The new step is set before saveStep is called, and at other
    // steps the guide is left untouched.
    GuideModel* guide = GuideModel::sharedGuideModel();
    if (guide->getGuideTag() == kGuideStepWaiting) {
        guide->setGuideTag(kGuideStepAfterSale);
        guide->saveStep();
        guide->setIsNextLayerShowNothing(false);
    }
}

const char* SellCardLayer::textRightMenuItemLabel()
{
    rightCaption_ = text(kMenu5);
    // The pointer leads into a member, since a local string would be gone once the method returns.
    return rightCaption_.c_str();
}

const char* SellCardLayer::textLeftInfoLabel()
{
    int price = 0;
    for (std::size_t k = 0; k < selected_->size(); ++k) {
        auto* card = selected_->at<Card>(k);
        // A card without card data is counted but adds no price: marks worth 100 and 250 plus one
        // without data give 3 and 350.
        if (card != nullptr && card->getCardData() != nullptr) price += card->getCardData()->getPrice();
    }
    leftInfo_ = eng::formatString("%s%d\n%s%d", text(kLeftInfo4).c_str(), static_cast<int>(selected_->size()),
                                  text(kLeftInfo5).c_str(), price);
    return leftInfo_.c_str();
}
