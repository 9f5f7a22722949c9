/*
 * Shows the battle grid and the group grid, and settles whether the group must be saved before the
 * player moves on. The defence and props buttons record their destination and start the save
 * check, which either goes on at once or asks through an alert. OK posts the group and the saved
 * notice resumes the trip; Cancel resumes it directly. The next screen opens only when the answer
 * to the request for its data is posted, except for the card chooser, which opens straight away.
 */
#include "View/Nanban/NanbanConfigLayer.h"

#include <algorithm>

#include "View/Nanban/NanbanAlternativeGroupNode.h"
#include "View/Nanban/NanbanCardGroupNode.h"
#include "View/ScreenTitle.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "models/ConfigDataModel.h"
#include "models/ModelPosts.h"
#include "models/Nanban/NanbanCardGroup.h"
#include "models/NanbanModel.h"
#include "scenes/BaseController.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"

namespace {

NanbanCardGroup* group()
{
    return NanbanModel::sharedNanbanModel()->getNanbanCardGroup();
}

/// Reads `layout` as a T into `holder` (the screen itself without one).
template <class T>
T* readInto(eng::Node* holder, eng::Node* screen, const char* layout)
{
    auto* grid = eng::LayoutReader().readAs<T>(layout);
    // A failed read is only logged, so the screen still loads with whatever else could be read.
    if (grid == nullptr) {
        eng::log("NanbanConfigLayer: %s could not be read; the grid is missing", layout);
        return nullptr;
    }
    (holder != nullptr ? holder : screen)->add(grid);
    return grid;
}

}  // namespace

NanbanConfigLayer::~NanbanConfigLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

bool NanbanConfigLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_cardPlacesHolder", _cardPlacesHolder) || bind("_allCardPlacesHolder", _allCardPlacesHolder);
}

eng::MenuSelector NanbanConfigLayer::onResolveCCBCCMenuItemSelector(eng::Object*, const std::string&)
{
    return nullptr;
}

void NanbanConfigLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    eng::List* entries = eng::List::create();
    entries->push(eng::Text::create(ScreenText::text(kNanbanUseProps)));
    ScreenTitle::setUp(this, ScreenText::text(kTitleNanban), "NanbanLayer", "nanbanLayer.ccbi", entries);
    // The chooser may have dropped battle cards from the group; the grids
    // must not show or count a card that is no longer in it.
    removeNotExistCard();
    cardGroupNode_ = readInto<NanbanCardGroupNode>(_cardPlacesHolder, this, "nanbanCardGroupNode.ccbi");
    alternativeGroupNode_ =
        readInto<NanbanAlternativeGroupNode>(_allCardPlacesHolder, this, "nanbanAlternativeGroupNode.ccbi");
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &NanbanConfigLayer::doGotProps, kPostNanbanProps);
    centre.observe(this, &NanbanConfigLayer::doGotDefense, kPostNanbanDefense);
    centre.observe(this, &NanbanConfigLayer::doGotSaved, kPostNanbanGroupSaved);
    // With this value doGotNanbanSaveCardsView requests nothing, so a saved notice moves the
    // screen only after a button has set a destination.
    markPostType_ = kStay;
    setTouchEnabled(false);
    loadLayerWithAction();
}

void NanbanConfigLayer::saveCardData()
{
    NanbanModel* model = NanbanModel::sharedNanbanModel();
    NanbanCardGroup* cards = group();
    auto* scene = BaseController::running();
    if (model->getIfHaveSaveCards() != 0) {
        // Must precede isChanged, so that the comparison is made on the group as it would be
        // saved.
        removeNotExistCard();
        if (!cards->isChanged()) {
            doGotNanbanSaveCardsView();
            return;
        }
        if (scene != nullptr) scene->showAlertBox(kAlertNanban14, 2, this);
        return;
    }
    // Before a first save, an empty group has nothing to store, so the trip goes on without a
    // question.
    if (cards->getTotalCount() < 1) {
        doGotNanbanSaveCardsView();
        return;
    }
    removeNotExistCard();
    if (scene != nullptr) scene->showAlertBox(kAlertNanban15, 2, this);
}

