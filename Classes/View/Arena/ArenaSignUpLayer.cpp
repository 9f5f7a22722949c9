/*
 * Runs the arena sign-up screen: it shows the team as a strip of cards, lets the player reorder or
 * replace them, and sends the sign-up or the changed team through ArenaModel. The sign-up state
 * and the stage choose the form in setupView, and teamEditable applies the same two to dragging,
 * tapping and the right button. Requests only ask; the screen changes when the matching
 * notification arrives. A touch becomes a drag once it passes the threshold, otherwise its end
 * counts as a tap.
 */
#include "View/Arena/ArenaSignUpLayer.h"

#include <algorithm>
#include <cstdlib>

#include "View/Arena/ArenaCardGroupNode.h"
#include "View/Card/CardNode.h"
#include "View/ScreenTitle.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/SpriteItem.h"
#include "models/Arena/ArenaCardGroup.h"
#include "models/ArenaModel.h"
#include "models/Card.h"
#include "models/ConfigDataModel.h"
#include "models/ModelPosts.h"
#include "models/PkModel.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "scenes/BaseController.h"
#include "util/CcbLoaderUtil.h"
#include "util/ParseUtil.h"
#include "util/ScreenText.h"

namespace {

using ScreenText::show;
using ScreenText::text;

constexpr int kFamous = 1;
constexpr int kArenaReportType = 20;
constexpr int kSaved = 1;

// Without a running BaseController the message is dropped.
void alert(const char* key)
{
    if (BaseController* scene = BaseController::running()) scene->showAlertBox(key, nullptr);
}

// A missing group, a missing list and a list without cards all count as an empty team.
bool teamEmpty()
{
    ArenaCardGroup* group = ArenaModel::sharedArenaModel()->getArenaCardGroup();
    return group == nullptr || group->getCardList() == nullptr || group->getCardList()->empty();
}

bool signedUp()
{
    return ArenaModel::sharedArenaModel()->getIsSignUp() == 1;
}

// The fraction is cut off before the comparison: a move from 100 to 89.1 counts as 10, not 10.9.
int distance(float from, float to)
{
    return std::abs(static_cast<int>(to - from));
}

/// "title_arena_signup_label_rank" with its first "<type>" and "<rank>".
std::string resultText(const std::string& type, int rank)
{
    const std::string typed = eng::text::replaceFirst(text("title_arena_signup_label_rank"), "<type>", type);
    return eng::text::replaceFirst(typed, "<rank>", std::to_string(rank));
}

/// The signed-up form: the kind with the higher value, gold on a tie.
std::string betterResult(int famous, int gold)
{
    if (famous > gold) return resultText(text("title_arena_signup_label_type_famous"), famous);
    return resultText(text("title_arena_signup_label_type_gold"), gold);
}

// `to` is the index the entry has afterwards, counted once it has been taken out: moving 0 to 2 in
// A, B, C, D gives B, C, A, D. An invalid `from` changes nothing.
void moveEntry(eng::List* list, int from, int to)
{
    if (list == nullptr || from < 0 || static_cast<std::size_t>(from) >= list->size()) return;
    // Holds the object while it is in neither place, since the list may have had the last
    // reference to it.
    eng::Ref<eng::Object> moved(list->at(static_cast<std::size_t>(from)));
    list->removeAt(static_cast<std::size_t>(from));
    list->insert(std::min(static_cast<std::size_t>(to), list->size()), moved.get());
}

}  // namespace

ArenaSignUpLayer::~ArenaSignUpLayer()
{
    // Keeps the notification centre from calling a layer that no longer exists.
    eng::Notifications::shared().forgetAll(this);
}

