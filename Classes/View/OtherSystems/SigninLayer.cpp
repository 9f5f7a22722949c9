/*
 * Shows a 16-day reward calendar and lets the player sign in for today. What it draws comes from
 * the day count and the signed flag in FriendModel, and updateInfo rebuilds the slots from them at
 * load and after a granted sign-in. onClickSign only sends the request; the answer comes back
 * through doSign, which stores the new state first and then redraws. markSigned and closeBoard are
 * static because SigninQXLayer uses them as well, which keeps the shared state changes in one
 * place.
 */
#include "View/OtherSystems/SigninLayer.h"

#include "engine/actions/Ease.h"
#include "engine/actions/Forever.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RotateBy.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Touch.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/Menu.h"
#include "models/ConfigDataModel.h"
#include "models/FriendModel.h"
#include "models/GuideModel.h"
#include "models/LoginRewardData.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "util/AndroidUtils.h"
#include "util/CcbLoaderUtil.h"
#include "util/ParseUtil.h"
#include "util/PictureUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {

// Rows 1001 to 1016 hold the rewards of the first cycle, rows 1 to 16 those of the later ones.
constexpr int kFirstCycleRows = 1000;
constexpr float kEffectTurnSeconds = 2;
constexpr float kHalfTurn = 180;
constexpr float kSlotTop = 3;
constexpr float kAvatarScale = 0.8f;
constexpr float kAvatarDrop = 20;
constexpr float kAvatarDropSeconds = 0.2f;

FriendModel* friends()
{
    return FriendModel::sharedFriendModel();
}

// A day's pictures: the turning effect (when the row has one) under the reward.
eng::Node* dayPicture(const LoginRewardData* row)
{
    eng::Node* node = eng::Node::create();
    // A missing row gives an empty node rather than null, so updateInfo can place and add the
    // result without a test.
    if (row == nullptr) return node;
    if (row->getIconEffect() != 0) {
        eng::Sprite* effect = eng::Sprite::create();
        // The effect joins the node only when its frame was found; otherwise the day shows its
        // reward alone.
        if (PictureUtil::showFrame(effect, eng::formatString("sign_l%d.png", row->getIconEffect()))) {
            // Half a turn in 2 s, so a full turn takes 4 s.
            effect->run(eng::Forever::create(eng::RotateBy::create(kEffectTurnSeconds, kHalfTurn)));
            node->add(effect);
        }
    }
    eng::Sprite* icon = eng::Sprite::create();
    if (PictureUtil::showFrame(icon, eng::formatString("sign_r%d.png", row->getIcon()))) node->add(icon);
    return node;
}

}  // namespace

SigninLayer::~SigninLayer()
{
    // A later post could otherwise still reach the destroyed layer.
    eng::Notifications::shared().forgetAll(this);
}

bool SigninLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    if (bind("_menu1", _menu1) || bind("_menu2", _menu2) || bind("_bgSprite", _bgSprite) ||
        bind("_rewardNode", _rewardNode) || bind("_st1", _st1) || bind("_st1_2", _st1_2) || bind("_st2", _st2) ||
        bind("_tipsNode", _tipsNode) || bind("_tipsLabel", _tipsLabel)) {
        return true;
    }
    // The layout counts from 1 and the array from 0: "_b1" goes to index 0 and "_b16" to index 15.
    for (int day = 1; day <= kCycleDays; ++day) {
        if (bind(("_b" + std::to_string(day)).c_str(), _b[static_cast<std::size_t>(day - 1)])) return true;
    }
    return false;
}

eng::MenuSelector SigninLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name,
                            {{"onClickClose", &SigninLayer::onClickClose},
                             {"onClickInfo", &SigninLayer::onClickInfo},
                             {"onClickSign", &SigninLayer::onClickSign}});
}

void SigninLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    (void)eng::SpriteFrames::shared().addSheet("dungeon.plist");
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // Lower numbers get a touch first, so at -142 the buttons are asked before the layer at -141
    // swallows it.
    if (_menu1 != nullptr) _menu1->setPriority(kMenuPriority);
    if (_menu2 != nullptr) _menu2->setPriority(kMenuPriority);
    ScreenText::show(_tipsNode, false);
    updateInfo();
    eng::Notifications::shared().observe(this, &SigninLayer::onClickClose, kPostCloseSignin);
    eng::Notifications::shared().observe(this, &SigninLayer::doGotReward, kPostRewardList);
    observeCommand(this, kCmdSignIn, &SigninLayer::doSign);
}

int SigninLayer::dayOf(int signDays)
{
    // The remainder keeps the sign of the count, as the server's does.
    const int day = signDays % kCycleDays;
    // A multiple of 16 is the last day of its cycle, not day 0: 16 and 32 both give 16, while 17
    // gives 1.
    return day == 0 ? kCycleDays : day;
}

int SigninLayer::rewardRowOf(int signDays, int day)
{
    // With a count of 16, day 3 reads row 1003; with a count of 17 it reads row 3.
    return signDays <= kCycleDays ? kFirstCycleRows + day : day;
}

eng::Sprite* SigninLayer::slot(int day) const
{
    // Callers rely on null for days out of range: updateInfo passes 0 when no day of the cycle is
    // signed yet.
    if (day < 1 || day > kCycleDays) return nullptr;
    return _b[static_cast<std::size_t>(day - 1)];
}

void SigninLayer::updateInfo()
{
    const int signDays = friends()->getsignDays();
    const bool isSigned = friends()->getIsSigned();
    const int today = dayOf(signDays);
    // Must use the same limit as rewardRowOf, or the headings would not fit the rewards shown
    // below them.
    const bool firstCycle = signDays <= kCycleDays;
    ScreenText::show(_st1, firstCycle);
    ScreenText::show(_st1_2, firstCycle);
    ScreenText::show(_st2, !firstCycle);
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    for (int day = 1; day <= kCycleDays; ++day) {
        eng::Sprite* box = slot(day);
        if (box == nullptr) continue;
        // Clears the pictures and the avatar of the previous draw, so repeated calls do not pile
        // them up.
        box->removeAll(true);
        eng::Node* picture = dayPicture(config->getLoginRewardData(rewardRowOf(signDays, day)));
        picture->setPosition(box->contentSize().width / 2, box->contentSize().height - kSlotTop);
        box->add(picture);
        // With today at 5, days 1 to 4 count as done, and day 5 joins them once it is signed.
        const bool done = day < today || (day == today && isSigned);
        (void)PictureUtil::showFrame(box, done ? "sign_b1.png" : "sign_b2.png");
    }
    // The count includes today even before it is signed. At 5 the avatar stands on day 4 until the
    // sign-in and on day 5 after it; at 17, still unsigned, the result is 0 and no avatar is
    // drawn.
    const int lastSigned = isSigned ? today : today - 1;
    eng::Sprite* box = slot(lastSigned);
    Player* me = MainGameModel::sharedMainGameModel()->getPlayer();
    if (box == nullptr || me == nullptr) return;
    eng::Sprite* avatar = eng::Sprite::create();
    if (!PictureUtil::showFrame(avatar, eng::formatString("fb_%d.png", me->getAvatarId()))) return;
    // Anchored at its feet, the avatar starts on the slot's top edge and drops 20 units,
    // overshooting a little before it settles.
    avatar->setAnchorPoint(eng::Point(0.5f, 0));
    avatar->setScale(kAvatarScale);
    avatar->setPosition(box->contentSize().width / 2, box->contentSize().height);
    box->add(avatar, 0, kAvatarTag);
    avatar->run(eng::Ease::create(eng::EaseKind::BackOut,
                                  eng::MoveBy::create(kAvatarDropSeconds, eng::Point(0, -kAvatarDrop))));
}

int SigninLayer::dayAt(eng::Point world) const
{
    if (_rewardNode == nullptr) return 0;
    // The slot positions are compared in the space of _rewardNode, so the slots have to be its
    // direct children.
    const eng::Point at = _rewardNode->worldToLocal(world);
    for (int day = 1; day <= kCycleDays; ++day) {
        eng::Sprite* box = slot(day);
        if (box == nullptr) continue;
        const eng::Size size = box->contentSize();
        // Treats the position as the slot's centre: a slot of 80 by 60 at (100, 50) covers x from
        // 60 to 140 and y from 20 to 80.
        const eng::Rect area(box->position().x - size.width / 2, box->position().y - size.height / 2, size.width,
                             size.height);
        if (area.contains(at)) return day;
    }
    return 0;
}

