#pragma once
#include <string>

#include "View/Card/CardNode.h"
#include "View/CardGroup/CardGroupNode.h"
#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/core/Geometry.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/SelectorResolver.h"

namespace eng {
class SpriteItem;
class TextLabel;
}  // namespace eng

class Card;
class CardGroup;

/// The card-team screen of the main scene ("cardGroupLayer.ccbi"), a
/// content screen that slides in: five group tabs, the slot board of the
/// shown group, the role's HP and the group's totals. A tab makes its group
/// current here; the final choice is reported once (104) when the screen
/// goes. Dragging a face more than 6 points reorders the board and the
/// card-group model's copy, saved (103) when the finger lifts; the role's
/// group follows only the server's yes, a refusal redraws the board. A tap
/// on a usable slot opens the editor. The tutorial's presses tap its first
/// four slots ("guide10", "guide33", "guide34", "guide41"), open the sale
/// ("guide36") and press its left button ("guide21"). Reference-counted;
/// owned by the main scene while it is the current screen.
class CardGroupLayer : public SlideInLayer,
                       public SwordMenuDelegate,
                       public eng::MemberAssigner,
                       public eng::SelectorResolver {
public:
    /// Highest level at which the level-up is still locked.
    static constexpr int kUpgradeLockedTo = 104;
    static constexpr int kHelpTopic = 1;
    static constexpr int kTabCount = 5;
    /// A finger must move more than this (in whole points) to drag.
    static constexpr int kDragThreshold = 6;
    static constexpr int kDraggedZ = 3;
    static constexpr float kDragScale = 1.2f;
    static constexpr float kScaleSeconds = 0.1f;
    static constexpr float kMoveSeconds = 0.2f;
    static constexpr const char* kBoardLayout = "cardGroupNode.ccbi";

    static CardGroupLayer* create() { return eng::make<CardGroupLayer>(); }
    ~CardGroupLayer() override;

    /// Makes the role's current group the edited one, shows it on the
    /// board with its tab lit, disables the tabs the role's level lacks.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    /// Reports a changed current group (104), or takes back a switch to an
    /// empty group.
    void onExit() override;

    /// Taps on slots 0 to 3.
    void chooseCard1st(eng::Object* sender);
    void chooseCard2nd(eng::Object* sender);
    void chooseCard3rd(eng::Object* sender);
    void chooseCard4th(eng::Object* sender);
    /// The sale screen.
    void changeLayerToSell(eng::Object* sender);
    /// The level-up workbench, once the campaign has gone past level 104.
    void onClickLeft(eng::Object* sender);
    /// The editor adding members to the group.
    void onClickRight(eng::Object* sender);
    /// A tab (its tag is the group id): lights it and, when the role has
    /// that group, makes it current and shows it; nothing is sent.
    void onClickGroupTab(eng::Object* sender);
    /// Asks the deputy model for the shown group's fetters.
    void showDeputyView(eng::Object* sender);
    /// The fetters arrived: their popup, or "deputy_alert_4" without any.
    void showDeputyLayer(eng::Object* sender);

    void onClickLeft() override { onClickLeft(nullptr); }
    void onClickRight() override { onClickRight(nullptr); }
    int onClickHelp() override { return kHelpTopic; }
    const char* textLeftMenuItemLabel() override;
    const char* textRightMenuItemLabel() override;

    /// A tap on a slot: a usable slot (below the role level's group size)
    /// opens the editor to replace its card, or to fill it when it is empty;
    /// a locked slot does nothing.
    void chooseSlot(int slot);

    void ccTouchesBegan(const eng::TouchSet& touches) override;
    void ccTouchesMoved(const eng::TouchSet& touches) override;
    void ccTouchesEnded(const eng::TouchSet& touches) override;

    CardGroupNode* getBoard() const { return board_.get(); }
    bool isDragging() const { return dragging_; }

    eng::Node* _cardPlaceholder = nullptr;
    eng::TextLabel* _playerHpLabel = nullptr;
    eng::TextLabel* _cardHpLabel = nullptr;
    eng::TextLabel* _cardAttackLabel = nullptr;
    eng::SpriteItem* _cardGroupTabItem[kTabCount] = {};
    eng::TextLabel* _cardGroupTabLabel[kTabCount] = {};
    eng::Node* _menuTTFHolder = nullptr;

private:
    void highlightCardGroupTab(int id);
    void refreshTotals();
    /// The board shows the role's current group again.
    void redrawBoard(eng::Object* sender = nullptr);
    /// Every face but the dragged one slides to its slot.
    void moveAction();
    void startDrag(eng::Point touch);
    void dragTo(eng::Point touch);
    void endDrag();

    eng::Ref<CardGroupNode> board_;
    int openingGroupId_ = 0;
    int dragIndex_ = -1;
    eng::Point touchStart_;
    eng::Point dragTouch_;
    eng::Point moveStart_;
    bool dragging_ = false;
    bool animating_ = false;
    eng::Ref<CardNode> moveNode_;
    std::string leftCaption_;
    std::string rightCaption_;
};

using CardGroupLayerLoader = eng::LayerLoaderFor<CardGroupLayer>;
