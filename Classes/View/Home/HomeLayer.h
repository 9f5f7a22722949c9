#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/BaseLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/ui/SpriteItem.h"

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

/// The hub screen of the main scene ("homeLayer.ccbi"): the feature buttons
/// (each locked, grey and with its alert, until the player's highest level
/// passes its bound), the row of time-limited offers with their countdowns,
/// the month-card label, red dots and lights. On load it offers to resume
/// an unfinished battle (504), asks once per login for the home
/// information (1010), asks for the sign-in state, and a second later
/// claims the reward of a share that finished while no player was loaded
/// (38). Buttons and model answers switch the current screen. It is the
/// hidden title bar's delegate. Reference-counted; owned by the main scene
/// while it is the current screen.
class HomeLayer : public BaseLayer,
                  public SwordMenuDelegate,
                  public AlertBoxDelegate,
                  public eng::MemberAssigner,
                  public eng::SelectorResolver,
                  public eng::NodeLoadedListener {
public:
    static constexpr int kLightCount = 8;
    static constexpr int kOfferCount = 11;
    /// Offer buttons per row of the offer row, and their spacing.
    static constexpr int kOffersPerRow = 6;
    static constexpr float kOfferSpacing = 50;
    static constexpr float kOfferRowDrop = 60;
    /// Where the world-boss particle sits on the daily button.
    static constexpr float kBossParticleX = 25;
    static constexpr float kBossParticleY = 55;
    static constexpr const char* kBossParticleFile = "worldBossParticle.plist";
    /// The tag of the world-boss particle on the daily button.
    static constexpr int kBossParticleTag = 77;

    static HomeLayer* create() { return eng::make<HomeLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~HomeLayer() override;

    /// The load road of the hub (see the class comment), in its fixed order.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;

    /// The title bar is hidden over the hub: its buttons do nothing.
    void onClickRight() override {}
    const char* textRightMenuItemLabel() override { return nullptr; }
    /// The resume alert, while the player's last battle is unfinished.
    void offerResume(float dt);
    /// OK on the resume alert: asks for the unfinished battle (504).
    void onClickAlertOK() override;

    /// The feature buttons. A locked one shows its alert and does nothing else.
    void onClickFb(eng::Object* sender);
    void onClickTrade(eng::Object* sender);
    void onClickTech(eng::Object* sender);
    void onClickDaily(eng::Object* sender);
    /// Forgets the role's guild and its lists, then asks again which guild
    /// the role is in; the guild button stays off while this screen lives.
    void onClickGuild(eng::Object* sender);
    /// Asks for the role's PK information and its opponents; their list
    /// ("got27") opens the solo PK screen.
    void onClickPk(eng::Object* sender);
    void onClickReport(eng::Object* sender);
    void onClickMusou(eng::Object* sender);
    void onClickEvolve(eng::Object* sender);
    void onClickUpgrade(eng::Object* sender);
    void onClickEvent(eng::Object* sender);
    void onClickVip(eng::Object* sender);
    void onClickMonthCard(eng::Object* sender);
    void onClickAllReward(eng::Object* sender);
    void onClickAnnounce(eng::Object* sender);
    void onClickLuckydraw(eng::Object* sender);
    /// The offer buttons, in the order of the offer row.
    void onClickBtn1(eng::Object* sender);
    void onClickBtn2(eng::Object* sender);
    void onClickBtn3(eng::Object* sender);
    void onClickBtn4(eng::Object* sender);
    void onClickBtn5(eng::Object* sender);
    void onClickBtn6(eng::Object* sender);
    void onClickBtn7(eng::Object* sender);
    void onClickBtn8(eng::Object* sender);
    void onClickBtn9(eng::Object* sender);
    void onClickBtn10(eng::Object* sender);
    void onClickBtn11(eng::Object* sender);

    /// Red dots, grey frames of the locked buttons, the world-boss particle,
    /// the month label, the all-rewards wiggle and the first-pay pulse.
    void btnStatus();
    /// Hides every offer button, then shows the running ones in two rows of
    /// six from the row's origin, and starts the countdowns of those with a clock.
    void doQxHomeBtn(eng::Object* unused = nullptr);
    /// Countdowns of offers 8, 9 and 11: "hh:mm:ss" to the offer's end; at
    /// zero they stop and rebuild the offer row. Every frame while running.
    void updateCDSuperItem(float dt);
    void updateCDSuperGold(float dt);
    void updateCDGoldBig(float dt);
    /// The share-reward claim, one second after load: command 38 for a share
    /// of this player that finished while no player was loaded.
    void checkShareReward(float dt);

    /// Answer 1010: stored in the models, then the boss particle, the
    /// first-pay icon and the month label redrawn from what arrived.
    void doGotLoad(eng::Object* body);
    /// Answer 38 to this screen's claim: a granted reward counts the share
    /// and marks it rewarded in the settings.
    void doGotShareReward(eng::Object* body);
    /// Answer 450: the tower list read, then the tower list screen.
    void doTowerList(eng::Object* body);
    /// "got11": the battle of the resumed fight is decided; its reward page.
    void doGotBattleResult(eng::Object* unused);
    void doGotMusouLose(eng::Object* unused);
    void doGotPkRank(eng::Object* unused);
    void doGotPkReports(eng::Object* unused);
    void doGotRewardList(eng::Object* unused);
    void doGotTreasureList(eng::Object* unused);
    /// The answers that open one screen by name (the observer table).
    void doGotSoloList(eng::Object* unused);
    void doGotMyGuild(eng::Object* unused);
    void doGotGuildList(eng::Object* unused);
    void doGotRobList(eng::Object* unused);
    void doGotTrophyList(eng::Object* unused);
    void doGotEventList(eng::Object* unused);
    void doGotEventRewardList(eng::Object* unused);
    void doGotVip(eng::Object* unused);
    void doGotDldList(eng::Object* unused);
    /// The tournament view (650) arrived: to the tournament's entry screen.
    void doGotFiveView(eng::Object* unused);
    void doGotBossTime(eng::Object* unused);
    void doGotWorldBoss(eng::Object* unused);
    void doGotGoldPlans(eng::Object* unused);
    void doGotGoldBigOffer(eng::Object* unused);

    // The chat window and the system-message ticker (HomeLayerTalk.cpp).
    /// The ticker strip's tag on the hub; the chat button's new-line mark's.
    static constexpr int kTickerTag = 875;
    static constexpr int kTalkMarkTag = 876;
    /// The chat button: the window at once once the chat record was asked
    /// for this login, else through the record request ("got1005").
    void onClickTalk(eng::Object* sender);
    /// "got1005": the chat window on the running scene (z 993, tag 877), opening.
    void doGotTalkInfo(eng::Object* unused);
    /// The status pass's new-line handler: nothing on the hub changes.
    void doGotNewTalk();
    /// "got62": the ticker for the system message, unless one runs already.
    void doGotNewSystemTalk(eng::Object* unused);
    /// The ticker's end: the message forgotten, the strip removed.
    void systemTalkMoveDone();
    /// Registers the chat's observers (part of observeAll).
    void observeTalk();

    /// This screen has sent the share-reward claim (for its whole life).
    bool getShareRewardSent() const { return shareRewardSent_; }
    /// A retained menu item; not otherwise used.
    eng::SpriteItem* getCurMII() const { return curMII_.get(); }
    void setCurMII(eng::SpriteItem* item);

    eng::Node* _tradeRedNode = nullptr;
    eng::Node* _musouRedNode = nullptr;
    eng::Node* _talkRedNode = nullptr;
    eng::Node* _allRewardNode = nullptr;
    /// Optional in the layout.
    eng::Node* _monthCardNode = nullptr;
    eng::SpriteItem* _techMenuItem = nullptr;
    eng::SpriteItem* _upgradeMenuItem = nullptr;
    eng::SpriteItem* _tradeMenuItem = nullptr;
    eng::SpriteItem* _fbMenuItem = nullptr;
    eng::SpriteItem* _vipMenuItem = nullptr;
    eng::SpriteItem* _guildItem = nullptr;
    eng::SpriteItem* _pkItem = nullptr;
    eng::SpriteItem* _musouItem = nullptr;
    eng::SpriteItem* _reportItem = nullptr;
    eng::SpriteItem* _dailyItem = nullptr;
    eng::SpriteItem* _evolveMenuItem = nullptr;
    eng::SpriteItem* _talkMenuItem = nullptr;
    eng::SpriteItem* _luckydrawMenuItem = nullptr;
    eng::SpriteItem* _equipMenuItem = nullptr;
    eng::Sprite* _eventLight = nullptr;
    eng::TextLabel* _luckdrawLabel = nullptr;
    eng::TextLabel* _monthLabel = nullptr;
    eng::TextLabel* _techLabel = nullptr;
    eng::TextLabel* _upgradeLabel = nullptr;
    eng::TextLabel* _tradeLabel = nullptr;
    eng::TextLabel* _fbLabel = nullptr;
    eng::TextLabel* _guildLabel = nullptr;
    eng::TextLabel* _pkLabel = nullptr;
    eng::TextLabel* _musouLabel = nullptr;
    eng::Node* _lightNode = nullptr;
    eng::Sprite* _light[kLightCount] = {};
    eng::Node* _qxHomeBtnNode = nullptr;
    /// `_qxHomeBtn[i]` is the layout's `_qxHomeBtn<i + 1>`.
    eng::Node* _qxHomeBtn[kOfferCount] = {};
    eng::TextLabel* _qxSuperItemLabel = nullptr;
    eng::TextLabel* _qxSuperGoldLabel = nullptr;
    eng::TextLabel* _qxGoldBigLabel = nullptr;

private:
    /// False (after the alert) while `maxLevelId` is at or below `lastLocked`.
    bool unlocked(int lastLocked, const char* alertKey);
    void observeAll();
    void startLights();
    void showTutorial();
    void addBossParticle();
    void showFirstPay();
    void showMonthDays();
    /// Whether offer button `index` (0-based) runs now.
    bool offerShown(int index) const;
    /// The countdown of `label` to `endTime`; false (after the row was
    /// rebuilt) when the offer has ended.
    bool drawCountdown(eng::TextLabel* label, int endTime);

    bool shareRewardSent_ = false;
    eng::Ref<eng::SpriteItem> curMII_;
};

using HomeLayerLoader = eng::LayerLoaderFor<HomeLayer>;
