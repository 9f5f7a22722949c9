/*
 * Runs the chat window from layout load to removal. Loading builds the world channel's list and
 * leaves the window busy; `loadAction` then plays the opening over a flat picture, and `loadDone`
 * brings the live controls in and starts the one-second timer. Lines come from FriendModel newest
 * first, and are stacked upwards from y 0 with the newest at the bottom, while `nodelist_` keeps
 * them oldest first. `isBusy_` covers both animations: pushed lines and close requests are dropped
 * while it is set. The cool-down is kept in FriendModel as the server time of the last accepted
 * line, so it outlives the window.
 */
#include "View/Home/TalkLayer.h"

#include "View/Home/TalkInfoLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/PercentTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"
#include "engine/draw/NineSlice.h"
#include "engine/draw/ProgressBar.h"
#include "engine/draw/RenderTarget.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Touch.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/Menu.h"
#include "engine/ui/SpriteItem.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/TalkInfo.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"

namespace {

constexpr eng::Rgb kChosenCaption{119, 82, 49};
constexpr eng::Rgb kOtherCaption{255, 240, 199};
constexpr eng::Rgb kFieldColor{0, 0, 0};
constexpr float kFullPercent = 100;

// A missing frame is logged and leaves the tab as it was, so a tab never goes blank; a tab absent
// from the layout is skipped.
void showTabFrame(eng::SpriteItem* tab, const char* frameName)
{
    if (tab == nullptr) return;
    eng::Frame* frame = eng::SpriteFrames::shared().find(frameName);
    if (frame == nullptr) {
        eng::log("TalkLayer: tab frame %s is missing; the tab keeps its picture", frameName);
        return;
    }
    tab->setNormalFrame(frame);
}

void setCaptionColor(eng::TextLabel* label, eng::Rgb color)
{
    if (label != nullptr) label->setColor(color);
}

}  // namespace

// The observers and the timer are registered with the raw `this`, so both must go before the
// object does, or a later post or tick would call into freed memory.
TalkLayer::~TalkLayer()
{
    eng::Notifications::shared().forgetAll(this);
    eng::Scheduler::shared().removeAllFor(this);
}

bool TalkLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    // The chain stops at the first name that matches; an unknown name falls through them all and
    // gives false.
    return bind("_mainLayer", _mainLayer) || bind("_posNode", _posNode) || bind("_scrollViewNode", _scrollViewNode) ||
           bind("_mainMenu", _mainMenu) || bind("_sendMenu", _sendMenu) || bind("_worldLabel", _worldLabel) ||
           bind("_guildLabel", _guildLabel) || bind("_sendLabel", _sendLabel) || bind("_worldBtn", _worldBtn) ||
           bind("_guildBtn", _guildBtn) || bind("_sendBtn", _sendBtn) || bind("_bar", _bar);
}

eng::MenuSelector TalkLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name,
                            {{"onClickAll", &TalkLayer::onClickAll},
                             {"onClickWorld", &TalkLayer::onClickWorld},
                             {"onClickGuild", &TalkLayer::onClickGuild},
                             {"onClickClose", &TalkLayer::onClickClose},
                             {"onClickSend", &TalkLayer::onClickSend}});
}

