/*
 * Draws one week of the sign-in cycle on seven day nodes and sends the sign-in request, either
 * from the button or from a touch that reaches the layer while today is unsigned. FriendModel
 * holds the state, and updateInfo redraws from it at load and after a granted answer. That answer
 * has one more byte than SigninLayer reads, stored as the get-again flag that drawDay uses for
 * today's mark. Marking the day and closing go through SigninLayer's static helpers, so both
 * boards treat the shared state alike.
 */
#include "View/OtherSystems/SigninQXLayer.h"

#include "View/OtherSystems/SigninLayer.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/Menu.h"
#include "models/ConfigDataModel.h"
#include "models/FriendModel.h"
#include "models/LoginRewardData.h"
#include "models/ModelPosts.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/MainGameController.h"
#include "util/CcbLoaderUtil.h"
#include "util/ParseUtil.h"
#include "util/PictureUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"
#include "util/StrokeUtil.h"
#include "util/TextValue.h"

namespace {

// Added to the day number during the first cycle: day 3 reads row 1003 then, and row 3 later.
constexpr int kFirstCycleRows = 1000;
constexpr float kOutline = 1;
constexpr eng::Rgb kBlack{0, 0, 0};

FriendModel* friends()
{
    return FriendModel::sharedFriendModel();
}

// Fills the label with this tag and outlines it. The stroke comes after the text so that it fits
// the new wording, and a child that is absent or not a label is skipped.
void caption(eng::Node* node, int tag, eng::Text* text)
{
    auto* label = dynamic_cast<eng::TextLabel*>(node->childByTag(tag));
    if (label == nullptr) return;
    label->setText(TextValue::of(text));
    (void)StrokeUtil::createStroke(label, kOutline, kBlack);
}

void picture(eng::Node* node, int tag, int icon)
{
    // The cast also covers a missing child, so a node without this picture is left alone.
    if (auto* sprite = dynamic_cast<eng::Sprite*>(node->childByTag(tag))) {
        (void)PictureUtil::showFrame(sprite, eng::formatString("sign_r%d.png", icon));
    }
}

void show(eng::Node* node, int tag, bool shown)
{
    ScreenText::show(node->childByTag(tag), shown);
}

}  // namespace

SigninQXLayer::~SigninQXLayer()
{
    // Ends the observing begun in onNodeLoaded before the layer goes away.
    eng::Notifications::shared().forgetAll(this);
}

bool SigninQXLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    if (bind("_menu1", _menu1) || bind("_menu2", _menu2) || bind("_bgSprite", _bgSprite) ||
        bind("_rewardNode", _rewardNode) || bind("_infoLabel", _infoLabel)) {
        return true;
    }
    for (int day = 1; day <= kWeekDays; ++day) {
        // The names run from "_day1Node" to "_day7Node" and fill indexes 0 to 6.
        if (bind(("_day" + std::to_string(day) + "Node").c_str(), _dayNode[static_cast<std::size_t>(day - 1)])) {
            return true;
        }
    }
    return false;
}

eng::MenuSelector SigninQXLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(
        this, target, name,
        {{"onClickClose", &SigninQXLayer::onClickClose}, {"onClickSign", &SigninQXLayer::onClickSign}});
}

void SigninQXLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // The menus need their own priority to be asked before the layer, which swallows what it gets.
    if (_menu1 != nullptr) _menu1->setPriority(kMenuPriority);
    if (_menu2 != nullptr) _menu2->setPriority(kMenuPriority);
    updateInfo();
    eng::Notifications::shared().observe(this, &SigninQXLayer::onClickClose, kPostCloseSignin);
    eng::Notifications::shared().observe(this, &SigninQXLayer::doGotReward, kPostRewardList);
    observeCommand(this, kCmdSignIn, &SigninQXLayer::doSign);
}

int SigninQXLayer::dayOf(int signDays)
{
    const int day = signDays % kCycleDays;
    // An exact multiple of the cycle length means its last day, so the result starts at 1 and not
    // at 0.
    return day == 0 ? kCycleDays : day;
}

