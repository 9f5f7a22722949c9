/*
 * Runs the team screen around a CardGroupNode board. onNodeLoaded fills the board from the role's
 * current group and registers for posts; after that a touch ends as either a tap or a drag. A tap
 * puts the slot's card and the group's list into the shared CardGroupModel and changes to the
 * editor screen, while a drag reorders that model's list and the board's faces in step and then
 * asks for a save. The board adds up its totals while drawing, so refreshTotals has to follow
 * showCardGroup. openingGroupId_ lets onExit tell whether another group was chosen.
 */
#include "View/CardGroup/CardGroupLayer.h"

#include <cstdlib>

#include "View/Card/CardNode.h"
#include "View/CardGroup/CardGroupNode.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Map.h"
#include "engine/core/Notifications.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/SpriteItem.h"
#include "models/Card.h"
#include "models/CardGroup.h"
#include "models/CardGroupModel.h"
#include "models/ConfigDataModel.h"
#include "models/DeputyModel.h"
#include "models/GuideModel.h"
#include "models/LevelExpData.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "util/GameConstants.h"

namespace {

constexpr const char* kLitTab = "biaoqianliang.png";
constexpr const char* kDarkTab = "biaoqianan.png";
constexpr eng::Rgb kLitTabText{0, 0, 0};
constexpr eng::Rgb kDarkTabText{255, 240, 199};
constexpr int kFaceZ = 2;

int cardsInGroup(const Player* role)
{
    // The role must not be null here; chooseSlot checks it first. A level without a table row
    // gives 0, which makes chooseSlot refuse any slot.
    LevelExpData* row = ConfigDataModel::shareConfigDataModel()->getLevelExpData(role->getLevel());
    return row != nullptr ? row->getCardInGroup() : 0;
}

int groupTabs(const Player* role)
{
    // Unlike cardsInGroup, this accepts a null role and answers 0, so a screen without a role has
    // its tabs disabled.
    LevelExpData* row =
        role != nullptr ? ConfigDataModel::shareConfigDataModel()->getLevelExpData(role->getLevel()) : nullptr;
    return row != nullptr ? row->getCardGroupCnt() : 0;
}

Player* theRole()
{
    return MainGameModel::sharedMainGameModel()->getPlayer();
}

void alert(const char* key)
{
    if (BaseController* scene = BaseController::running()) scene->showAlertBox(key, nullptr);
}

int distance(float from, float to)
{
    // The cast drops the fraction before the comparison with kDragThreshold: a move of 6.9 points
    // counts as 6 and is still a tap, 7.0 counts as 7 and starts a drag.
    return std::abs(static_cast<int>(to - from));
}

}  // namespace

CardGroupLayer::~CardGroupLayer()
{
    // onNodeLoaded registers its observers under this pointer, so they must go with the layer or a
    // later post would call a destroyed object.
    eng::Notifications::shared().forgetAll(this);
}

bool CardGroupLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    if (bind("_cardPlaceholder", _cardPlaceholder) || bind("_playerHpLabel", _playerHpLabel) ||
        bind("_cardHpLabel", _cardHpLabel) || bind("_cardAttackLabel", _cardAttackLabel) ||
        bind("_menuTTFHolder", _menuTTFHolder)) {
        return true;
    }
    // Tab members are numbered from 0 in the layout, so k = 2 binds "_cardGroupTabItem2" and
    // "_cardGroupTabLabel2".
    for (int k = 0; k < kTabCount; ++k) {
        const std::string item = "_cardGroupTabItem" + std::to_string(k);
        const std::string label = "_cardGroupTabLabel" + std::to_string(k);
        if (bind(item.c_str(), _cardGroupTabItem[k]) || bind(label.c_str(), _cardGroupTabLabel[k])) return true;
    }
    return false;
}

eng::MenuSelector CardGroupLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(
        this, target, name,
        {{"onClickGroupTab", &CardGroupLayer::onClickGroupTab}, {"showDeputyView", &CardGroupLayer::showDeputyView}});
}

void CardGroupLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    SlideInLayer::onNodeLoaded(node, loader);
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    // The title's own top button leads to the sale.
    if (TitleLayer* bar = ScreenTitle::bar()) {
        bar->setTitleInfo(eng::Text::create(config->getText("title_card_group")),
                          eng::Text::create(config->getText("button_sell")), nullptr);
        bar->setButton("SellCardLayer", "sellCardLayer.ccbi");
        bar->setBackMenu("HomeLayer", "homeLayer.ccbi");
        bar->setSwordMenuDelegate(this);
        bar->updateSwordMenu();
    }
    // The gesture state starts clean: index -1 and a null moveNode_ mean that no face is held.
    dragging_ = false;
    animating_ = false;
    dragIndex_ = -1;
    moveNode_ = nullptr;
    Player* role = theRole();
    CardGroup* current = role != nullptr ? role->getCardGroup() : nullptr;
    // Kept for onExit, which compares the role's group id with it. The model receives the same id
    // because showDeputyView takes the group to ask about from there.
    openingGroupId_ = current != nullptr ? current->getCardGroupId() : 0;
    if (current != nullptr) CardGroupModel::sharedCardGroupModel()->setCurCardGroupId(openingGroupId_);
    board_ = eng::LayoutReader().readAs<CardGroupNode>(kBoardLayout);
    if (board_ != nullptr) {
        // This also computes the totals that refreshTotals reads further down, so the board is
        // filled first.
        board_->showCardGroup(current);
        if (_cardPlaceholder != nullptr) {
            _cardPlaceholder->add(board_.get());
        } else {
            add(board_.get());
        }
    } else {
        eng::log("CardGroupLayer: %s could not be read; no slot board", kBoardLayout);
    }
    highlightCardGroupTab(openingGroupId_);
    refreshTotals();
    const int tabs = groupTabs(role);
    // The tabs past the role's count are switched off: with 3 groups allowed, indices 3 and 4 are
    // disabled and their labels hidden. A count of 5 or more leaves the loop without a pass.
    for (int k = tabs; k < kTabCount; ++k) {
        if (_cardGroupTabItem[k] != nullptr) _cardGroupTabItem[k]->setEnabled(false);
        if (_cardGroupTabLabel[k] != nullptr) _cardGroupTabLabel[k]->setVisible(false);
    }
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &CardGroupLayer::showDeputyLayer, kPostCardGroupDeputy);
    // Both answers to a save redraw from the role's group, so a refused order disappears from the
    // board and an accepted one is drawn from the role's data.
    centre.observe(this, &CardGroupLayer::redrawBoard, kPostCardGroupSaved);
    centre.observe(this, &CardGroupLayer::redrawBoard, kPostCardGroupRefused);
    centre.observe(this, &CardGroupLayer::chooseCard1st, guideStepName(10));
    centre.observe(this, &CardGroupLayer::chooseCard2nd, guideStepName(33));
    centre.observe(this, &CardGroupLayer::chooseCard3rd, guideStepName(34));
    centre.observe(this, &CardGroupLayer::chooseCard4th, guideStepName(41));
    centre.observe(this, &CardGroupLayer::changeLayerToSell, guideStepName(36));
    centre.observe(this, &CardGroupLayer::onClickLeft, guideStepName(21));
}

void CardGroupLayer::chooseCard1st(eng::Object*)
{
    chooseSlot(0);
}

void CardGroupLayer::chooseCard2nd(eng::Object*)
{
    chooseSlot(1);
}

void CardGroupLayer::chooseCard3rd(eng::Object*)
{
    chooseSlot(2);
}

void CardGroupLayer::chooseCard4th(eng::Object*)
{
    chooseSlot(3);
}

void CardGroupLayer::chooseSlot(int slot)
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    // The board already answers -1 for locked slots, but the tutorial handlers pass fixed numbers,
    // so the limit is tested here as well. With 5 cards allowed, slots 0 to 4 pass and slot 5
    // returns.
    if (role == nullptr || slot < 0 || slot >= cardsInGroup(role)) return;
    CardGroup* group = role->getCardGroup();
    eng::List* cards = group != nullptr ? group->getCardList() : nullptr;
    Card* card = cards != nullptr ? cards->at<Card>(static_cast<std::size_t>(slot)) : nullptr;
    CardGroupModel* editor = CardGroupModel::sharedCardGroupModel();
    // The shared model carries the choice to the editor screen, so it is filled completely before
    // the layer changes. For a group of 3 cards, a tap on empty slot 4 gives a null card and
    // replace index 3, while a tap on filled slot 1 gives index 1.
    editor->setIsReplace(true);
    editor->setReplaceCard(card);
    editor->setChooseCard(card);
    // An empty slot takes the new card at the end of the group.
    editor->setReplaceIndex(card != nullptr ? slot : static_cast<int>(cards != nullptr ? cards->size() : 0));
    editor->setCurGroupCardList(cards != nullptr ? cards->snapshot() : eng::List::create());
    changeLayerWithAction("CardGroupConfigLayer", "cardGroupConfigLayer.ccbi");
}

