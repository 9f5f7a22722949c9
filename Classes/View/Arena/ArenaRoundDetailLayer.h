#pragma once
#include <string>

#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

/// The opponent-detail popup ("arenaRoundDetailLayer.ccbi", z 974 on the
/// running scene): one opponent's head, name, level, four technology levels
/// and up to ten cards in two rows of five, read from the arena model (kind
/// 1, the bracket's player) or the Nanban model (kind 2, the next enemy
/// group). It swallows every touch (priority -146) and closes when the
/// first one ends. Reference-counted; owned by its scene.
class ArenaRoundDetailLayer : public BaseLayer, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    static constexpr int kArena = 1;
    static constexpr int kNanban = 2;
    static constexpr int kTouchPriority = -146;
    static constexpr int kMaxCards = 10;
    static constexpr int kCardsPerRow = 5;

    static ArenaRoundDetailLayer* create() { return eng::make<ArenaRoundDetailLayer>(); }
    bool init() { return BaseLayer::init(); }

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// Keeps `kind` (0 or below counts as kArena) and fills the popup from
    /// that kind's model; another kind fills nothing. Always true.
    bool initWiteType(int kind);
    /// The kind kept by initWiteType.
    int getKind() const { return kind_; }

    bool ccTouchBegan(eng::Touch* touch) override;
    void ccTouchMoved(eng::Touch*) override {}
    void ccTouchEnded(eng::Touch* touch) override;

    // Layout members: children of this popup, owned by it.
    eng::Node* _contentNode = nullptr;
    eng::Node* _oppHandCardNode = nullptr;
    eng::TextLabel* _tech1LevelLabel = nullptr;
    eng::TextLabel* _tech2LevelLabel = nullptr;
    eng::TextLabel* _tech3LevelLabel = nullptr;
    eng::TextLabel* _tech4LevelLabel = nullptr;
    eng::Sprite* _headImg = nullptr;
    eng::TextLabel* _nameLabel = nullptr;
    eng::TextLabel* _levelLabel = nullptr;

private:
    void setupView();

    int kind_ = kArena;
};

using ArenaRoundDetailLayerLoader = eng::LayerLoaderFor<ArenaRoundDetailLayer>;