// Needs the layout's members bound already. The list and the scroll view must exist before
// `resetTalk`, which fills both, and `loadAction` relies on the scroll view made here.
void TalkLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    // The layer swallows what it claims, so the menus, the scroll view and the text field take
    // −143, one step ahead of the layer's −142; at an equal or later priority they could lose
    // their touches to it.
    setSwallowsTouches(true);
    setTouchEnabled(true);
    if (_mainMenu != nullptr) _mainMenu->setPriority(kInnerTouchPriority);
    if (_sendMenu != nullptr) _sendMenu->setPriority(kInnerTouchPriority);

    channel_ = kWorldChannel;
    // Stays set until `loadDone`, so a line pushed during the opening is not appended and a close
    // is ignored.
    isBusy_ = true;
    nodelist_ = eng::List::create();
    FriendModel::sharedFriendModel()->sethasNewTalk(false);

    scrollView_ = eng::ScrollView::create(eng::Size(kViewWidth, kViewHeight));
    scrollView_->setContainerSize(eng::Size(kViewWidth, kViewHeight));
    scrollView_->setPosition(eng::Point(0, 0));
    scrollView_->setDirection(eng::ScrollDirection::Vertical);
    scrollView_->setTouchEnabled(true);
    scrollView_->setPriority(kInnerTouchPriority);
    scrollView_->setDelegate(this);
    (_scrollViewNode != nullptr ? _scrollViewNode : static_cast<eng::Node*>(this))->add(scrollView_);

    resetTalk();
    eng::Notifications::shared().observe(this, &TalkLayer::doAddNewTalk, kPostNewTalk);
    observeCommand(this, kCmdTalkSent, &TalkLayer::doSendDone);
}

float TalkLayer::windowHeight() const
{
    return eng::SceneRunner::shared().windowSize().height;
}

// Finds the picture by tag instead of keeping a pointer. Before `loadAction`, or when no picture
// could be made, this is null and the callers take their path without one.
eng::ProgressBar* TalkLayer::picture() const
{
    return dynamic_cast<eng::ProgressBar*>(childByTag(kPictureTag));
}

// Call once the layout is loaded. Both branches end in `loadDone` after the same 0.25 s; without
// that call the window would stay busy and could not be closed.
void TalkLayer::loadAction()
{
    const float height = windowHeight();
    // The window is uncovered as one flat picture of it, drawn once,
    // rather than by animating the live tree.
    const eng::Size size = contentSize();
    pictureTarget_ = eng::RenderTarget::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (pictureTarget_ != nullptr && _mainLayer != nullptr) {
        // The list is left out of the picture; `loadDone` shows it again, whether or not a picture
        // was drawn.
        scrollView_->setVisible(false);
        pictureTarget_->begin();
        _mainLayer->visit();
        pictureTarget_->end();
    }
    // Must follow the drawing above, so that the texts are still in the picture when they are
    // switched off in the live tree.
    ScreenText::show(_mainLayer, false);
    eng::ProgressBar* bar = pictureTarget_ != nullptr ? eng::ProgressBar::create(pictureTarget_->sprite()) : nullptr;
    if (bar != nullptr) {
        // The render target's sprite is already mirrored, as off-screen
        // pictures come upside down.
        bar->setKind(eng::ProgressKind::Bar);
        // Midpoint y 1 with a change rate of (0, 1) makes the bar grow along its height only, from
        // one end, at full width.
        bar->setMidpoint(eng::Point(0.5f, 1));
        bar->setBarChangeRate(eng::Point(0, 1));
        bar->setPercent(0);
        bar->setAnchorPoint(eng::Point(0, 0));
        bar->setPosition(eng::Point(0, 0));
        add(bar, -1, kPictureTag);
        // The picture is as high as the layer, but only its top 280 points are to be uncovered, so
        // the target is a share of the window height: at 480 points, 280 × 100 / 480 is about 58.3
        // percent.
        bar->run(eng::Sequence::create({eng::PercentTo::create(kMoveSeconds, kShownHeight * kFullPercent / height),
                                        eng::CallFunc::create(this, &TalkLayer::loadDone)}));
    } else {
        run(eng::Sequence::create(
            {eng::Wait::create(kMoveSeconds), eng::CallFunc::create(this, &TalkLayer::loadDone)}));
    }
    if (_bar != nullptr) _bar->run(eng::MoveTo::create(kMoveSeconds, eng::Point(kBarX, height - kBarDrop)));
}