const char* CardGroupLayer::textLeftMenuItemLabel()
{
    // The text is stored in a member because the caller gets a bare pointer. That pointer holds
    // until the next call of this method or the end of the layer.
    leftCaption_ = ConfigDataModel::shareConfigDataModel()->getText("menu_3");
    return leftCaption_.c_str();
}

const char* CardGroupLayer::textRightMenuItemLabel()
{
    rightCaption_ = ConfigDataModel::shareConfigDataModel()->getText("menu_4");
    return rightCaption_.c_str();
}

void CardGroupLayer::onClickRight(eng::Object*)
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    CardGroup* group = role != nullptr ? role->getCardGroup() : nullptr;
    eng::List* cards = group != nullptr ? group->getCardList() : nullptr;
    CardGroupModel* editor = CardGroupModel::sharedCardGroupModel();
    // The model is shared, so the replace mode, index and cards that an earlier chooseSlot left in
    // it are reset before the editor opens. A role without a group hands over an empty list
    // instead of null.
    editor->setIsReplace(false);
    editor->setReplaceIndex(0);
    editor->setReplaceCard(nullptr);
    editor->setChooseCard(nullptr);
    editor->setCurGroupCardList(cards != nullptr ? cards->snapshot() : eng::List::create());
    changeLayerWithAction("CardGroupConfigLayer", "cardGroupConfigLayer.ccbi");
}

void CardGroupLayer::changeLayerToSell(eng::Object*)
{
    changeLayerWithAction("SellCardLayer", "sellCardLayer.ccbi");
}

void CardGroupLayer::onClickLeft(eng::Object*)
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    MainGameController* main = MainGameController::sharedMainGameController();
    // Level 104 still gets the alert and 105 goes through. A non-zero getSuperIOGuild() skips the
    // level test altogether.
    if (GuideModel::sharedGuideModel()->getSuperIOGuild() == 0 && role != nullptr &&
        role->getMaxLevelId() <= kUpgradeLockedTo) {
        if (main != nullptr) {
            main->showAlertBox(ConfigDataModel::shareConfigDataModel()->getText(kHomeBtnInfo3).c_str(), nullptr);
        }
        return;
    }
    MainGameModel::sharedMainGameModel()->setIsFromHome(false);
    if (main != nullptr) main->changeLayerToUpgrade();
}

void CardGroupLayer::highlightCardGroupTab(int id)
{
    const int tabs = groupTabs(theRole());
    for (int k = 0; k < kTabCount && k < tabs; ++k) {
        // Group ids start at 1 and tab indices at 0, so id 3 lights index 2. Id 0, used when the
        // role has no current group, lights none.
        const bool lit = k + 1 == id;
        if (_cardGroupTabItem[k] != nullptr) {
            if (eng::Frame* frame = eng::SpriteFrames::shared().find(lit ? kLitTab : kDarkTab)) {
                _cardGroupTabItem[k]->setNormalFrame(frame);
            }
        }
        if (_cardGroupTabLabel[k] != nullptr) _cardGroupTabLabel[k]->setColor(lit ? kLitTabText : kDarkTabText);
    }
}

void CardGroupLayer::refreshTotals()
{
    Player* role = theRole();
    if (board_ != nullptr) {
        if (_cardHpLabel != nullptr) _cardHpLabel->setText(std::to_string(board_->getTotalHp()));
        if (_cardAttackLabel != nullptr) _cardAttackLabel->setText(std::to_string(board_->getTotalAttack()));
    }
    if (_playerHpLabel != nullptr && role != nullptr) _playerHpLabel->setText(std::to_string(role->getHp()));
}

void CardGroupLayer::redrawBoard(eng::Object*)
{
    Player* role = theRole();
    if (board_ == nullptr || role == nullptr) return;
    board_->showCardGroup(role->getCardGroup());
    refreshTotals();
}

