#pragma once
#include <array>
#include <string>

#include "View/BaseLayer.h"
#include "View/Refine/RefineRewardSlots.h"
#include "View/SwordMenuDelegate.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

class Card;

namespace eng {
class Sprite;
}  // namespace eng

/// Card refining ("refineCardLayer.ccbi"): four card slots filled from the
/// growth model's chosen cards, in the order chosen, and five reward slots
/// showing the last preview (168). A slot or the left button opens the
/// picker; the fast pick adds the lowest unlocked cards of three stars or
/// more not chosen yet and asks for a preview; the right button refines
/// (164), which on success takes the cards from the role and starts a new
/// selection. The rewards arrive as "got4" and show in the reward popup.
/// Reference-counted; owned by the main scene while it is the current screen.
class RefineCardLayer : public BaseLayer,
                        public eng::NodeLoadedListener,
                        public eng::SelectorResolver,
                        public eng::MemberAssigner,
                        public SwordMenuDelegate {
public:
    static constexpr int kCardSlots = 4;
    static constexpr int kMinStarExclusive = 2;
    static constexpr int kHelpTopic = 29;
    static constexpr int kRefineType = 2;

    static RefineCardLayer* create() { return eng::make<RefineCardLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~RefineCardLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;

    /// Redraws the slots from the growth model.
    void reset();

    /// The card slots: the picker.
    void onClickPick(eng::Object* sender);
    /// Fills the free slots with the lowest unlocked cards not chosen yet,
    /// then asks for the preview of the chosen cards.
    void onClickFastPick(eng::Object* sender);

    /// Answer 168: the rewards of the preview.
    void doGetRewardShow(eng::Object* answer);
    /// Answer 164: on success the chosen cards leave the role.
    void doGotRefine(eng::Object* answer);
    /// "got4": the reward popup.
    void doGotRewardList(eng::Object* rewards);

    /// The picker.
    void onClickLeft() override;
    /// Refine (164) of the chosen cards.
    void onClickRight() override;
    int onClickHelp() override { return kHelpTopic; }
    const char* textLeftMenuItemLabel() override;
    const char* textRightMenuItemLabel() override;

    /// The cards shown in the slots, in slot order.
    eng::List* getShown() const { return shown_.get(); }
    const RefineRewardSlots& rewardSlots() const { return rewards_; }
    /// Whether `card` may be refined at all: more than two stars.
    static bool offered(Card* card);

    std::array<eng::Sprite*, kCardSlots> _heroAdd{};
    std::array<eng::Node*, kCardSlots> _hero{};

private:
    eng::Ref<eng::List> shown_ = eng::List::create();
    RefineRewardSlots rewards_;
    std::string leftCaption_;
    std::string rightCaption_;
};

using RefineCardLayerLoader = eng::LayerLoaderFor<RefineCardLayer>;