bool ArenaSignUpLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_cardPlaceHold", _cardPlaceHold) || bind("_hisRankLabel", _hisRankLabel) ||
           bind("_preScoreLabel", _preScoreLabel) || bind("_titleSignedLabel", _titleSignedLabel) ||
           bind("_titleUnSignLabel", _titleUnSignLabel) || bind("_leftTextLabel", _leftTextLabel) ||
           bind("_changePlayerTTF", _changePlayerTTF) || bind("_titleSignedNode", _titleSignedNode) ||
           bind("_titleUnSignNode", _titleUnSignNode) || bind("_semiFinalNode", _semiFinalNode) ||
           bind("_signUpMenuItem", _signUpMenuItem) || bind("_changePlayerMenuItem", _changePlayerMenuItem);
}

eng::MenuSelector ArenaSignUpLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(
        this, target, name,
        {{"onClickSignUp", &ArenaSignUpLayer::onClickSignUp}, {"onClickChange", &ArenaSignUpLayer::onClickChange}});
}

void ArenaSignUpLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    // Clears the drag state, so that no touch handler starts from an earlier card or index.
    moveNode_ = nullptr;
    dragging_ = false;
    sliding_ = false;
    moveIndex_ = 0;
    CcbLoaderUtil::parseText(this);
    ScreenTitle::setUp(this, text("title_arena"), "ArenaLayer", "arenaLayer.ccbi");
    strip_ = eng::LayoutReader().readAs<ArenaCardGroupNode>(ArenaCardGroupNode::kLayout);
    if (strip_ != nullptr) {
        strip_->showCardGroup(ArenaModel::sharedArenaModel()->getArenaCardGroup());
        if (_cardPlaceHold != nullptr) {
            _cardPlaceHold->add(strip_.get());
        } else {
            add(strip_.get());
        }
    } else {
        eng::log("ArenaSignUpLayer: %s could not be read; no team strip", ArenaCardGroupNode::kLayout);
    }
    setupView();
    setTouchEnabled(false);
    loadLayerWithAction();
    eng::Notifications& centre = eng::Notifications::shared();
    // These three notifications each lead to another layer, while the team change answer below
    // only raises an alert and leaves the screen open.
    centre.observe(this, &ArenaSignUpLayer::doGotCardSave, kPostArenaSignedUp);
    centre.observe(this, &ArenaSignUpLayer::doGotArenaCharts, kPostArenaCharts);
    centre.observe(this, &ArenaSignUpLayer::doGotArenaReport, kPostArenaReports);
    observeCommand(this, kCmdArenaChangeTeam, &ArenaSignUpLayer::arenaSaveUpdateResult);
}

// Chooses between three forms: signed up and waiting, signed up during the team change stage, and
// not signed up. Members the layout may lack are passed on or tested, so the choice itself never
// depends on them.
void ArenaSignUpLayer::setupView()
{
    ArenaModel* arena = ArenaModel::sharedArenaModel();
    const int stage = arena->getStage();
    const bool famous = arena->getMArenaType() == kFamous;
    if (signedUp()) {
        // In the change stage a signed-up player sees the unsigned form again, with the change
        // button in place of the sign-up button.
        const bool changing = stage == kTeamChangeStage;
        show(_titleSignedNode, !changing);
        show(_titleUnSignNode, changing);
        show(_changePlayerMenuItem, changing);
        show(_changePlayerTTF, changing);
        show(_signUpMenuItem, !changing);
        show(_leftTextLabel, !changing);
        // A signed-up player sees the better of both arena kinds with its name; the form below
        // shows only the current kind and passes an empty type, which removes the "<type>" mark.
        ScreenText::setText(_hisRankLabel, betterResult(arena->getHistoryBestFamous(), arena->getHistoryBestGold()));
        ScreenText::setText(_preScoreLabel, betterResult(arena->getPreScoreFamous(), arena->getPreScoreGold()));
    } else {
        show(_titleUnSignNode, true);
        show(_titleSignedNode, false);
        ScreenText::setText(_hisRankLabel,
                            resultText("", famous ? arena->getHistoryBestFamous() : arena->getHistoryBestGold()));
        ScreenText::setText(_preScoreLabel,
                            resultText("", famous ? arena->getPreScoreFamous() : arena->getPreScoreGold()));
        // Outside the sign-up stage the button stays visible but disabled, and the text beside it
        // changes.
        const bool open = stage == kSignUpStage;
        if (_signUpMenuItem != nullptr) _signUpMenuItem->setEnabled(open);
        ScreenText::setText(_leftTextLabel, open ? ConfigDataModel::shareConfigDataModel()->getTextCcb("ccb_label_292")
                                                 : text("text_arena_stage_9"));
    }
    const std::string title = text(famous ? "title_arena_signup_title_famous" : "title_arena_signup_title_gold");
    ScreenText::setText(_titleSignedLabel, title);
    ScreenText::setText(_titleUnSignLabel, title);
}

