#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"

namespace eng {
class TextLabel;
}
class CardGroupHeadNode;

/// The battle preparation screen ("battleReadyLayer.ccbi"), a content screen
/// of the main scene that slides in: the role's card group, the helper's
/// card and panel. Its title bar's right button (also the tutorial's press
/// "guide5") starts the fight, its left button explores the level (not in a
/// dungeon); the explore's rewards ("got4") open the reward page. The
/// bottom bar's buttons are off while it is shown. Reference-counted; owned
/// by the main scene while it is the current screen.
class BattleReadyLayer : public SlideInLayer,
                         public eng::MemberAssigner,
                         public SwordMenuDelegate,
                         public AlertBoxDelegate {
public:
    /// Action points a fight or an exploration costs.
    static constexpr int kFightCost = 2;
    static constexpr int kHelpTopic = 27;
    /// `alertMode`: what an alert's OK does. Buy action points; open the shop.
    static constexpr int kAlertBuyActionPoints = 1;
    static constexpr int kAlertOpenShop = 2;
    /// `rewardSkip`: 2 while a purchase is under way, whose granted points
    /// ("got4") are no explore reward; 1 once that grant was passed over.
    static constexpr int kSkipNextReward = 2;
    static constexpr int kRewardSkipped = 1;

    static BattleReadyLayer* create() { return eng::make<BattleReadyLayer>(); }
    ~BattleReadyLayer() override;

    /// The title bar (fight and, outside a dungeon, explore; a level never
    /// won can only be fought, a three-star level only explored), the card
    /// group, the helper panel; the bottom bar's buttons off.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    /// The bottom bar's buttons on again.
    void onExit() override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    /// Fight: a dungeon's battle goes back to the dungeon scene with the
    /// helper; a campaign level is started with the current helper when the
    /// role has the action points, else "alert_info_38" and nothing is sent.
    void onClickRight(eng::Object* sender);
    /// Explore the level with the current helper when the role has the
    /// action points, else "alert_info_40" and nothing is sent.
    void onClickLeft(eng::Object* sender);
    /// "got4": the explore's rewards; the helper's use is recorded and the
    /// reward page opens, unless they are the points a purchase granted.
    void doGotRewards(eng::Object* rewards);
    /// Answer 60 (`u8 result`): 0 offers the shop, another value tells the
    /// purchase failed.
    void doBuyActionPoints(eng::Object* body);

    void onClickRight() override { onClickRight(nullptr); }
    void onClickLeft() override { onClickLeft(nullptr); }
    int onClickHelp() override { return kHelpTopic; }
    const char* textRightMenuItemLabel() override;
    const char* textLeftMenuItemLabel() override;
    /// Mode 1 buys action points (request 60), mode 2 opens the shop.
    void onClickAlertOK() override;

    int getAlertMode() const { return alertMode_; }
    void setAlertMode(int value) { alertMode_ = value; }
    int getRewardSkip() const { return rewardSkip_; }
    /// The card group's heads, once loaded; null before.
    CardGroupHeadNode* cardGroupHeads() const { return cardGroupHeads_; }

    eng::Node* _cardHeadPlaceholder = nullptr;
    eng::Node* _reinforcePlaceholder = nullptr;
    eng::TextLabel* _playerLvLabel = nullptr;
    eng::TextLabel* _playerNameLabel = nullptr;
    eng::TextLabel* _playerIdLabel = nullptr;
    eng::TextLabel* _cdTurnLabel = nullptr;
    eng::Node* _infoNode = nullptr;

private:
    /// True (the fields written) when the role has the action points; else
    /// the alert `refusal`.
    bool levelBody(std::string& body, const char* refusal) const;
    void showCardGroup();
    void showHelper();

    std::string rightCaption_;
    std::string leftCaption_;
    int alertMode_ = 0;
    int rewardSkip_ = 0;
    CardGroupHeadNode* cardGroupHeads_ = nullptr;
};

using BattleReadyLayerLoader = eng::LayerLoaderFor<BattleReadyLayer>;
