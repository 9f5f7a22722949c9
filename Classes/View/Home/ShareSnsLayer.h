#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace eng {
class Menu;
class MenuItem;
class TextLabel;
}  // namespace eng

/// The share box ("shareSnsLayer.ccbi", z and tag 991 on its scene): it
/// invites the player to share the game for a system reward, records the
/// share that was started, claims the reward (command 38) when the platform
/// reports the share finished ("sns0" to "sns4"), and closes. It swallows
/// every touch (priority -145; its buttons -146). Reference-counted; owned
/// by its scene.
class ShareSnsLayer : public BaseLayer,
                      public AlertBoxDelegate,
                      public eng::MemberAssigner,
                      public eng::SelectorResolver,
                      public eng::NodeLoadedListener {
public:
    static constexpr int kTouchPriority = -145;
    static constexpr int kMenuPriority = -146;
    /// `state`: shown, then rewarded.
    static constexpr int kStateShown = 1;
    static constexpr int kStateRewarded = 2;

    static ShareSnsLayer* create() { return eng::make<ShareSnsLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~ShareSnsLayer() override;

    /// Shares the player is owed a reward for: the three pending-share
    /// counters summed (0 without a player).
    static int owedShares();
    /// The social screens' share entry: with `owedTotal` above 0 the box for
    /// the first kind (1, 2, 3) whose counter is above 0, else the alert
    /// `alert_info_77`; on the main scene.
    static void offerOwedShare(int owedTotal);

    /// Keeps the share kind (the system reward type), shows its reward's
    /// description and tells the session a share reward is pending; the
    /// showing may claim its reward once.
    void showMe(int kind);
    /// Removes the box; no share reward is pending any more.
    void removeMe();

    void onClickSina(eng::Object* sender);
    void onClickTencent(eng::Object* sender);
    void onClickWechat(eng::Object* sender);
    void onClickWechatTimeline(eng::Object* sender);
    void onClickFb(eng::Object* sender);
    void onClickTwitter(eng::Object* sender);
    void onClickCancel(eng::Object* sender);
    /// A share finished: asks for its reward, or keeps the kind for the hub
    /// when no player is loaded. Ignored once this showing's claim is out or
    /// granted.
    void doShareSnsSuccess(eng::Object* unused);
    /// Answer 38: a granted reward counts the share, tells the player and
    /// posts "got44"; a refused one closes the box.
    void doGainSysReward(eng::Object* body);
    /// Both buttons of the reward alert close the box.
    void onClickAlertOK() override;
    void onClickAlertCancel() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    bool ccTouchBegan(eng::Touch* touch) override;

    /// The share kind the box is for (0 until shown).
    int getKind() const { return kind_; }
    int getState() const { return state_; }

    eng::TextLabel* _infoLabel = nullptr;
    eng::Menu* _shareMenu = nullptr;
    eng::MenuItem* _sinaMenuItem = nullptr;
    eng::MenuItem* _tencentMenuItem = nullptr;
    eng::MenuItem* _wechatMenuItem = nullptr;
    eng::MenuItem* _wechatTimelineMenuItem = nullptr;
    eng::MenuItem* _fbMenuItem = nullptr;
    eng::MenuItem* _twitterMenuItem = nullptr;
    eng::TextLabel* _sinaTextLabel = nullptr;
    eng::TextLabel* _tencentTextLabel = nullptr;
    eng::TextLabel* _wechatTextLabel = nullptr;
    eng::TextLabel* _wechatTimelineTextLabel = nullptr;
    eng::TextLabel* _facebookTextLabel = nullptr;
    eng::TextLabel* _twitterTextLabel = nullptr;

private:
    void recordShare();

    int kind_ = 0;
    int state_ = 0;
    bool isSinaStarted_ = false;
    // The reward of this showing was asked for (command 38).
    bool isClaimOut_ = false;
};

using ShareSnsLayerLoader = eng::LayerLoaderFor<ShareSnsLayer>;