bool SigninLayer::ccTouchBegan(eng::Touch* touch)
{
    const int day = touch != nullptr ? dayAt(touch->location()) : 0;
    // A touch beside the slots is claimed too, because ccTouchEnded must see it to close the
    // board.
    if (day == 0) return true;
    const int signDays = friends()->getsignDays();
    LoginRewardData* row = ConfigDataModel::shareConfigDataModel()->getLoginRewardData(rewardRowOf(signDays, day));
    if (_tipsNode != nullptr) {
        // slot(day) cannot be null here, since dayAt skips unbound slots.
        _tipsNode->setPosition(slot(day)->position());
        _tipsNode->setVisible(true);
    }
    // The reward text carries its line breaks as a backslash and an "n", which become real breaks
    // here.
    ScreenText::setText(
        _tipsLabel, eng::text::replaceAll(TextValue::of(row != nullptr ? row->getRewardDesc() : nullptr), "\\n", "\n"));
    return true;
}

void SigninLayer::ccTouchEnded(eng::Touch* touch)
{
    ScreenText::show(_tipsNode, false);
    if (MainGameController* main = MainGameController::sharedMainGameController()) {
        main->removeByTag(BaseController::kAlertTag);
    }
    // Without a background there is no telling inside from outside, so the board stays open.
    if (touch == nullptr || _bgSprite == nullptr || _bgSprite->parent() == nullptr) return;
    const eng::Point at = _bgSprite->parent()->worldToLocal(touch->location());
    // Closing comes last because the layer may be gone when the call returns.
    if (!_bgSprite->rectInParent().contains(at)) onClickClose(nullptr);
}

void SigninLayer::onClickSign(eng::Object*)
{
    // Nothing is marked here; the board changes only when doSign gets a granted answer.
    SocketClient::shareSocketClient()->sendData(kCmdSignIn, RequestBody::withPlayerId());
}

void SigninLayer::onClickInfo(eng::Object*)
{
    AndroidUtils::sharedAndroidUtils()->openWebbox(kInfoWebbox);
}

void SigninLayer::doSign(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    unsigned char result = 0;
    // The first byte is the result, and 0 ends the matter without any change.
    if (body == nullptr || !ParseUtil::readByte(*body, result) || result == 0) return;
    int days = 0;
    if (!ParseUtil::readInt(*body, days)) {
        eng::log("SigninLayer: the sign-in answer ends before its day count; nothing changes");
        return;
    }
    // The model has to be updated before updateInfo, which draws from it.
    markSigned(days);
    updateInfo();
    eng::Notifications::shared().post(kPostSignedIn);
}

void SigninLayer::doGotReward(eng::Object* rewards)
{
    if (MainGameController* main = MainGameController::sharedMainGameController()) {
        main->showSignReward(dynamic_cast<eng::List*>(rewards));
    }
}

void SigninLayer::markSigned(int days)
{
    friends()->setLastSignDays(days);
    friends()->setIsSigned(true);
    if (Player* me = MainGameModel::sharedMainGameModel()->getPlayer()) me->setHasRewardSign(false);
    friends()->clearNew();
}

void SigninLayer::onClickClose(eng::Object*)
{
    closeBoard(this);
}

void SigninLayer::closeBoard(BaseLayer* board)
{
    // Keeps the board alive through detach, which may release the last other reference to it.
    eng::Ref<BaseLayer> keep(board);
    GuideModel* guide = GuideModel::sharedGuideModel();
    const bool tutorialWaits = guide->getWillShowSign();
    board->detach(true);
    if (!tutorialWaits) return;
    // Cleared before the guide is shown, so a later close does not bring it up again.
    guide->setWillShowSign(false);
    if (auto* scene = BaseController::running()) scene->showGuideLayer();
}
