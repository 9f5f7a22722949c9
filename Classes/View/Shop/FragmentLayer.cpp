/*
 * Lists fragments from the shop model and exchanges them for a hero. A row touch remembers the
 * fragment and opens an alert; OK sends the remembered fragment's id, and the answer lowers the
 * counts in the model before the reward card is shown. The remembered fragment links these three
 * steps, since neither the alert's callback nor the answer names it. Observers are set up when the
 * layout has loaded and dropped in the destructor.
 */
#include "View/Shop/FragmentLayer.h"

#include <algorithm>

#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/Shop/ShopNode.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/TableCell.h"
#include "models/ConfigDataModel.h"
#include "models/Fragment.h"
#include "models/FriendModel.h"
#include "models/ModelPosts.h"
#include "models/ShopModel.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/MainGameController.h"
#include "util/AnswerBody.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {
constexpr int kTwoButtons = 2;

ShopModel* shop()
{
    return ShopModel::sharedShopModel();
}

// Chooses both the count to compare or lower (getCnt5 or getCnt4) and the wording of the alert, so
// offer and exchange agree on the generic kind.
bool takesFiveStarGeneric(const Fragment& fragment)
{
    return fragment.getT_Id() == FragmentLayer::kFiveStarGeneric;
}

/// The generic fragments the role holds of the kind `fragment` takes.
int genericHeld(const Fragment& fragment)
{
    return takesFiveStarGeneric(fragment) ? shop()->getCnt5() : shop()->getCnt4();
}

// Replaces the first occurrence of the mark only; a text that names a mark twice keeps the second.
std::string withNumber(std::string text, const char* mark, int number)
{
    return eng::text::replaceFirst(std::move(text), mark, std::to_string(number));
}
}  // namespace

FragmentLayer::~FragmentLayer()
{
    // The observers were registered with this object, so they must go before it does, or a later
    // post would reach a destroyed screen.
    eng::Notifications::shared().forgetAll(this);
    ScreenList::release(table_);
}

void FragmentLayer::setCurFragment(Fragment* fragment)
{
    curFragment_ = fragment;
}

bool FragmentLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_cnt4Label", _cnt4Label) || bind("_cnt5Label", _cnt5Label);
}

void FragmentLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    // Copied into the screen because the title bar is set up from it and doTitleReturn later needs
    // to know whether the mark in the friend model is this screen's to clear.
    backToAllRewards_ = FriendModel::sharedFriendModel()->getIsFromAllRewardList();
    ScreenTitle::setUp(nullptr, ScreenText::text(kTitleFragment), backToAllRewards_ ? "AllRewardLayer" : "ShopLayer",
                       backToAllRewards_ ? "allRewardLayer.ccbi" : "shopLayer.ccbi");
    setCurFragment(nullptr);
    table_ = ScreenList::addTo(this, this, this, kHeightLess);
    ScreenText::setText(_cnt4Label, std::to_string(shop()->getCnt4()));
    ScreenText::setText(_cnt5Label, std::to_string(shop()->getCnt5()));
    loadLayerWithAction();
    observeCommand(this, kCmdFragmentExchange, &FragmentLayer::doGotFragment);
    eng::Notifications::shared().observe(this, &FragmentLayer::doTitleReturn, kPostTitleReturn);
}

void FragmentLayer::doTitleReturn(eng::Object*)
{
    // A screen opened from the shop leaves the mark alone.
    if (backToAllRewards_) FriendModel::sharedFriendModel()->setIsFromAllRewardList(false);
}

int FragmentLayer::numberOfCellsInTableView(eng::TableView*)
{
    return static_cast<int>(shop()->getFragmentList()->size());
}

eng::Size FragmentLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* FragmentLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "shopNode.ccbi");
    // The row view is looked up by tag and cast, so a cell without a row of this type is returned
    // as it is.
    if (auto* row = dynamic_cast<ShopNode*>(cell->childByTag(ScreenList::kRowTag)))
        row->initWithFragment(shop()->getFragmentList()->at<Fragment>(static_cast<std::size_t>(idx)));
    return cell;
}

void FragmentLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    // Ignored while sliding, so that no alert opens from a screen on its way in or out.
    if (getIsMoving() || cell == nullptr) return;
    Fragment* fragment = shop()->getFragmentList()->at<Fragment>(static_cast<std::size_t>(cell->index()));
    MainGameController* main = MainGameController::sharedMainGameController();
    if (fragment == nullptr || main == nullptr) return;
    // Set before either alert, as onClickAlertOK has no other way to know the row. It is set for a
    // fragment that falls short too, but that alert gets no delegate and so cannot send.
    setCurFragment(fragment);
    const int generic = genericHeld(*fragment);
    const std::string name = TextValue::of(fragment->getName());
    const bool fiveStar = takesFiveStarGeneric(*fragment);
    // Both kinds must suffice, and an exact match is enough: with needs of 30 and 10, holding 30
    // and 10 gets the offer, while 30 and 9 gets the text of what is missing.
    if (fragment->getCnt() >= fragment->getNeedCnt1() && generic >= fragment->getT_NeedCnt2()) {
        std::string offer = ScreenText::text(fiveStar ? kAlertInfo92 : kAlertInfo91);
        offer = withNumber(std::move(offer), "<cnt1>", fragment->getNeedCnt1());
        offer = withNumber(std::move(offer), "<cnt2>", fragment->getT_NeedCnt2());
        offer = eng::text::replaceFirst(std::move(offer), "<name>", name);
        // The order of the two name marks does not matter: "<name>" is not found inside "<name2>",
        // because the closing bracket differs.
        offer = eng::text::replaceFirst(std::move(offer), "<name2>", name);
        main->showAlertBox(offer.c_str(), kTwoButtons, this);
        return;
    }
    std::string missing = ScreenText::text(fiveStar ? kAlertInfo94 : kAlertInfo93);
    // A kind that is already sufficient shows 0: needing 30 and holding 35 would otherwise read as
    // -5 missing.
    missing = withNumber(std::move(missing), "<cnt1>", std::max(fragment->getNeedCnt1() - fragment->getCnt(), 0));
    missing = withNumber(std::move(missing), "<cnt2>", std::max(fragment->getT_NeedCnt2() - generic, 0));
    missing = eng::text::replaceFirst(std::move(missing), "<name>", name);
    main->showAlertBox(missing.c_str(), nullptr);
}

void FragmentLayer::onClickAlertOK()
{
    // Nothing has been touched since the layout loaded, so there is no fragment to name in the
    // request.
    if (curFragment_ == nullptr) return;
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeString(body, TextValue::of(curFragment_->getRoleCardSplitId()));
    SocketClient::shareSocketClient()->sendData(kCmdFragmentExchange, body);
}

void FragmentLayer::doGotFragment(eng::Object* answer)
{
    eng::Ref<eng::Text> body = AnswerBody::copyOf(answer);
    unsigned char done = 0;
    if (body == nullptr || !ParseUtil::readByte(*body, done)) {
        eng::log("FragmentLayer: an exchange answer without its result; nothing changes");
        return;
    }
    // A refusal leaves the model as it was. Without a remembered fragment there is no telling what
    // was spent, so the answer is dropped.
    if (done == 0 || curFragment_ == nullptr) return;
    eng::List* list = shop()->getFragmentList();
    int spent = 0;
    // The list may no longer hold the remembered fragment. Then spent stays 0 and the generic
    // count is written back unchanged.
    if (list->contains(curFragment_.get())) {
        spent = curFragment_->getT_NeedCnt2();
        // With a need of 30, holding 35 leaves 5, while holding exactly 30 removes the entry so
        // that no row with a count of 0 remains. The fragment outlives its removal because
        // curFragment_ holds a reference, which the lines below rely on.
        if (curFragment_->getCnt() > curFragment_->getNeedCnt1()) {
            curFragment_->setCnt(curFragment_->getCnt() - curFragment_->getNeedCnt1());
        } else {
            (void)list->removeFirst(curFragment_.get());
        }
    }
    if (takesFiveStarGeneric(*curFragment_)) {
        shop()->setCnt5(shop()->getCnt5() - spent);
    } else {
        shop()->setCnt4(shop()->getCnt4() - spent);
    }
    int cardId = 0;
    // Read after the counts are lowered, so a body that ends here still leaves them correct.
    if (!ParseUtil::readInt(*body, cardId)) {
        // The server has made the exchange; only the hero to show is missing.
        eng::log("FragmentLayer: the exchange answer ends before the hero's card id; no reward card");
        return;
    }
    shop()->setRewardCardDataId(cardId);
    // Marks the card as coming from fragments. It overwrites the shop item id in the model, so it
    // has to be set before the reward card screen opens.
    shop()->setShopItemSeqId(kCardSourceMarker);
    if (MainGameController* main = MainGameController::sharedMainGameController()) main->showRewardCard();
}
