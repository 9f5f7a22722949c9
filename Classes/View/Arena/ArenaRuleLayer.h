#pragma once
#include <string>

#include "View/RuleSheetParts.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ScrollView.h"

/// The rules popup ("arenaRuleLayer.ccbi", z 990 and tag 960 on a scene,
/// z and tag 960 on the main scene): a dimmed panel whose vertical scroll
/// view holds the arena or the Nanban rules page; its close button removes
/// it. It swallows every touch (priority -144). Reference-counted; owned by
/// its scene.
class ArenaRuleLayer : public eng::Layer,
                       public eng::ScrollViewDelegate,
                       public eng::MemberAssigner,
                       public eng::SelectorResolver,
                       public eng::NodeLoadedListener,
                       public RuleSheetParts {
public:
    static constexpr int kTouchPriority = -144;

    static ArenaRuleLayer* create() { return eng::make<ArenaRuleLayer>(); }
    bool init() { return eng::Layer::init(); }

    /// Fills the panel with the arena rules page.
    void initArenaView();
    /// Fills the panel with the Nanban rules page.
    void initNanbanView();
    /// Opening: the panel fades to opacity 160 in 0.1 s.
    void playAction();
    /// The close button: removes the popup.
    void removeLayer(eng::Object* sender);

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    bool ccTouchBegan(eng::Touch* touch) override;

    /// The scroll view of the rules page; null until filled.
    eng::ScrollView* scrollView() const { return scrollView_; }

private:
    void buildView(const char* content, float contentHeight, float maxOffset);

    eng::ScrollView* scrollView_ = nullptr;
};

using ArenaRuleLayerLoader = eng::LayerLoaderFor<ArenaRuleLayer>;
