#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/BaseLayer.h"
#include "View/SwordMenuDelegate.h"
#include "View/TitleMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace eng {
class SpriteItem;
class TextLabel;
}  // namespace eng

/// The Nanban defence mode's entry screen ("nanbanLayer.ccbi"): the round,
/// the record and whether the next reset is the first. Its buttons reset
/// the run (2035, a paid reset after confirmation) and ask for the group
/// (2040); the title bar's left button asks for the props shop (2015), its
/// right one for the defence view (2025), its drop-down for the VIP reset
/// rules (2098). Over a finished run (round above 0, last result 2) the
/// group and the defence are refused with "alert_nanban_10". The answers
/// switch to their screens. Reference-counted; owned by the main scene
/// while it is the current screen.
class NanbanLayer : public BaseLayer,
                    public eng::MemberAssigner,
                    public eng::SelectorResolver,
                    public eng::NodeLoadedListener,
                    public SwordMenuDelegate,
                    public TitleMenuDelegate,
                    public AlertBoxDelegate {
public:
    static constexpr int kHelpType = 1;
    /// The VIP level above which no reset can be bought.
    static constexpr int kTopVipLevel = 6;
    /// What the open two-button alert asks.
    enum AlertKind { kNoAlert = 0, kNoResetLeft = 1, kPaidReset = 2 };

    static NanbanLayer* create() { return eng::make<NanbanLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~NanbanLayer() override;

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// Shows the model's round, record and reset state.
    void setupView();
    /// True (after "alert_nanban_10") while the run is over and must be reset.
    [[nodiscard]] bool checkIfShouldReset();
    /// The reset dialogue: the first reset at once, a paid one confirmed,
    /// none left explained (or, below the top VIP level, the gold shop offered).
    void resetNum(eng::Object* sender);
    /// The group (2040), unless the run must be reset.
    void configLineup(eng::Object* sender);
    /// What the open two-button alert asks.
    [[nodiscard]] int getAlertKind() const { return alertKind_; }

    void onClickAlertOK() override;
    /// Any drop-down entry: the VIP reset rules (2098).
    void menuDelegate(int tag) override;
    const char* textLeftMenuItemLabel() override;
    const char* textRightMenuItemLabel() override;
    int onClickHelp() override { return kHelpType; }
    /// The props shop (2015), unless sliding.
    void onClickLeft() override;
    /// The defence view (2025), unless sliding or the run must be reset.
    void onClickRight() override;

    // Layout members: children of this screen, owned by it.
    eng::TextLabel* _resetTTF = nullptr;
    eng::TextLabel* _nanbanDes = nullptr;
    eng::TextLabel* _historyNumTTF = nullptr;
    eng::TextLabel* _currentNumTTF = nullptr;
    eng::SpriteItem* _resetMenuImage = nullptr;

private:
    void doGotPropsShop(eng::Object* posted);
    void doGotGroup(eng::Object* posted);
    void doGotDefense(eng::Object* posted);
    void doGotReset(eng::Object* posted);
    void doGotVipRules(eng::Object* posted);

    int alertKind_ = kNoAlert;
    std::string leftCaption_;
    std::string rightCaption_;
};

using NanbanLayerLoader = eng::LayerLoaderFor<NanbanLayer>;
