#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/core/Geometry.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/SelectorResolver.h"

class NightmareStage;

namespace eng {
class MenuItem;
class Sprite;
class TextLabel;
}  // namespace eng

/// The dungeon detail screen ("stageInfoLayer.ccbi"), a content screen of
/// the main scene that slides in, with tutorial picture 2 the first time:
/// the current dungeon's name, floor progress, description, boss heads and
/// sweeps; tabs for the difficulties of its group; reset (request 222,
/// paid unless free, up to the VIP level's limit), sync (223), sweep (227)
/// and enter (the helper choice, then the battle-ready screen and the
/// dungeon). Reference-counted; owned by the main scene while it is the
/// current screen.
class StageInfoLayer : public SlideInLayer,
                       public eng::SelectorResolver,
                       public eng::MemberAssigner,
                       public SwordMenuDelegate,
                       public AlertBoxDelegate {
public:
    static constexpr int kHelpTopic = 4;
    /// `alertMode`: what the open alert's OK runs.
    static constexpr int kAlertPaidReset = 1;
    static constexpr int kAlertResetLimit = 2;
    static constexpr int kAlertSync = 3;
    static constexpr int kAlertSweep = 4;
    static constexpr int kTabs = 3;

    static StageInfoLayer* create() { return eng::make<StageInfoLayer>(); }
    bool init() { return SlideInLayer::init(); }
    ~StageInfoLayer() override;

    /// Title bar, the dungeon's saved state, the information (enter off for
    /// a cleared dungeon), the slide and the answer observers.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    /// Shows the current dungeon: name, floor progress or the cleared note,
    /// description (its first "\n" a line break), boss heads and names,
    /// sweep texts and buttons; refreshes the title bar's buttons (enter
    /// off while the dungeon is cleared).
    void updateInfo();
    /// Reset: beyond the VIP limit (and not free) the limit alert, which
    /// leads to the VIP screen; free, request 222 at once; else the priced
    /// confirmation.
    void onClickLeft() override;
    /// Enter: a dungeon entered before whose state the device lacks asks
    /// for a sync first; else the helper choice (more than two strangers
    /// known) or request 510.
    void onClickRight() override;
    /// Sweep (any of the three buttons): no sweeps left, a sync first, or
    /// the confirmation.
    void onClickWipe(eng::Object* sender);
    /// Sync: the confirmation.
    void onClickSyn(eng::Object* sender);
    /// OK of the confirmations: the sweep (227, unless none is left any
    /// more), the sync (223), the paid reset (222), else the VIP screen.
    void onClickAlertOK() override;
    /// "menu_18" for the limit alert; else the alert's own.
    const char* textAlertLeftMenuItemLabel() override;
    int onClickHelp() override { return kHelpTopic; }
    const char* textRightMenuItemLabel() override;
    const char* textLeftMenuItemLabel() override;

    /// Answer 222 (`u8 result`): the dungeon is reset (a paid reset
    /// counted) and entered afresh; 0 changes nothing.
    void doReset(eng::Object* body);
    /// Answer 227 (`u8 result`): one sweep fewer and the dungeon cleared; 0
    /// changes nothing.
    void doWipeDone(eng::Object* body);
    /// "got45": the sync arrived.
    void doGotSynFb(eng::Object* sender);
    /// "got15": the rewards granted, in the reward popup under the
    /// dungeon's name.
    void doHaveReward(eng::Object* rewards);

    /// A touch ending at x 15 to 305 in one of the three bands above and
    /// below `_contentNode` picks that difficulty tab.
    void ccTouchesEnded(const eng::TouchSet& touches) override;
    /// The tab (1 to 3) a touch at `location` picks, or 0.
    int tabAt(eng::Point location) const;
    /// Tab `tab` marked; the group's dungeon of that type, first of the
    /// nightmare list then of the activity list, becomes current and shown.
    void chooseTab(int tab);

    int getAlertMode() const { return alertMode_; }

    eng::TextLabel* _nameLabel = nullptr;
    eng::TextLabel* _levelLabel = nullptr;
    eng::TextLabel* _tipLabel = nullptr;
    eng::TextLabel* _infoLabel = nullptr;
    eng::TextLabel* _proLabel = nullptr;
    eng::Sprite* _leftHead = nullptr;
    eng::Sprite* _rightHead = nullptr;
    eng::TextLabel* _leftNameLabel = nullptr;
    eng::TextLabel* _rightNameLabel = nullptr;
    eng::Node* _menu1Node = nullptr;
    eng::MenuItem* _wipeMenu1 = nullptr;
    eng::MenuItem* _wipeMenu2 = nullptr;
    eng::MenuItem* _wipeMenu3 = nullptr;
    eng::Node* _btnNode1 = nullptr;
    eng::Node* _btnNode2 = nullptr;
    eng::Node* _btnNode3 = nullptr;
    eng::Node* _yes1 = nullptr;
    eng::Node* _yes2 = nullptr;
    eng::Node* _yes3 = nullptr;
    eng::Node* _contentNode = nullptr;
    eng::TextLabel* _wipeLabel1 = nullptr;
    eng::TextLabel* _wipeLabel2 = nullptr;
    eng::TextLabel* _wipeLabel3 = nullptr;
    eng::Node* _rewardPos1 = nullptr;
    eng::Node* _rewardPos2 = nullptr;
    eng::Node* _rewardPos3 = nullptr;

protected:
    /// Tutorial picture 2.
    int guidePicture() const override { return 2; }

private:
    void setUpTitle();
    /// `dungeon` current with its saved state, shown.
    void showDungeon(NightmareStage* dungeon);
    /// The title bar's buttons again; enter stays off while the dungeon is
    /// cleared.
    void refreshButtons();
    /// Raises a two-button confirmation whose OK runs `mode`.
    void confirm(int mode, const std::string& text);
    /// The enter or sweep needs the dungeon's state from the server first.
    bool needsSync() const;
    void sendForDungeon(short command);

    int alertMode_ = 0;
    std::string leftCaption_;
    std::string rightCaption_;
    std::string alertLeftCaption_;
};

using StageInfoLayerLoader = eng::LayerLoaderFor<StageInfoLayer>;