// The team is free until sign-up, whatever the stage, and after that only in the change stage. The
// right button's caption and action both ask this, so they cannot disagree.
bool ArenaSignUpLayer::teamEditable()
{
    return !signedUp() || ArenaModel::sharedArenaModel()->getStage() == kTeamChangeStage;
}

void ArenaSignUpLayer::onClickSignUp(eng::Object*)
{
    if (teamEmpty()) {
        alert("alert_info_81");
        return;
    }
    const bool famous = ArenaModel::sharedArenaModel()->getMArenaType() == kFamous;
    const std::string question =
        text(famous ? "title_arena_signup_btn_label_ftitle" : "title_arena_signup_btn_label_gtitle");
    // Passing this layer makes it the box's listener: OK leads through onClickAlertOK to
    // processSave, and cancelling only writes a log line.
    if (BaseController* scene = BaseController::running()) scene->showAlertBox(question.c_str(), 2, this);
}

void ArenaSignUpLayer::onClickAlertOK()
{
    processSave();
}

void ArenaSignUpLayer::onClickAlertCancel()
{
    eng::log("ArenaSignUpLayer: sign-up cancelled");
}

const char* ArenaSignUpLayer::textAlertLeftMenuItemLabel()
{
    // The text is kept in a member because the caller gets a bare pointer into it; a local string
    // would be gone on return. The pointer holds until the next call replaces the text.
    okCaption_ = text("title_arena_signup_btn_label_ok");
    return okCaption_.c_str();
}

const char* ArenaSignUpLayer::textAlertRightMenuItemLabel()
{
    cancelCaption_ = text("title_arena_signup_btn_label_cancel");
    return cancelCaption_.c_str();
}

void ArenaSignUpLayer::processSave()
{
    // Checked again because the player's answer comes later than the check in onClickSignUp.
    if (teamEmpty()) {
        alert("alert_info_81");
        return;
    }
    ArenaModel::sharedArenaModel()->arenaSignUp();
}

void ArenaSignUpLayer::onClickChange(eng::Object*)
{
    // Only starts the update; arenaSaveUpdateResult tells the player how it went.
    ArenaModel::sharedArenaModel()->doArenaChangeUpdate();
}

void ArenaSignUpLayer::arenaSaveUpdateResult(eng::Object* body)
{
    auto* answer = dynamic_cast<eng::Text*>(body);
    // Starts as 0, which differs from kSaved, so an answer that is not a text ends in the refusal
    // message.
    unsigned char result = 0;
    if (answer == nullptr || !ParseUtil::readByte(*answer, result)) {
        eng::log("ArenaSignUpLayer: the team change answer has no result; taken as refused");
    }
    alert(result == kSaved ? "alert_info_140" : "alert_info_141");
}

void ArenaSignUpLayer::doGotCardSave(eng::Object*)
{
    changeLayerWithAction("ArenaLayer", "arenaLayer.ccbi");
}

void ArenaSignUpLayer::doGotArenaCharts(eng::Object*)
{
    changeLayerWithAction("ArenaChartsLayer", "arenaChartsLayer.ccbi");
}

void ArenaSignUpLayer::doGotArenaReport(eng::Object*)
{
    // The type is set before the layer changes, so that it is in the model when the report screen
    // opens.
    PkModel::sharedPkModel()->setReportType(kArenaReportType);
    changeLayerWithAction("PvpReportLayer", "pvpReportLayer.ccbi");
}

