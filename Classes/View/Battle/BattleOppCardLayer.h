#pragma once
#include <string>

#include "engine/core/Geometry.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/scene/Layer.h"

namespace eng {
class ColorLayer;
class Sprite;
class TextLabel;
}  // namespace eng
class Card;

/// The opponent's side during a battle ("battleOppCardLayer.ccbi"): the
/// first ten of its battle cards in playing order, the levels of its four
/// technology kinds and, in a campaign level, the star goal, which it also
/// writes into the battle model at load for the result screen. Built hidden;
/// shown over the paused battle, closed by a touch (priority -129, swallowed)
/// that resumes it. Draws clipped to its own rectangle, so the panel slides
/// in unseen from outside. Reference-counted; owned by the battle scene.
class BattleOppCardLayer : public eng::Layer, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    static constexpr int kTouchPriority = -129;
    /// At most this many cards are shown.
    static constexpr std::size_t kShownCards = 10;

    static BattleOppCardLayer* create() { return eng::make<BattleOppCardLayer>(); }
    bool init() { return eng::Layer::init(); }

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    /// The cards and technology levels, from the battle and its type.
    void initOppHandCard();
    /// True when `a` is shown before `b`: shorter cool-down, then higher
    /// face, then higher suit, then the smaller player card id.
    static bool opp_hand_card_callback(Card* a, Card* b);

    /// Shows the layer, touch on; the mask darkens and the panel slides in.
    void showContent();
    /// Touch off; the mask clears and the panel slides out, then hideMe().
    void hideContent();
    /// Hidden, the mask clear.
    void hideMe();

    bool ccTouchBegan(eng::Touch* touch) override;
    /// Closes the view and resumes the battle scene.
    void ccTouchEnded(eng::Touch* touch) override;

    /// Draws the children between the scissor test's switches.
    void visit() override;
    /// The layer's rectangle in world space: its origin, and its size
    /// scaled by itself and every ancestor.
    eng::Rect clipRect() const;

    eng::ColorLayer* _mask = nullptr;
    eng::Node* _contentNode = nullptr;
    eng::Node* _oppHandCardNode = nullptr;
    eng::TextLabel* _tech1LevelLabel = nullptr;
    eng::TextLabel* _tech2LevelLabel = nullptr;
    eng::TextLabel* _tech3LevelLabel = nullptr;
    eng::TextLabel* _tech4LevelLabel = nullptr;
    eng::Node* _levelDescNode = nullptr;
    eng::TextLabel* _levelDescLabel = nullptr;
    eng::Sprite* _star1 = nullptr;
    eng::Sprite* _star2 = nullptr;
    eng::Sprite* _star3 = nullptr;
    eng::Sprite* _lightStar = nullptr;

private:
    void initStarGoal();
};

using BattleOppCardLayerLoader = eng::LayerLoaderFor<BattleOppCardLayer>;