void CardGroupLayer::onClickGroupTab(eng::Object* sender)
{
    auto* item = dynamic_cast<eng::Node*>(sender);
    if (item == nullptr) return;
    const int id = item->tag();
    highlightCardGroupTab(id);
    Player* role = theRole();
    CardGroup* group =
        role != nullptr && role->getCardGroupDict() != nullptr ? role->getCardGroupDict()->get<CardGroup>(id) : nullptr;
    // The role's id, the role's group and the model's id change together; onExit, redrawBoard and
    // showDeputyView each read a different one of them.
    if (group != nullptr) {
        role->setCurCardGroupId(id);
        role->setCardGroup(group);
        if (board_ != nullptr) board_->showCardGroup(group);
        CardGroupModel::sharedCardGroupModel()->setCurCardGroupId(id);
    }
    refreshTotals();
}

void CardGroupLayer::onExit()
{
    SlideInLayer::onExit();
    Player* role = theRole();
    // Nothing is sent when the role is back on the group the screen opened with, however many tabs
    // were pressed in between.
    if (role == nullptr || role->getPlayerId() == nullptr || role->getCurCardGroupId() == openingGroupId_) return;
    CardGroup* current = role->getCardGroup();
    if (current != nullptr && current->getCardList() != nullptr && !current->getCardList()->empty()) {
        CardGroupModel::requestCurrentGroup(current->getCardGroupId());
        // The reported group becomes the new reference, so a second onExit without another change
        // sends nothing. Opening with group 1 and leaving on a filled group 3 reports 3 once.
        openingGroupId_ = current->getCardGroupId();
        return;
    }
    // An empty group cannot be current: the one the screen opened with is again.
    CardGroup* opening =
        role->getCardGroupDict() != nullptr ? role->getCardGroupDict()->get<CardGroup>(openingGroupId_) : nullptr;
    role->setCurCardGroupId(openingGroupId_);
    role->setCardGroup(opening);
}

void CardGroupLayer::showDeputyView(eng::Object*)
{
    // This only asks. The popup is opened by showDeputyLayer when kPostCardGroupDeputy comes in.
    DeputyModel::sharedDeputyModel()->requestDeputyCardGroup(
        CardGroupModel::sharedCardGroupModel()->getCurCardGroupId());
}

void CardGroupLayer::showDeputyLayer(eng::Object*)
{
    eng::List* fetters = DeputyModel::sharedDeputyModel()->getCardGroupFettersList();
    if (fetters != nullptr && !fetters->empty()) {
        if (BaseController* scene = BaseController::running()) scene->showCardGroupFetters();
        return;
    }
    alert("deputy_alert_4");
}

void CardGroupLayer::ccTouchesBegan(const eng::TouchSet& touches)
{
    if (touches.empty()) return;
    touchStart_ = touches.front()->location();
    // Each new touch drops what the last one held before the early returns below, so a press
    // outside the usable slots cannot move an old face.
    dragging_ = false;
    moveNode_ = nullptr;
    dragIndex_ = -1;
    if (board_ == nullptr) return;
    const int slot = board_->chooseCard(touchStart_);
    if (slot == -1) return;
    // An empty usable slot has no face to drag, so moveNode_ stays null; ccTouchesEnded looks the
    // slot up again and can still treat the touch as a tap.
    if (CardNode* face = board_->chooseCard(slot)) {
        moveNode_ = face;
        dragIndex_ = slot;
    }
}

void CardGroupLayer::ccTouchesMoved(const eng::TouchSet& touches)
{
    if (touches.empty() || moveNode_ == nullptr) return;
    const eng::Point at = touches.front()->location();
    if (!dragging_) {
        // Passing the threshold on one axis is enough. Once dragging_ is set the test is skipped,
        // so moving back near the start does not turn the drag into a tap.
        if (distance(touchStart_.x, at.x) <= kDragThreshold && distance(touchStart_.y, at.y) <= kDragThreshold) return;
        startDrag(at);
    }
    dragTo(at);
}

void CardGroupLayer::startDrag(eng::Point touch)
{
    dragging_ = true;
    moveNode_->setZOrder(kDraggedZ);
    moveStart_ = moveNode_->position();
    // The offset counts from the point where the drag begins, not from the press, so the face does
    // not jump by the threshold. Pressed at x 100 and started at 107, it has moved 3 points when
    // the finger reaches 110.
    dragTouch_ = touch;
    moveNode_->run(eng::ScaleTo::create(kScaleSeconds, kDragScale));
    // The drag reorders a copy of the board's order (which an earlier drag
    // still waiting for its answer may have changed); the role's group
    // changes only when the server takes the new order.
    eng::List* copy = eng::List::create();
    for (eng::Object* entry : *board_->getCardNodeList()) {
        if (Card* card = static_cast<CardNode*>(entry)->getCard()) copy->push(card);
    }
    CardGroupModel::sharedCardGroupModel()->setCurGroupCardList(copy);
}