const char* ArenaSignUpLayer::textLeftMenuItemLabel()
{
    const int stage = ArenaModel::sharedArenaModel()->getStage();
    // Before sign-up the charts are offered at any stage; afterwards only in exactly the two named
    // stages. Otherwise there is no caption, and null is returned.
    if (signedUp() && stage != kFirstChartsStage && stage != kLastChartsStage) return nullptr;
    leftCaption_ = text("title_arena_charts");
    return leftCaption_.c_str();
}

const char* ArenaSignUpLayer::textRightMenuItemLabel()
{
    rightCaption_ = text(teamEditable() ? "title_arena_deploy_cards" : "title_arena_report");
    return rightCaption_.c_str();
}

void ArenaSignUpLayer::onClickLeft()
{
    // Ignores taps while the layer is moving, so that a second request or layer change does not
    // start during the first.
    if (getIsMoving()) return;
    ArenaModel::sharedArenaModel()->arenaChartsView();
}

void ArenaSignUpLayer::onClickRight()
{
    if (getIsMoving()) return;
    if (!teamEditable()) {
        PkModel::sharedPkModel()->reportList(kArenaReportType);
        return;
    }
    ArenaCardGroup* group = ArenaModel::sharedArenaModel()->getArenaCardGroup();
    // Clears what chooseCard may have left in the group: this way in edits the whole team, with no
    // card picked for replacement.
    group->setIsReplace(0);
    group->setReplaceCard(nullptr);
    group->setChooseCard(nullptr);
    changeLayerWithAction("ArenaCardConfigLayer", "arenaCardConfigLayer.ccbi");
}

// Opens the card screen for one slot. The group carries the choice across, so it must be complete
// before the layer changes.
void ArenaSignUpLayer::chooseCard(CardNode* widget)
{
    ArenaCardGroup* group = ArenaModel::sharedArenaModel()->getArenaCardGroup();
    group->setIsReplace(1);
    Card* card = widget != nullptr ? widget->getCard() : nullptr;
    group->setReplaceCard(card);
    group->setChooseCard(card);
    if (widget != nullptr) {
        group->setReplaceIndex(widget->getTableIndex());
    } else {
        eng::List* cards = group->getCardList();
        // A null widget stands for an empty slot, and the new card goes behind the last one: with
        // three cards at 0 to 2 the index is 3.
        group->setReplaceIndex(cards != nullptr ? static_cast<int>(cards->size()) : 0);
    }
    changeLayerWithAction("ArenaCardConfigLayer", "arenaCardConfigLayer.ccbi");
}

void ArenaSignUpLayer::ccTouchesBegan(const eng::TouchSet& touches)
{
    if (touches.empty()) return;
    touchStart_ = touches.front()->location();
    dragging_ = false;
    moveNode_ = nullptr;
    if (strip_ == nullptr) return;
    // The strip's chooseCard has two forms: a point gives a slot number, or -1 for none, and a
    // slot number gives its card widget.
    const int slot = strip_->chooseCard(touchStart_);
    // An empty slot has no widget, so moveNode_ stays null and moving the finger there never
    // starts a drag.
    if (CardNode* widget = strip_->chooseCard(slot)) {
        moveNode_ = widget;
        moveIndex_ = slot;
    }
}

void ArenaSignUpLayer::ccTouchesMoved(const eng::TouchSet& touches)
{
    if (touches.empty() || moveNode_ == nullptr || !teamEditable()) return;
    const eng::Point at = touches.front()->location();
    if (!dragging_) {
        // Both axes must stay within the threshold for the touch to remain a tap. Once dragging
        // has begun this is no longer tested, so moving back does not turn it into one.
        if (distance(touchStart_.x, at.x) <= kDragThreshold && distance(touchStart_.y, at.y) <= kDragThreshold) return;
        startDrag(at);
    }
    dragTo(at);
}

