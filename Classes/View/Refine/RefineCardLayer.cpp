/*
 * Lets the player fill four slots with cards, preview the rewards and spend the cards. The growth
 * model holds both the selection and the previewed rewards, and reset() redraws the screen from
 * them, so handlers change the model first and redraw afterwards. The fast pick extends the
 * selection and requests a preview, whose answer stores the rewards and triggers the redraw.
 * Refining sends the same selection, and the model is cleared only once the answer reports
 * success.
 */
#include "View/Refine/RefineCardLayer.h"

#include "View/Refine/RefineCardOrder.h"
#include "View/Refine/RefineCardSlot.h"
#include "View/Refine/RefineTexts.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/Notifications.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/Card.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/Refine/RefineRequests.h"
#include "models/Refine/RefineRewards.h"
#include "models/UpgradeModel.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "scenes/MainGameController.h"
#include "util/AnswerBody.h"
#include "util/CardOrder.h"
#include "util/CcbLoaderUtil.h"
#include "util/ParseUtil.h"
#include "util/ScreenText.h"

namespace {

using ScreenText::text;

UpgradeModel* growth()
{
    return UpgradeModel::sharedUpgradeModel();
}

std::size_t chosenCount()
{
    eng::List* chosen = growth()->getSelectList();
    return chosen != nullptr ? chosen->size() : 0;
}

}  // namespace

RefineCardLayer::~RefineCardLayer()
{
    // The observers registered in onNodeLoaded name this object; an answer arriving after its end
    // would otherwise call into freed memory.
    eng::Notifications::shared().forgetAll(this);
}

bool RefineCardLayer::offered(Card* card)
{
    // The bound is exclusive: with 2, a two-star card is refused and a three-star card passes.
    // Null is refused too, so list entries can be passed unchecked.
    return card != nullptr && CardOrder::starOf(card) > kMinStarExclusive;
}

bool RefineCardLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    // Layout names count from 1 and the arrays from 0, so _hero3 goes to _hero[2]. Names not
    // matched here are passed on to the reward slots.
    return bind("_heroAdd1", _heroAdd[0]) || bind("_heroAdd2", _heroAdd[1]) || bind("_heroAdd3", _heroAdd[2]) ||
           bind("_heroAdd4", _heroAdd[3]) || bind("_hero1", _hero[0]) || bind("_hero2", _hero[1]) ||
           bind("_hero3", _hero[2]) || bind("_hero4", _hero[3]) || rewards_.bind(bind);
}

eng::MenuSelector RefineCardLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    // The four slot buttons share one handler, so the picker is not told which slot was tapped; a
    // card's slot follows from its position in the selection.
    return eng::selectorFor(this, target, name,
                            {{"onClick1", &RefineCardLayer::onClickPick},
                             {"onClick2", &RefineCardLayer::onClickPick},
                             {"onClick3", &RefineCardLayer::onClickPick},
                             {"onClick4", &RefineCardLayer::onClickPick},
                             {"onClickFastPick", &RefineCardLayer::onClickFastPick}});
}

void RefineCardLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    ScreenTitle::setUp(this, text(RefineTexts::kCardRefineName), "RefineListLayer", "refineListLayer.ccbi");
    shown_ = eng::List::create();
    // Uses shown_ and the title bar, so it comes after both are set up. It also draws a selection
    // brought back from the picker.
    reset();
    setTouchEnabled(false);
    loadLayerWithAction();
    observeCommand(this, kCmdRefinePreview, &RefineCardLayer::doGetRewardShow);
    observeCommand(this, kCmdRefineCards, &RefineCardLayer::doGotRefine);
    eng::Notifications::shared().observe(this, &RefineCardLayer::doGotRewardList, kPostRewardList);
}

