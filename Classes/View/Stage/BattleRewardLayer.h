#pragma once
#include <functional>
#include <string>
#include <vector>

#include "View/BaseLayer.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace eng {
class ColorLayer;
class Menu;
class NineSlice;
class ScrollView;
class TextLabel;
}  // namespace eng

/// The one reward screen of the game ("battleRewardLayer.ccbi"): what a
/// battle, an explore, a cleared dungeon or a claim brought, as reward
/// lines and reward icons under a title. As the content page after a
/// battle a touch leads on to the next screen of the road; as a popup
/// (z 980, tag 990; the dungeon and tower scenes' battle rewards) a touch
/// closes it. It swallows every touch (priority -143). Reference-counted;
/// owned by its scene.
class BattleRewardLayer : public BaseLayer,
                          public eng::MemberAssigner,
                          public eng::SelectorResolver,
                          public eng::NodeLoadedListener {
public:
    static constexpr int kTouchPriority = -143;
    static constexpr int kListPriority = -144;
    /// `showType`: how the screen was filled, which says where a touch leads.
    static constexpr int kShowStage = 1;
    static constexpr int kShowHub = 2;
    static constexpr int kShowDungeonReward = 4;
    static constexpr int kShowExplore = 5;
    static constexpr int kShowDungeon = 6;
    static constexpr int kShowTowerOccupy = 8;
    static constexpr int kShowDld = 12;
    static constexpr int kShowPopup = 14;
    static constexpr int kShowNanban = 15;

    static BattleRewardLayer* create() { return eng::make<BattleRewardLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~BattleRewardLayer() override;

    /// The reward of a battle of `kind` (1 stage, 2 hub, 6 dungeon, 8
    /// tower, 12 DLD, 15 Nanban): on a win its reward lines, on a loss the
    /// place fought and the shortcut buttons. A popup for 6 and 8, a page
    /// otherwise.
    void show4Battle(int kind);
    /// The rewards of an explore (page).
    void show4Explore(eng::List* rewards);
    /// The rewards of the dungeon just cleared (page), or the layout's
    /// notice when there are none.
    void show4FbReward();
    /// Popups of a claim's rewards, each with its title.
    void show4StageReward(eng::List* rewards);
    void show4SignReward(eng::List* rewards);
    void show4VipReward(eng::List* rewards);
    void show4Treasure(eng::List* rewards);
    void show4Coupon(eng::List* rewards);
    void show4Mystery(eng::List* rewards);
    /// A popup with a caller's title.
    void show4DIYNameReward(eng::List* rewards, eng::Text* title);
    /// Popup opening: the mask shows and fades to 160, the panel scales to
    /// 1, both in 0.1 s.
    void playShowAction();
    /// Popup closing: the panel scales to 0 and the screen goes, the mask
    /// fades out, both in 0.1 s; `then` runs once it is gone.
    void hideAction(std::function<void()> then = nullptr);
    /// Lists the reward lines and icons of these Reward records.
    void processRewardData(eng::List* rewards);
    /// The level-up panel, once after a level-up: the role's old and new
    /// level with what the new one brings, and the level missions.
    void showLevelup();
    /// True while the level-up panel is shown (reward icons take no taps).
    bool isLevelupShown() const { return levelupShown_; }
    /// "onClickCancel": as a touch outside the list.
    void onClickCancel(eng::Object* sender);
    /// The level missions (also the tutorial's press "guide52"): on the main
    /// scene the bottom bar will show and the mission list opens, at once
    /// when the trophy list is held, else once it arrives ("got16").
    void changeLayerToLevelUp(eng::Object* sender);
    /// The helper of the last battle, when it is one of the role's friends,
    /// cannot help again this period: the friend's record is marked
    /// unusable and the stage model rebuilds its helper list.
    void setFriendDisAble();
    /// "got51": the dungeon's rewards arrived; they are shown.
    void doGotFbReward(eng::Object* sender);
    /// "got16": the trophy list arrived; the mission list opens.
    void doGotTrophyList(eng::Object* sender);
    /// Shortcuts after a lost battle, each to a growth screen of the main
    /// scene (from another scene through the main scene's page): card
    /// level-up, card draw, gold shop.
    void onClickUpgrade(eng::Object* sender);
    void onClickLuckdraw(eng::Object* sender);
    void onClickGold(eng::Object* sender);
    /// Card groups once the role has cleared past level 201, else the alert
    /// "alert_info_43".
    void onClickCardGroup(eng::Object* sender);
    /// Asks for the mystery shop's list; "got55" then opens the shop.
    void onClickShop(eng::Object* sender);
    /// "got55": the mystery shop's list arrived; the shop opens.
    void doGotMysteryShop(eng::Object* sender);
    /// Asks for the trade counts (request 285); their answer opens the
    /// trade screen (AlertBoxLayer::doTradeInfo).
    void onClickTrade(eng::Object* sender);
    /// Answer 285.
    void doTradeInfo(eng::Object* body);

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    bool ccTouchBegan(eng::Touch* touch) override;
    void ccTouchMoved(eng::Touch* touch) override;
    /// A tap (not a drag) leads on by the show type.
    void ccTouchEnded(eng::Touch* touch) override;

    /// The battle kind shown (0 until filled).
    int getBattleKind() const { return battleKind_; }
    int getShowType() const { return showType_; }
    /// The reward list (a scroll view).
    eng::ScrollView* rewardList() const { return rewardList_; }
    /// Texts of the reward lines in list order.
    const std::vector<std::string>& rewardLines() const { return lines_; }
    /// Types of the reward icons in list order.
    const std::vector<int>& rewardIcons() const { return icons_; }

    eng::ColorLayer* _mask = nullptr;
    eng::Node* _rewardNode = nullptr;
    eng::NineSlice* _rewardBg = nullptr;
    eng::Node* _alertNode = nullptr;
    eng::TextLabel* _titleLabel1 = nullptr;
    eng::Node* _masterNode = nullptr;
    eng::Menu* _masterMenu = nullptr;
    eng::Menu* _masterMenu2 = nullptr;
    eng::Node* _levelupNode = nullptr;
    eng::Node* _particleNode = nullptr;
    /// Level-up panel: old (n1) and new (n2) value of each row: level, cards
    /// in a group, trade gain, action-point maximum, friend count, hit
    /// points. The rows of the trade, the action points, the friends and the
    /// missions are _levelupN1 to _levelupN4; the panel's button node sits
    /// below them.
    eng::TextLabel* _i0n1 = nullptr;
    eng::TextLabel* _i0n2 = nullptr;
    eng::TextLabel* _i1n1 = nullptr;
    eng::TextLabel* _i1n2 = nullptr;
    eng::TextLabel* _i2n1 = nullptr;
    eng::TextLabel* _i2n2 = nullptr;
    eng::TextLabel* _i3n1 = nullptr;
    eng::TextLabel* _i3n2 = nullptr;
    eng::TextLabel* _i4n1 = nullptr;
    eng::TextLabel* _i4n2 = nullptr;
    eng::TextLabel* _i5n1 = nullptr;
    eng::TextLabel* _i5n2 = nullptr;
    /// The mission of the new level and the next mission's level.
    eng::TextLabel* _i6 = nullptr;
    eng::TextLabel* _i7 = nullptr;
    eng::Node* _levelupN1 = nullptr;
    eng::Node* _levelupN2 = nullptr;
    eng::Node* _levelupN3 = nullptr;
    eng::Node* _levelupN4 = nullptr;
    eng::Node* _levelupMenuNode = nullptr;
    eng::Menu* _levelupMenu = nullptr;

private:
    void setTitle(const std::string& text);
    void enter(bool popup);
    void fillPopup(eng::List* rewards, const std::string& title);
    void addPlaceLabel(const std::string& text, float y);
    void leave();
    /// The card detail or the preview of the reward icon under the tap.
    void openPreviewAt(eng::Point tap);
    /// The level-mission rows: shown when a mission is at the new level
    /// and another is left; otherwise hidden and the rows below move up.
    void showLevelMissions(int level);

    eng::ScrollView* rewardList_ = nullptr;
    int battleKind_ = 0;
    int showType_ = 0;
    bool moved_ = false;
    bool levelupShown_ = false;
    bool leaving_ = false;
    eng::Point touchStart_;
    std::vector<std::string> lines_;
    std::vector<int> icons_;
};

using BattleRewardLayerLoader = eng::LayerLoaderFor<BattleRewardLayer>;
