#pragma once
#include <string>

#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace eng {
class ColorLayer;
class Menu;
class TextLabel;
}  // namespace eng

/// The tournament's encourage popup ("fiveMonsterEncourageLayer.ccbi") over
/// the team room: the role's team id and encourage level, and the next
/// level's silver and gold prices with their chances. Its buttons try
/// (request 662, kind 1 or 2, no confirmation); a success takes the level
/// the server names, posts "got72" and shows the next offer, or closes the
/// popup when no level follows. It swallows every touch (priority -141, its
/// buttons -142); lifting a finger elsewhere closes it. Reference-counted;
/// owned by the scene it was added to until its closing ends; main thread.
class FiveMonsterEncourageLayer : public BaseLayer,
                                  public eng::MemberAssigner,
                                  public eng::SelectorResolver,
                                  public eng::NodeLoadedListener {
public:
    static constexpr int kTouchPriority = -141;
    static constexpr int kMenuPriority = -142;
    static constexpr int kSilver = 1;
    static constexpr int kGold = 2;
    static constexpr int kZOrder = 975;
    static constexpr const char* kLayout = "fiveMonsterEncourageLayer.ccbi";

    static FiveMonsterEncourageLayer* create() { return eng::make<FiveMonsterEncourageLayer>(); }
    /// Reads the popup, adds it to the running scene at kZOrder and opens
    /// it; null (logged) when the layout or the scene is missing.
    static FiveMonsterEncourageLayer* openOnScene();
    bool init() { return BaseLayer::init(); }
    ~FiveMonsterEncourageLayer() override;

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    /// The team id, the offers, the closed state, touch on and the answer observed.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// The next level's offers and the current level; closes when no level follows.
    void showInfo();
    /// Opening: the mask fades to 160 and the panel scales to 1 in 0.1 s.
    void playAction();
    /// Closes (once): touch off, mask and panel go in 0.1 s, then it is removed.
    void close();
    /// A silver attempt (662, kind 1).
    void onClick1(eng::Object* sender);
    /// A gold attempt (662, kind 2).
    void onClick2(eng::Object* sender);
    /// Answer 662: `u8 result`, when non-zero `u8 outcome`, when non-zero
    /// `i32` (skipped) and `i32 level`. A refusal or a cut body changes
    /// nothing; a failed attempt shows "text_info_136"; a success
    /// "text_info_137", the new level, the next offer and "got72".
    void doEncourageDone(eng::Object* answer);

    bool ccTouchBegan(eng::Touch* touch) override;
    void ccTouchMoved(eng::Touch*) override {}
    void ccTouchEnded(eng::Touch* touch) override;

    bool isClosing() const { return isClosing_; }

    // Layout members: children of this popup, owned by it.
    eng::TextLabel* _idLabel = nullptr;
    eng::TextLabel* _addLabel = nullptr;
    eng::TextLabel* _cost1 = nullptr;
    eng::TextLabel* _gl1 = nullptr;
    eng::TextLabel* _cost2 = nullptr;
    eng::TextLabel* _gl2 = nullptr;
    eng::ColorLayer* _mask = nullptr;
    eng::Node* _contentNode = nullptr;
    eng::Menu* _alertMenu1 = nullptr;

private:
    void attempt(int kind);

    bool isClosing_ = false;
};

using FiveMonsterEncourageLayerLoader = eng::LayerLoaderFor<FiveMonsterEncourageLayer>;