// Ends the opening: the flat picture gives way to the live list and texts. The picture is only
// hidden, since `relaseAction` runs it backwards for the closing.
void TalkLayer::loadDone()
{
    if (eng::ProgressBar* shown = picture()) shown->setVisible(false);
    scrollView_->setVisible(true);
    ScreenText::show(_mainLayer, true);
    isBusy_ = false;
    // The field is made here and not at load, so it does not show during the opening; the handlers
    // that use it check for null for that reason. The test keeps a second call from adding another
    // field.
    if (textField_ == nullptr) {
        textField_ =
            eng::EditBox::create(eng::Size(kFieldWidth, kFieldHeight), eng::NineSlice::fromFrameName("shuzikuang.png"));
        textField_->setPosition(eng::Point(0, 0));
        textField_->setFontName(kFontName);
        textField_->setFontSize(kFieldFontSize);
        textField_->setFontColor(kFieldColor);
        textField_->setHintColor(kFieldColor);
        textField_->setHint(ScreenText::text(kTalkInfo6));
        textField_->setReturnKey(eng::EditReturnKey::Done);
        textField_->setDelegate(this);
        textField_->setMaxLength(kMaxTextLength);
        textField_->setPriority(kInnerTouchPriority);
        (_posNode != nullptr ? _posNode : static_cast<eng::Node*>(this))->add(textField_);
    }
    // The timer's first tick comes a second later, so the caption and the button state are set
    // once by hand.
    updateTalkTime();
    addTimer(&TalkLayer::updateTalkTime, kTimerSeconds);
}

void TalkLayer::relaseAction()
{
    // A second close while one runs would remove the window twice.
    if (isBusy_) return;
    // Never cleared again on this path: the window is on its way out, and pushed lines are ignored
    // from here on.
    isBusy_ = true;
    ScreenText::show(_mainLayer, false);
    const float height = windowHeight();
    if (eng::ProgressBar* shown = picture()) {
        shown->setVisible(true);
        shown->run(eng::Sequence::create(
            {eng::PercentTo::create(kMoveSeconds, 0), eng::CallFunc::create(this, &TalkLayer::relaseDone)}));
    } else {
        run(eng::Sequence::create(
            {eng::Wait::create(kMoveSeconds), eng::CallFunc::create(this, &TalkLayer::relaseDone)}));
    }
    if (_bar != nullptr) _bar->run(eng::MoveTo::create(kMoveSeconds, eng::Point(kBarX, height)));
}

// Lines that arrived while the window was open count as seen, so the flag is cleared again here as
// it was at load. Detaching comes last because it may release the final reference to this object.
void TalkLayer::relaseDone()
{
    FriendModel::sharedFriendModel()->sethasNewTalk(false);
    detach(true);
}

// A line's place is its label's y inside the content, not the node's own position. With offset 0,
// a label at y 200 is above the 195-point view and hidden; scrolled to offset −50 it sits at 150
// and shows. A line that is partly inside stays visible.
void TalkLayer::applyVisibility(TalkInfoLayer& node) const
{
    eng::TextLabel* label = node.label();
    if (label == nullptr) return;
    const int y = static_cast<int>(label->positionY());
    const int offsetY = static_cast<int>(scrollView_->offset().y);
    const bool above = y + offsetY > kViewHeight;
    const bool below = y + offsetY + node.labelHeight() < 0;
    node.setVisible(!above && !below);
}

// Rebuilds from nothing, so it also serves a change of channel. The offset goes back to 0 before
// the loop because `applyVisibility` reads it for each new line.
void TalkLayer::resetTalk()
{
    FriendModel* model = FriendModel::sharedFriendModel();
    eng::List* lines = channel_ == kGuildChannel ? model->getTalkListGuild() : model->getTalkListAll();
    eng::Node* content = scrollView_->container();
    content->removeAll(true);
    nodelist_->clear();
    scrollView_->setOffset(eng::Point(0, 0));
    int y = 0;
    for (eng::Object* o : lines->items()) {
        auto* talk = dynamic_cast<TalkInfo*>(o);
        if (talk == nullptr) continue;
        TalkInfoLayer* node = TalkInfoLayer::createWithTalk(*talk, static_cast<float>(y));
        content->add(node);
        nodelist_->push(node);
        applyVisibility(*node);
        // The next older line starts where this one ends: heights of 15 and 30 put the first three
        // lines at 0, 15 and 45. Entries that are not a TalkInfo take no space.
        y += node->labelHeight();
    }
    // The model's order is newest first; `doAddNewTalk` pushes at the end and drops index 0, so
    // the list has to run oldest first.
    nodelist_->reverse();
    // How far the list can scroll beyond the view: 300 points of text in a 195-point view give
    // 105, and a list shorter than the view gives 0.
    const float lowerLimit = y >= kViewHeight ? y - kViewHeight : 0;
    scrollView_->setMinOffsetExtra(eng::Point(0, lowerLimit));
    scrollView_->setOffset(eng::Point(0, 0));
}