void CardGroupLayer::dragTo(eng::Point touch)
{
    moveNode_->setPosition(moveStart_ + (touch - dragTouch_));
    int target = board_->chooseCard(touch);
    if (target == -1 || target == dragIndex_) return;
    eng::List* faces = board_->getCardNodeList();
    const int last = static_cast<int>(faces->size()) - 1;
    // Usable slots can lie beyond the last card. With 4 faces, slot 5 becomes target 3; if the
    // dragged face is already at 3, or no face is left to aim at, the next test returns.
    if (target > last) target = last;
    if (target == dragIndex_ || target < 0) return;
    eng::List* copy = CardGroupModel::sharedCardGroupModel()->getCurGroupCardList();
    // The model's list and the faces get the same move so that their orders stay equal. Moving
    // index 0 to 2 turns A B C D into B C A D: A is taken out first, then inserted at 2.
    for (eng::List* list : {copy, faces}) {
        if (list == nullptr || dragIndex_ >= static_cast<int>(list->size())) continue;
        // The reference keeps the entry alive between removal and insertion, when the list no
        // longer holds it.
        eng::Ref<eng::Object> moved(list->at(static_cast<std::size_t>(dragIndex_)));
        list->removeAt(static_cast<std::size_t>(dragIndex_));
        list->insert(static_cast<std::size_t>(target), moved.get());
    }
    // Every face is renumbered, since a move shifts those between the old and the new place too.
    for (std::size_t k = 0; k < faces->size(); ++k) faces->at<CardNode>(k)->setTableIndex(static_cast<int>(k));
    dragIndex_ = target;
    // During a running slide only the lists change. The faces catch up at the next reorder after
    // it, or in endDrag, which calls moveAction without this test.
    if (!animating_) moveAction();
}

void CardGroupLayer::moveAction()
{
    if (board_ == nullptr) return;
    eng::List* faces = board_->getCardNodeList();
    // The callback can fire after the screen is gone, so it holds a weak reference and does
    // nothing once that is empty.
    eng::WeakRef<CardGroupLayer> self(this);
    for (std::size_t k = 0; k < faces->size(); ++k) {
        auto* face = faces->at<CardNode>(k);
        // The held face follows the finger and is left out. The others go to the slot matching
        // their place in the list, so the list must be reordered before this call.
        if (face == nullptr || face == moveNode_.get()) continue;
        animating_ = true;
        face->run(eng::Sequence::create(
            {eng::MoveTo::create(kMoveSeconds, board_->getTablePos(static_cast<int>(k))), eng::CallFunc::create([self] {
                 // Each sliding face carries this callback, and the first to finish clears the
                 // flag for them all.
                 if (CardGroupLayer* screen = self.get()) screen->animating_ = false;
             })}));
    }
}

void CardGroupLayer::endDrag()
{
    dragging_ = false;
    // The local reference keeps the face reachable for the scaling and z order below after
    // moveNode_ is cleared.
    eng::Ref<CardNode> face = moveNode_;
    // The dragged face slides into its slot with the others.
    moveNode_ = nullptr;
    moveAction();
    face->run(eng::ScaleTo::create(kScaleSeconds, 1.0f));
    face->setZOrder(kFaceZ);
    // A false result means the request was not made, and the player is told at once. Otherwise the
    // board keeps the dragged order until a saved or refused post redraws it.
    if (!CardGroupModel::sharedCardGroupModel()->requestSaveGroup()) alert("alert_info_81");
}

void CardGroupLayer::ccTouchesEnded(const eng::TouchSet& touches)
{
    if (dragging_) {
        endDrag();
        return;
    }
    // Without a drag this is a tap, and the slot under the lifted finger counts, not the one first
    // pressed.
    moveNode_ = nullptr;
    if (touches.empty() || board_ == nullptr) return;
    const int slot = board_->chooseCard(touches.front()->location());
    if (slot != -1) chooseSlot(slot);
}
