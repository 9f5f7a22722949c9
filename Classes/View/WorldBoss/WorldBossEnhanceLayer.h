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

/// The world boss bonus popup ("worldBossEnhanceLayer.ccbi", z and tag
/// 1001 on the boss screen): the prices and chances of the next level's
/// silver and gold attempts and the bonus the role has. Its buttons try
/// (command 538, option 1 or 2, no confirmation); a success raises the
/// role's level, posts "got64" and shows the next offer, or closes the
/// popup at the top level. It swallows every touch (priority -142, its
/// buttons too); lifting a finger elsewhere closes it. Reference-counted;
/// owned by the boss screen.
class WorldBossEnhanceLayer : public BaseLayer,
                              public eng::MemberAssigner,
                              public eng::SelectorResolver,
                              public eng::NodeLoadedListener {
public:
    static constexpr int kTouchPriority = -142;
    static constexpr int kSilver = 1;
    static constexpr int kGold = 2;

    static WorldBossEnhanceLayer* create() { return eng::make<WorldBossEnhanceLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~WorldBossEnhanceLayer() override;

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// The next level's offers and the current bonus; closes at the top level.
    void showInfo();
    /// Opening: touch on, the mask fades to 160 and the panel scales to 1 in 0.1 s.
    void playAction();
    /// Closes (once): touch off, mask and panel go in 0.1 s, then it is removed.
    void close();
    /// A silver attempt (538, option 1).
    void onClick1(eng::Object* sender);
    /// A gold attempt (538, option 2).
    void onClick2(eng::Object* sender);
    /// Answer 538: `u8 accepted`, when non-zero `u8 succeeded`. A refusal
    /// or a cut body does nothing; a failure shows "text_info_136"; a
    /// success "text_info_137", the level + 1, the offers again, "got64".
    void doEnhanceDone(eng::Object* body);

    bool ccTouchBegan(eng::Touch* touch) override;
    void ccTouchMoved(eng::Touch*) override {}
    void ccTouchEnded(eng::Touch* touch) override;

    bool isClosing() const { return isClosing_; }

    // Layout members: children of this popup, owned by it.
    eng::ColorLayer* _mask = nullptr;
    eng::Node* _mainNode = nullptr;
    eng::TextLabel* _cost1 = nullptr;
    eng::TextLabel* _gl1 = nullptr;
    eng::TextLabel* _cost2 = nullptr;
    eng::TextLabel* _gl2 = nullptr;
    eng::TextLabel* _addLabel = nullptr;
    eng::Menu* _alertMenu = nullptr;

private:
    bool isClosing_ = false;
};

using WorldBossEnhanceLayerLoader = eng::LayerLoaderFor<WorldBossEnhanceLayer>;