// Adds one line without a rebuild. A line for the other channel is skipped here; it appears when
// `resetTalk` reads that channel's list from the model.
void TalkLayer::doAddNewTalk(eng::Object*)
{
    if (isBusy_) return;
    FriendModel* model = FriendModel::sharedFriendModel();
    const int newType = model->getNewTalkType();
    eng::List* lines = nullptr;
    if (channel_ == kGuildChannel && newType == kGuildChannel) lines = model->getTalkListGuild();
    if (channel_ == kWorldChannel && newType == kWorldChannel) lines = model->getTalkListAll();
    // The newest line is at index 0 of the model's list; the empty test has to come before that
    // access.
    auto* talk = lines != nullptr && !lines->empty() ? dynamic_cast<TalkInfo*>(lines->at(0)) : nullptr;
    if (talk == nullptr) return;

    eng::Node* content = scrollView_->container();
    TalkInfoLayer* added = TalkInfoLayer::createWithTalk(*talk, 0);
    content->add(added);
    nodelist_->push(added);
    if (nodelist_->size() > kMaxLines) {
        // The node is taken from the content while index 0 still names it; after `removeAt` the
        // same index would be the next line.
        content->remove(static_cast<eng::Node*>(nodelist_->at(0)), true);
        nodelist_->removeAt(0);
    }
    const int height = added->labelHeight();
    for (eng::Object* o : nodelist_->items()) {
        auto* node = static_cast<TalkInfoLayer*>(o);
        if (node == added) continue;
        // The new line takes y 0, so each older label moves up by its height; the new one is
        // passed over because it is already in place.
        if (eng::TextLabel* label = node->label()) label->setPositionY(label->positionY() + height);
        applyVisibility(*node);
    }
    applyVisibility(*added);

    eng::TextLabel* top = static_cast<TalkInfoLayer*>(nodelist_->at(0))->label();
    const float topY = top != nullptr ? top->positionY() : 0;
    const float lowerLimit = topY >= kViewHeight ? topY + height - kViewHeight : 0;
    scrollView_->setMinOffsetExtra(eng::Point(0, lowerLimit));
    // A reader scrolled up keeps the same lines in view.
    const eng::Point offset = scrollView_->offset();
    if (offset.y != 0 && -offset.y < lowerLimit) scrollView_->setOffset(eng::Point(offset.x, offset.y - height));
}

void TalkLayer::onClickAll(eng::Object*) {}

void TalkLayer::onClickWorld(eng::Object*)
{
    switchChannel(kWorldChannel);
}

void TalkLayer::onClickGuild(eng::Object*)
{
    switchChannel(kGuildChannel);
}

// `channel_` is set first because `resetTalk` and `updateTalkTime` both read it. Refreshing the
// time at once gives the send button the new channel's cool-down without waiting for the next
// tick.
void TalkLayer::switchChannel(int channel)
{
    if (TalkInfoLayer::openCardDetail() != nullptr) return;
    channel_ = channel;
    const bool world = channel == kWorldChannel;
    setCaptionColor(_worldLabel, world ? kChosenCaption : kOtherCaption);
    setCaptionColor(_guildLabel, world ? kOtherCaption : kChosenCaption);
    showTabFrame(_worldBtn, world ? kLitTabFrame : kDarkTabFrame);
    showTabFrame(_guildBtn, world ? kDarkTabFrame : kLitTabFrame);
    resetTalk();
    updateTalkTime();
    scrollView_->setOffset(eng::Point(0, 0));
}

