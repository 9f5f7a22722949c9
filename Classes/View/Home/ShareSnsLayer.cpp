/*
 * Runs one showing of the share box, from the press of a platform button to the reward. Loading
 * the layout registers the observers, and showMe must then set the kind before a share is
 * reported, because the claim sends that kind. A press writes a started record to the settings; a
 * success notice turns into one claim to the server, or into an owed record when no player id is
 * known. The server's answer either closes the box or spends one share and shows an alert whose
 * buttons close it. The state and the claim flag together keep repeated notices from claiming
 * twice.
 */
#include "View/Home/ShareSnsLayer.h"

#include "engine/core/Int.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "models/ConfigDataModel.h"
#include "models/DailyModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"

namespace {

constexpr int kGranted = 1;
constexpr int kShareStarted = 1;
// Overwrites the started status under the same settings key, so a stored share is either started
// or owed, not both.
constexpr int kShareOwed = 2;
// All five notices lead to the same handler, which does not tell them apart.
constexpr const char* kShareNotices[] = {kPostShareSucceeded, "sns4", "sns0", "sns1", "sns2"};

// An empty result covers both a missing player and a missing id; doShareSnsSuccess takes it as the
// sign to store the share instead of claiming it.
std::string playerId()
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    return role != nullptr && role->getPlayerId() != nullptr ? role->getPlayerId()->str() : std::string();
}

void setShown(eng::Node* node, bool shown)
{
    if (node != nullptr) node->setVisible(shown);
}

}  // namespace

int ShareSnsLayer::owedShares()
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    return role != nullptr ? role->getSysCntType1() + role->getSysCntType2() + role->getSysCntType3() : 0;
}

// The total comes from the caller, while the kind is worked out from the player's counters at the
// time of the call.
void ShareSnsLayer::offerOwedShare(int owedTotal)
{
    MainGameController* main = MainGameController::sharedMainGameController();
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    if (main == nullptr) return;
    if (owedTotal <= 0 || role == nullptr) {
        main->showAlertBox(kAlertInfo77, nullptr);
        return;
    }
    // The lowest kind with a share pending wins: counters 0, 2, 1 give kind 2. Kind 3 is what
    // remains when the first two are not above 0.
    const int kind = role->getSysCntType1() > 0 ? 1 : role->getSysCntType2() > 0 ? 2 : 3;
    main->showSnsBox4Social(eng::Int::create(kind));
}

// Undoes the registrations made in onNodeLoaded, so that a notice posted later does not reach a
// destroyed box.
ShareSnsLayer::~ShareSnsLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

// The chain stops at the first member that takes the name; a name that none of them takes gives
// false.
bool ShareSnsLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_infoLabel", _infoLabel) || bind("_shareMenu", _shareMenu) || bind("_sinaMenuItem", _sinaMenuItem) ||
           bind("_tencentMenuItem", _tencentMenuItem) || bind("_wechatMenuItem", _wechatMenuItem) ||
           bind("_wechatTimelineMenuItem", _wechatTimelineMenuItem) || bind("_fbMenuItem", _fbMenuItem) ||
           bind("_twitterMenuItem", _twitterMenuItem) || bind("_sinaTextLabel", _sinaTextLabel) ||
           bind("_tencentTextLabel", _tencentTextLabel) || bind("_wechatTextLabel", _wechatTextLabel) ||
           bind("_wechatTimelineTextLabel", _wechatTimelineTextLabel) ||
           bind("_facebookTextLabel", _facebookTextLabel) || bind("_twitterTextLabel", _twitterTextLabel);
}

eng::MenuSelector ShareSnsLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name,
                            {{"onClickSina", &ShareSnsLayer::onClickSina},
                             {"onClickTencent", &ShareSnsLayer::onClickTencent},
                             {"onClickWechat", &ShareSnsLayer::onClickWechat},
                             {"onClickWechatTimeline", &ShareSnsLayer::onClickWechatTimeline},
                             {"onClickFb", &ShareSnsLayer::onClickFb},
                             {"onClickTwitter", &ShareSnsLayer::onClickTwitter},
                             {"onClickCancel", &ShareSnsLayer::onClickCancel}});
}

void ShareSnsLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // The box swallows every touch, so its menu needs a priority of its own, -146 against -145,
    // for the buttons to be asked before the box.
    if (_shareMenu != nullptr) _shareMenu->setPriority(kMenuPriority);
    isSinaStarted_ = false;
    // The button and its caption are separate nodes and must be hidden together. The Twitter pair
    // is not touched here and stays as the layout has it.
    setShown(_fbMenuItem, false);
    setShown(_facebookTextLabel, false);
    // The casts give buttons and labels one common type, which the braced list needs; setShown
    // passes over members the layout did not fill.
    for (eng::Node* shown :
         {static_cast<eng::Node*>(_sinaMenuItem), static_cast<eng::Node*>(_sinaTextLabel),
          static_cast<eng::Node*>(_tencentMenuItem), static_cast<eng::Node*>(_tencentTextLabel),
          static_cast<eng::Node*>(_wechatMenuItem), static_cast<eng::Node*>(_wechatTextLabel),
          static_cast<eng::Node*>(_wechatTimelineMenuItem), static_cast<eng::Node*>(_wechatTimelineTextLabel)}) {
        setShown(shown, true);
    }
    eng::Notifications& centre = eng::Notifications::shared();
    for (const char* notice : kShareNotices) centre.observe(this, &ShareSnsLayer::doShareSnsSuccess, notice);
    observeCommand(this, kCmdSysReward, &ShareSnsLayer::doGainSysReward);
}