void ArenaSignUpLayer::startDrag(eng::Point touch)
{
    dragging_ = true;
    moveNode_->setZOrder(kDraggedZ);
    moveStart_ = moveNode_->position();
    // Measures the drag from here instead of from the first contact; otherwise the card would jump
    // by the threshold distance on its first step.
    touchStart_ = touch;
    moveNode_->run(eng::ScaleTo::create(kScaleSeconds, kDragScale));
}

void ArenaSignUpLayer::dragTo(eng::Point touch)
{
    // A card that started at (60, 40) with the touch at (70, 50) stands at (75, 40) when the
    // finger reaches (85, 50).
    moveNode_->setPosition(moveStart_ + (touch - touchStart_));
    int slot = strip_->chooseCard(touch);
    if (slot == -1 || slot == moveIndex_) return;
    eng::List* widgets = strip_->getCardNodeList();
    // Past the last card there is no card to trade places with: the card
    // goes last, never into an empty slot.
    const int last = static_cast<int>(widgets->size()) - 1;
    if (slot > last) slot = last;
    if (slot == moveIndex_ || slot < 0) return;
    // The model's cards and the strip's widgets are moved alike, so that index k means the same
    // card in both; the model thus has the new order before the finger is lifted.
    moveEntry(ArenaModel::sharedArenaModel()->getArenaCardGroup()->getCardList(), moveIndex_, slot);
    moveEntry(widgets, moveIndex_, slot);
    // chooseCard passes the table index on as the replace index, so it has to follow the new
    // order.
    for (std::size_t k = 0; k < widgets->size(); ++k) widgets->at<CardNode>(k)->setTableIndex(static_cast<int>(k));
    // The next step of the same drag moves the card from its new place.
    moveIndex_ = slot;
    // While a slide is running only the order changes; endDrag calls moveAction in any case, which
    // brings every card to its final place.
    if (!sliding_) moveAction();
}

void ArenaSignUpLayer::moveAction()
{
    if (strip_ == nullptr) return;
    eng::List* widgets = strip_->getCardNodeList();
    // The slides may outlast the screen, so the callback holds it weakly and does nothing once it
    // is gone.
    eng::WeakRef<ArenaSignUpLayer> self(this);
    for (std::size_t k = 0; k < widgets->size(); ++k) {
        auto* widget = widgets->at<CardNode>(k);
        if (widget == nullptr) continue;
        const bool dragged = widget == moveNode_.get();
        // During the drag this card follows the finger; after the drop dragging_ is false, and it
        // slides to its slot with the others.
        if (dragged && dragging_) continue;
        // The dropped card keeps its running scale-back.
        if (!dragged) widget->stopActions();
        sliding_ = true;
        widget->run(eng::Sequence::create({eng::MoveTo::create(kSlideSeconds, strip_->getTablePos(static_cast<int>(k))),
                                           eng::CallFunc::create([self] {
                                               if (ArenaSignUpLayer* screen = self.get()) screen->sliding_ = false;
                                           })}));
    }
}

void ArenaSignUpLayer::endDrag()
{
    // Has to be cleared before moveAction, which would otherwise leave the dropped card where the
    // finger let go.
    dragging_ = false;
    moveAction();
    moveNode_->run(eng::ScaleTo::create(kScaleSeconds, 1.0f));
    moveNode_->setZOrder(kCardZ);
    // Released last, because moveAction and the two lines above still need it.
    moveNode_ = nullptr;
}

void ArenaSignUpLayer::ccTouchesEnded(const eng::TouchSet& touches)
{
    // Tested first, so that a drop never opens the card screen as a tap would, and a drag is
    // finished even if the set of touches is empty.
    if (dragging_) {
        endDrag();
        return;
    }
    moveNode_ = nullptr;
    if (touches.empty() || strip_ == nullptr || !teamEditable()) return;
    const int slot = strip_->chooseCard(touches.front()->location());
    // The slot under the finger at the end counts, not the one first touched. An empty slot passes
    // null on, which adds a card instead of replacing one.
    if (slot != -1) chooseCard(strip_->chooseCard(slot));
}