void TalkLayer::onClickClose(eng::Object*)
{
    if (TalkInfoLayer::openCardDetail() != nullptr) return;
    relaseAction();
}

// Sends the text but leaves it in the field; `doSendDone` clears it once the server accepts. The
// cool-down is not tested here, as `updateTalkTime` enforces it by disabling the button.
void TalkLayer::onClickSend(eng::Object*)
{
    if (TalkInfoLayer::openCardDetail() != nullptr) return;
    if (textField_ == nullptr || textField_->text().empty()) {
        if (auto* scene = dynamic_cast<BaseController*>(eng::SceneRunner::shared().runningScene())) {
            scene->showAlertBox(ScreenText::text(kTalkInfo7).c_str(), nullptr);
        }
        return;
    }
    // The order of the fields is part of the message: the player id, then the text, then one byte
    // for the channel.
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeString(body, textField_->text());
    ParseUtil::writeByte(body, channel_);
    SocketClient::shareSocketClient()->sendData(kCmdTalkInfo, body);
}

void TalkLayer::doSendDone(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    unsigned char result = 0;
    if (body == nullptr || !ParseUtil::readByte(*body, result)) {
        eng::log("TalkLayer: the answer to a sent line ends before its result; the line stays");
        return;
    }
    // Zero means refused: the text stays for another try and no cool-down starts.
    if (result == 0) return;
    if (textField_ != nullptr) {
        textField_->setText(std::string());
        textField_->setHint(ScreenText::text(kTalkInfo6));
    }
    FriendModel* model = FriendModel::sharedFriendModel();
    const long now = MainGameModel::sharedMainGameModel()->getServerTime();
    if (channel_ == kGuildChannel) {
        model->setTalkCoolDownTimeGuild(now);
    } else {
        model->setTalkCoolDownTimeAll(now);
    }
    updateTalkTime();
}

// Runs each second and after each change that affects the cool-down. World example: accepted at
// 100, server time 103 shows "7s" with the button off; at 110 the elapsed 10 is no longer below
// the limit, so the normal caption returns and the button works.
void TalkLayer::updateTalkTime(float)
{
    FriendModel* model = FriendModel::sharedFriendModel();
    const bool guild = channel_ == kGuildChannel;
    const long last = guild ? model->getTalkCoolDownTimeGuild() : model->getTalkCoolDownTimeAll();
    const long elapsed = MainGameModel::sharedMainGameModel()->getServerTime() - last;
    const long coolDown = guild ? kGuildCoolDown : kWorldCoolDown;
    const bool cooling = elapsed <= coolDown - 1;
    ScreenText::setText(_sendLabel,
                        cooling ? eng::formatString("%lds", coolDown - elapsed) : ScreenText::text(kTextInfo77));
    if (_sendBtn != nullptr) _sendBtn->setEnabled(!cooling);
}

void TalkLayer::scrollViewDidScroll(eng::ScrollView*)
{
    if (nodelist_ == nullptr) return;
    for (eng::Object* o : nodelist_->items()) applyVisibility(*static_cast<TalkInfoLayer*>(o));
}

// Claiming each touch, together with swallowing, keeps the scene below from reacting, and it is
// what brings the matching `ccTouchEnded` here.
bool TalkLayer::ccTouchBegan(eng::Touch*)
{
    return true;
}

void TalkLayer::ccTouchEnded(eng::Touch* touch)
{
    if (TalkInfoLayer::openCardDetail() != nullptr) return;
    // Screen y grows upwards, so "below the window" is a smaller y: at a height of 480 the limit
    // is 190, the same height at which the bar comes to rest.
    if (touch->location().y < windowHeight() - kBarDrop) relaseAction();
}
