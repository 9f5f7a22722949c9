#pragma once
#include <string>

#include "View/BaseLayer.h"
#include "View/SwordMenuDelegate.h"
#include "View/TitleMenuDelegate.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/layout/SelectorResolver.h"

namespace eng {
class Node;
class TextLabel;
class Touch;
}  // namespace eng

class NanbanCardGroupBigNode;

/// The Nanban defence screen of the current round
/// ("nanbanGotoDefenseLayer.ccbi"): the role's HP bar, up to four buff
/// icons and the battle cards. Its button asks for the next enemy (2030)
/// when a group is saved; the title bar's left button goes to the group
/// screen, its right one begins the defence (battle type 15, 2099), its
/// drop-down asks for the owned props (2020). A touch on a battle card
/// opens that card's detail. Reference-counted; owned by the main scene
/// while it is the current screen.
class NanbanGotoDefenseLayer : public BaseLayer,
                               public eng::MemberAssigner,
                               public eng::SelectorResolver,
                               public eng::NodeLoadedListener,
                               public SwordMenuDelegate,
                               public TitleMenuDelegate {
public:
    static constexpr int kHelpType = 1;
    /// How many buff icons the screen has places for.
    static constexpr int kBuffPlaces = 4;
    static constexpr int kBuffZ = -10;
    /// Where the enemy popup sits on the running scene.
    static constexpr int kEnemyPopupZ = 974;

    static NanbanGotoDefenseLayer* create() { return eng::make<NanbanGotoDefenseLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~NanbanGotoDefenseLayer() override;

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// The HP bar, then the buffs.
    void setupView();
    /// The HP bar (0 % without a full HP) and "current/full".
    void showHpProgress();
    /// One icon per buff when there are 1 to 4; none otherwise.
    void showBuff();
    /// The next enemy (2030) when a group is saved, else "alert_notice_nanban_8".
    void showEnemyCardGroup(eng::Object* sender);

    /// Any drop-down entry: the owned props (2020).
    void menuDelegate(int tag) override;
    const char* textLeftMenuItemLabel() override;
    const char* textRightMenuItemLabel() override;
    int onClickHelp() override { return kHelpType; }
    /// The group screen, unless sliding.
    void onClickLeft() override;
    /// Begins the defence when the group has battle cards, unless sliding.
    void onClickRight() override;

    bool ccTouchBegan(eng::Touch* touch) override;
    /// A battle card under the touch: its detail.
    void ccTouchEnded(eng::Touch* touch) override;

    virtual NanbanCardGroupBigNode* getCardGroupBigNode() const { return cardGroupBigNode_; }
    virtual void setCardGroupBigNode(NanbanCardGroupBigNode* value) { cardGroupBigNode_ = value; }

    // Layout members: children of this screen, owned by it.
    eng::Node* _cardGroupPlace = nullptr;
    eng::Node* _progressPlace = nullptr;
    eng::TextLabel* _hpTTF = nullptr;
    eng::Node* _buff1 = nullptr;
    eng::Node* _buff2 = nullptr;
    eng::Node* _buff3 = nullptr;
    eng::Node* _buff4 = nullptr;

private:
    void doGotProps(eng::Object* posted);
    void doGotEnemyDetail(eng::Object* posted);

    // A child of _cardGroupPlace; the node tree owns it.
    NanbanCardGroupBigNode* cardGroupBigNode_ = nullptr;
    std::string leftCaption_;
    std::string rightCaption_;
};

// Registered with the node loader, as its layout's root is a plain node.
using NanbanGotoDefenseLayerLoader = eng::NodeLoaderFor<NanbanGotoDefenseLayer>;