void SigninQXLayer::updateInfo()
{
    const int signDays = friends()->getsignDays();
    const bool isSigned = friends()->getIsSigned();
    const int today = dayOf(signDays);
    const bool firstCycle = signDays <= kCycleDays;
    // Only the first week of the first cycle gets this title background; otherwise the picture
    // from the layout stays.
    if (firstCycle && today <= kWeekDays && _bgSprite != nullptr) {
        (void)PictureUtil::showFrame(_bgSprite, "sign_bg_title.png");
    }
    // Day d and day d + 7 share the node of day d.
    const int firstDay = today <= kWeekDays ? 1 : kWeekDays + 1;
    for (int i = 0; i < kWeekDays; ++i) {
        eng::Node* node = _dayNode[static_cast<std::size_t>(i)];
        if (node != nullptr) drawDay(node, signDays, firstDay + i, today, isSigned);
    }
}

void SigninQXLayer::drawDay(eng::Node* node, int signDays, int day, int today, bool isSigned)
{
    const int rowId = signDays <= kCycleDays ? kFirstCycleRows + day : day;
    // Without a row the pictures and captions stay as they are, but the marks below are still
    // updated.
    if (LoginRewardData* row = ConfigDataModel::shareConfigDataModel()->getLoginRewardData(rowId)) {
        picture(node, kIconTag, row->getIcon());
        caption(node, kIconCaptionTag, row->getValue());
        if (row->getIcon1() != 0) {
            picture(node, kIcon1Tag, row->getIcon1());
            caption(node, kIcon1CaptionTag, row->getValue1());
        } else {
            // A day with a single reward shows just its picture, moved to the middle, with the
            // captions and the second picture hidden.
            if (eng::Node* icon = node->childByTag(kIconTag)) icon->setPosition(0, -5);
            show(node, kIconCaptionTag, false);
            show(node, kIcon1Tag, false);
            show(node, kIcon1CaptionTag, false);
        }
    }
    // Hidden first, so the early return for a day that is not done leaves no such mark behind.
    show(node, kAgainTag, false);
    const bool done = day < today || (day == today && isSigned);
    if (!done) {
        show(node, kSignedTag, false);
        return;
    }
    // Only today can offer the reward again. The two marks exclude each other: while this one
    // shows, the signed mark is hidden.
    const bool again = day == today && isSigned && friends()->getIsGetAgainAble();
    show(node, kAgainTag, again);
    show(node, kSignedTag, !again);
}

bool SigninQXLayer::ccTouchBegan(eng::Touch*)
{
    return true;
}

void SigninQXLayer::ccTouchEnded(eng::Touch*)
{
    // A touch that ends anywhere on the layer signs in, unlike SigninLayer, where one outside the
    // board closes it. Once today is signed, touches here do nothing.
    if (!friends()->getIsSigned()) onClickSign(nullptr);
}

void SigninQXLayer::onClickSign(eng::Object*)
{
    SocketClient::shareSocketClient()->sendData(kCmdSignIn, RequestBody::withPlayerId());
}

void SigninQXLayer::doSign(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    unsigned char result = 0;
    if (body == nullptr || !ParseUtil::readByte(*body, result) || result == 0) return;
    int days = 0;
    unsigned char again = 0;
    // The day count comes before the flag in the body, and both must be read before anything is
    // stored, so a cut answer changes neither.
    if (!ParseUtil::readInt(*body, days) || !ParseUtil::readByte(*body, again)) {
        eng::log("SigninQXLayer: the sign-in answer is cut; nothing changes");
        return;
    }
    SigninLayer::markSigned(days);
    // Has to be set before updateInfo, because drawDay picks today's mark from it.
    friends()->setIsGetAgainAble(again != 0);
    updateInfo();
    eng::Notifications::shared().post(kPostSignedIn);
}

void SigninQXLayer::doGotReward(eng::Object* rewards)
{
    if (MainGameController* main = MainGameController::sharedMainGameController()) {
        // An object that is not a list is passed on as null.
        main->showSignReward(dynamic_cast<eng::List*>(rewards));
    }
}

void SigninQXLayer::onClickClose(eng::Object*)
{
    // Shares the closing with SigninLayer, including the return to a waiting tutorial.
    SigninLayer::closeBoard(this);
}