void RefineCardLayer::reset()
{
    shown_->clear();
    // shown_ takes the entries into its own list, so later changes to the model's selection appear
    // only at the next reset().
    if (eng::List* chosen = growth()->getSelectList()) shown_->append(chosen);
    if (TitleLayer* bar = ScreenTitle::bar()) bar->setSwordEnable(!shown_->empty(), true);
    // k runs from 3 down to 0. With two cards chosen, slots 3 and 2 get the add button and slots 1
    // and 0 the cards at those positions.
    for (int k = kCardSlots; k-- > 0;) {
        eng::Node* slot = _hero[static_cast<std::size_t>(k)];
        if (slot == nullptr) continue;
        if (static_cast<std::size_t>(k) < shown_->size()) {
            RefineCardSlot::showCard(slot, shown_->at<Card>(static_cast<std::size_t>(k)));
        } else {
            RefineCardSlot::showAdd(slot);
        }
    }
    eng::List* rewards = growth()->getRefineRewardList();
    if (rewards != nullptr && !rewards->empty()) {
        rewards_.fill(rewards);
    } else {
        rewards_.clear();
    }
}

void RefineCardLayer::onClickPick(eng::Object*)
{
    onClickLeft();
}

void RefineCardLayer::onClickLeft()
{
    if (getIsMoving()) return;
    changeLayerWithAction("RefineChooseCardLayer", "refineChooseCardLayer.ccbi");
}

void RefineCardLayer::onClickFastPick(eng::Object*)
{
    eng::List* chosen = growth()->getSelectList();
    if (chosen == nullptr) {
        chosen = eng::List::create();
        growth()->setSelectList(chosen);
    }
    // A card already chosen is never offered again: each id goes once.
    eng::List* candidates = eng::List::create();
    if (eng::List* all = growth()->getCardList()) {
        for (std::size_t k = 0; k < all->size(); ++k) {
            auto* card = all->at<Card>(k);
            if (offered(card) && !card->getIsLock() && !chosen->contains(card)) candidates->push(card);
        }
    }
    RefineCardOrder::refineOrder(candidates);
    // Takes from the front of the ascending order until four are chosen or the candidates run out:
    // with one card chosen and five candidates, three are added. Cards picked earlier keep their
    // places.
    for (std::size_t k = 0; chosen->size() < kCardSlots && k < candidates->size(); ++k) chosen->push(candidates->at(k));
    // The slots are not redrawn here; the added cards appear when the preview answer calls
    // reset().
    RefineRequests::sendCards(kCmdRefinePreview, chosen);
}

void RefineCardLayer::onClickRight()
{
    if (getIsMoving() || chosenCount() == 0) return;
    RefineRequests::sendCards(kCmdRefineCards, growth()->getSelectList());
}

void RefineCardLayer::doGetRewardShow(eng::Object* answer)
{
    eng::Ref<eng::Text> body = AnswerBody::copyOf(answer);
    if (body == nullptr) return;
    eng::List* rewards = eng::List::create();
    // A cut list still shows the rewards before the cut.
    (void)RefineRewards::read(*body, *rewards);
    // Stored before the redraw, because reset() reads the rewards from the model.
    growth()->setRefineRewardList(rewards);
    reset();
}

void RefineCardLayer::doGotRefine(eng::Object* answer)
{
    const std::optional<unsigned char> result = AnswerBody::resultOf(answer);
    // An unreadable result or 0 leaves the selection and the rewards as they were.
    if (!result || *result == 0) return;
    // The entries are gathered in a separate list, so the loop does not depend on what removing a
    // card does to the selection.
    eng::Ref<eng::List> spent(eng::List::create());
    if (eng::List* chosen = growth()->getSelectList()) spent->append(chosen);
    for (std::size_t k = 0; k < spent->size(); ++k) UpgradeModel::removeFromRole(spent->at<Card>(k));
    growth()->reset();
    // Set again after the model's reset, since the picker reads this type to choose its title, its
    // cards and the screen it returns to.
    growth()->setRefineType(kRefineType);
    reset();
}

void RefineCardLayer::doGotRewardList(eng::Object* rewards)
{
    auto* list = dynamic_cast<eng::List*>(rewards);
    MainGameController* main = MainGameController::sharedMainGameController();
    if (list == nullptr || main == nullptr) return;
    main->showDIYNameReward(list, eng::Text::create(text(RefineTexts::kCardRefineName)));
}

const char* RefineCardLayer::textLeftMenuItemLabel()
{
    // The returned pointer refers to the member's buffer; a local string would be gone by the time
    // the caller reads it.
    leftCaption_ = text(RefineTexts::kChooseCard);
    return leftCaption_.c_str();
}

const char* RefineCardLayer::textRightMenuItemLabel()
{
    rightCaption_ = text(RefineTexts::kRefine);
    return rightCaption_.c_str();
}