void NanbanConfigLayer::removeNotExistCard()
{
    NanbanCardGroup* cards = group();
    if (cards->getTotalCount() <= 0) return;
    // The loop walks the group's own battle list while removals go to these copies; removing from
    // the list being walked would upset the iteration.
    eng::List* battle = cards->getCardBattleList()->snapshot();
    eng::List* rest = cards->getCardList()->snapshot();
    // Starts from the stored count, which may differ from the list size. With count 5 and three
    // battle cards, one of them dropped, it falls to 4, and the minimum with the two left gives 2.
    int battleCount = cards->getBattleCount();
    for (eng::Object* card : *cards->getCardBattleList()) {
        // The removal is also the membership test, and it leaves `rest` with just the cards that
        // do not fight. Group A B C D with battle list C X: C leaves `rest`, X is not found and
        // leaves `battle`, and the stored order becomes C A B D. A card listed twice for battle is
        // found once, so one entry stays.
        if (!rest->removeFirst(card)) {
            battle->removeFirst(card);
            --battleCount;
        }
    }
    // A record whose battle ids the role does not own announces more battle
    // cards than it holds; the count saved must be the cards that fight.
    cards->setBattleCount(std::min(battleCount, static_cast<int>(battle->size())));
    cards->setCardBattleList(battle);
    eng::List* stored = battle->snapshot();
    for (eng::Object* card : *rest) stored->push(card);
    cards->setCardList(stored);
    // Skipped once a saved group exists, because saveCardData then depends on isChanged to tell
    // whether anything differs.
    if (NanbanModel::sharedNanbanModel()->getIfHaveSaveCards() == 0) cards->initOriginalCard();
}

void NanbanConfigLayer::doGotNanbanSaveCardsView()
{
    NanbanModel* model = NanbanModel::sharedNanbanModel();
    if (markPostType_ == kToDefense) {
        model->requestNanbanDefense();
    } else if (markPostType_ == kToProps) {
        model->requestNanbanProps();
    }
}

void NanbanConfigLayer::menuDelegate(int)
{
    if (getIsMoving()) return;
    markPostType_ = kToProps;
    saveCardData();
}

const char* NanbanConfigLayer::textLeftMenuItemLabel()
{
    // A null caption goes with the same test in onClickLeft: after the first save the chooser is
    // neither offered nor opened.
    if (NanbanModel::sharedNanbanModel()->getIfHaveSaveCards() != 0) return nullptr;
    leftCaption_ = ScreenText::text(kNanbanChooseCard);
    return leftCaption_.c_str();
}

const char* NanbanConfigLayer::textRightMenuItemLabel()
{
    rightCaption_ = ScreenText::text(kNanbanGoDefense);
    return rightCaption_.c_str();
}

void NanbanConfigLayer::onClickLeft()
{
    if (getIsMoving() || NanbanModel::sharedNanbanModel()->getIfHaveSaveCards() != 0) return;
    markPostType_ = kToChooser;
    // Leaves without saveCardData, so no save question comes up on the way to the chooser.
    changeLayerWithAction("NanbanCardChooseLayer", "nanbanCardChooseLayer.ccbi");
}

void NanbanConfigLayer::onClickRight()
{
    if (getIsMoving()) return;
    markPostType_ = kToDefense;
    saveCardData();
}

void NanbanConfigLayer::onClickAlertOK()
{
    NanbanModel* model = NanbanModel::sharedNanbanModel();
    // A refused automatic save may have left its target behind; this save's
    // answer belongs to this screen ("got_nanban_10").
    model->setPostCardGroupType(0);
    // Does not change the screen itself; the trip resumes in doGotSaved once the answer is posted.
    model->postConfigCardGroup();
}

void NanbanConfigLayer::onClickAlertCancel()
{
    // Declines the save alone: the request for the destination still goes out, and the group in
    // the model stays as edited.
    doGotNanbanSaveCardsView();
}

void NanbanConfigLayer::doGotProps(eng::Object*)
{
    changeLayerWithAction("NanbanPropsLayer", "nanbanPropsLayer.ccbi");
}

void NanbanConfigLayer::doGotDefense(eng::Object*)
{
    changeLayerWithAction("NanbanGotoDefenseLayer", "nanbanGotoDefenseLayer.ccbi");
}

void NanbanConfigLayer::doGotSaved(eng::Object*)
{
    // markPostType_ still holds the destination set before the alert, so the right request follows
    // the save.
    doGotNanbanSaveCardsView();
}
