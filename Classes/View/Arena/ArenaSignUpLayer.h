#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/Arena/ArenaCardGroupNode.h"
#include "View/BaseLayer.h"
#include "View/Card/CardNode.h"
#include "View/SwordMenuDelegate.h"
#include "engine/core/Geometry.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace eng {
class SpriteItem;
class TextLabel;
}  // namespace eng

/// The sign-up screen of the arena kind chosen on the hub
/// ("arenaSignUpLayer.ccbi"): the player's best and previous results, the
/// team strip, and by sign-up state and stage the sign-up button (901,
/// behind a confirmation) or the team-change button (915). While the team
/// may be edited (not signed up, or signed up in stage 3) a card dragged
/// more than 6 points reorders the team and a tap on a slot opens the team
/// screen for it. The title bar leads to the charts (910), to the whole
/// team, or to the arena battle reports (404 type 20). Reference-counted;
/// owned by the main scene while it is the current screen.
class ArenaSignUpLayer : public BaseLayer,
                         public SwordMenuDelegate,
                         public AlertBoxDelegate,
                         public eng::MemberAssigner,
                         public eng::SelectorResolver,
                         public eng::NodeLoadedListener {
public:
    /// A finger must move more than this (whole points) to drag a card.
    static constexpr int kDragThreshold = 6;
    static constexpr int kDraggedZ = 3;
    static constexpr int kCardZ = 2;
    static constexpr float kDragScale = 1.2f;
    static constexpr float kScaleSeconds = 0.1f;
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr int kHelpPage = 14;
    /// The stage in which a signed-up player may change the team, and the
    /// stages in which a signed-up player sees the charts.
    static constexpr int kTeamChangeStage = 3;
    static constexpr int kFirstChartsStage = 5;
    static constexpr int kLastChartsStage = 6;
    static constexpr int kSignUpStage = 1;

    static ArenaSignUpLayer* create() { return eng::make<ArenaSignUpLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~ArenaSignUpLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;

    /// Sign-up: "alert_info_81" for an empty team, else the confirmation.
    void onClickSignUp(eng::Object* sender);
    /// Team change: request 915, or "alert_info_81" for an empty team.
    void onClickChange(eng::Object* sender);
    /// Request 901 with the team in slot order; "alert_info_81" when empty.
    void processSave();

    void onClickAlertOK() override;
    void onClickAlertCancel() override;
    const char* textAlertLeftMenuItemLabel() override;
    const char* textAlertRightMenuItemLabel() override;

    /// Charts (910); ignored while the screen slides.
    void onClickLeft() override;
    /// The whole team screen while the team may change, else the arena
    /// battle reports; ignored while the screen slides.
    void onClickRight() override;
    const char* textLeftMenuItemLabel() override;
    const char* textRightMenuItemLabel() override;
    int onClickHelp() override { return kHelpPage; }

    /// "got_arena_2002": signed up; back to the hub.
    void doGotCardSave(eng::Object* sender);
    /// "got_arena_2003": the charts arrived.
    void doGotArenaCharts(eng::Object* sender);
    /// "got_arena_2005": the arena battle reports arrived.
    void doGotArenaReport(eng::Object* sender);
    /// Answer 915: "alert_info_140" when saved, else "alert_info_141".
    void arenaSaveUpdateResult(eng::Object* body);

    /// Prepares the team screen for one slot (a widget, or null for an
    /// empty slot) and switches to it.
    void chooseCard(CardNode* widget);

    void ccTouchesBegan(const eng::TouchSet& touches) override;
    void ccTouchesMoved(const eng::TouchSet& touches) override;
    void ccTouchesEnded(const eng::TouchSet& touches) override;

    /// The team may be reordered and its slots opened.
    static bool teamEditable();
    ArenaCardGroupNode* getCardGroupNode() const { return strip_.get(); }
    bool isDragging() const { return dragging_; }

    eng::Node* _cardPlaceHold = nullptr;
    eng::TextLabel* _hisRankLabel = nullptr;
    eng::TextLabel* _preScoreLabel = nullptr;
    eng::TextLabel* _titleSignedLabel = nullptr;
    eng::TextLabel* _titleUnSignLabel = nullptr;
    eng::TextLabel* _leftTextLabel = nullptr;
    eng::TextLabel* _changePlayerTTF = nullptr;
    eng::Node* _titleSignedNode = nullptr;
    eng::Node* _titleUnSignNode = nullptr;
    eng::Node* _semiFinalNode = nullptr;
    eng::SpriteItem* _signUpMenuItem = nullptr;
    eng::SpriteItem* _changePlayerMenuItem = nullptr;

private:
    void setupView();
    void showResults(bool signedUp);
    void startDrag(eng::Point touch);
    void dragTo(eng::Point touch);
    void endDrag();
    /// Every widget slides to its slot, the dragged one only once dropped.
    void moveAction();

    eng::Ref<ArenaCardGroupNode> strip_;
    eng::Ref<CardNode> moveNode_;
    int moveIndex_ = 0;
    bool dragging_ = false;
    bool sliding_ = false;
    eng::Point touchStart_;
    eng::Point moveStart_;
    std::string leftCaption_;
    std::string rightCaption_;
    std::string okCaption_;
    std::string cancelCaption_;
};

using ArenaSignUpLayerLoader = eng::LayerLoaderFor<ArenaSignUpLayer>;