bool ShareSnsLayer::ccTouchBegan(eng::Touch*)
{
    return true;
}

// Starts a fresh showing: resetting the state and the claim flag is what allows another claim. The
// pending flag set here is cleared again in removeMe.
void ShareSnsLayer::showMe(int kind)
{
    kind_ = kind;
    state_ = kStateShown;
    isClaimOut_ = false;
    MainGameModel::sharedMainGameModel()->setIsShareReward(true);
    if (_infoLabel != nullptr) {
        const std::string desc = ConfigDataModel::shareConfigDataModel()->getSysRewardDesc(kind);
        // The description holds a line break as the two characters backslash and n; the first such
        // pair becomes a real newline.
        _infoLabel->setText(eng::text::replaceFirst(desc, "\\n", "\n"));
    }
}

void ShareSnsLayer::removeMe()
{
    MainGameModel::sharedMainGameModel()->setIsShareReward(false);
    // Detaching comes last because it may release the box; callers likewise touch no member after
    // removeMe.
    detach(true);
}

// Flushes at once, so the record does not depend on a later save. A failed save is only logged and
// the share goes on.
void ShareSnsLayer::recordShare()
{
    eng::Settings& settings = eng::Settings::shared();
    settings.setString(kSharePlayerId, playerId());
    settings.setInt(kShareStatus, kShareStarted);
    if (!settings.flush()) eng::log("ShareSnsLayer: the started share was not saved");
}

void ShareSnsLayer::onClickSina(eng::Object*)
{
    recordShare();
    // A second press during the same showing starts nothing new: it shows an alert with this box
    // as its delegate, so either answer closes the box. The flag is reset only when the layout is
    // loaded.
    if (isSinaStarted_) {
        if (BaseController* scene = BaseController::running()) scene->showAlertBox("alert_info_66", this);
        return;
    }
    isSinaStarted_ = true;
    if (BaseController* scene = BaseController::running()) scene->showLoading(kShareWait);
    DailyModel::sharedDailyModel()->setIsGotoShare(true);
}

void ShareSnsLayer::onClickTencent(eng::Object*)
{
    recordShare();
}

void ShareSnsLayer::onClickWechat(eng::Object*)
{
    recordShare();
    DailyModel::sharedDailyModel()->setIsGotoShare(true);
}

void ShareSnsLayer::onClickWechatTimeline(eng::Object*)
{
    recordShare();
    DailyModel::sharedDailyModel()->setIsGotoShare(true);
}

void ShareSnsLayer::onClickFb(eng::Object*)
{
    recordShare();
}

void ShareSnsLayer::onClickTwitter(eng::Object*)
{
    recordShare();
}

void ShareSnsLayer::onClickCancel(eng::Object*)
{
    removeMe();
}

void ShareSnsLayer::doShareSnsSuccess(eng::Object*)
{
    // A platform may report one share more than once: one share earns one
    // claim, and a granted one none more.
    if (isClaimOut_ || state_ == kStateRewarded) return;
    const std::string id = playerId();
    // Without an id no claim can be sent, so the kind is stored beside the owed status. The claim
    // flag stays clear, and a repeated notice just writes the same values again.
    if (id.empty()) {
        eng::Settings& settings = eng::Settings::shared();
        settings.setInt(kShareStatus, kShareOwed);
        settings.setInt(kShareSysType, kind_);
        if (!settings.flush()) eng::log("ShareSnsLayer: the owed share was not saved");
        return;
    }
    std::string body;
    // The id goes before the kind; the order is part of the command's format.
    ParseUtil::writeString(body, id);
    ParseUtil::writeInt(body, kind_);
    isClaimOut_ = true;
    SocketClient::shareSocketClient()->sendData(kCmdSysReward, body);
}

void ShareSnsLayer::doGainSysReward(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    // Starts at 0, so an answer that is not text counts as refused.
    unsigned char result = 0;
    if (body != nullptr) {
        // The daily model reads the same answer: read a copy, leave the body whole.
        eng::Ref<eng::Text> copy = body->clone();
        ParseUtil::readByte(*copy, result);
    }
    if (result != kGranted) {
        removeMe();
        return;
    }
    // The share is spent only after a grant, and from the counter of the kind that was claimed.
    if (Player* role = MainGameModel::sharedMainGameModel()->getPlayer()) role->spendShareCount(kind_);
    state_ = kStateRewarded;
    // The box stays open behind this alert and is its delegate; onClickAlertOK or
    // onClickAlertCancel then removes it.
    if (BaseController* scene = BaseController::running()) scene->showAlertBox("alert_info_41", this);
    eng::Notifications::shared().post(kPostShareRewarded);
}

void ShareSnsLayer::onClickAlertOK()
{
    removeMe();
}

void ShareSnsLayer::onClickAlertCancel()
{
    removeMe();
}
