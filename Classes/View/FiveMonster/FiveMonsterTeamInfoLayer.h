#pragma once
#include <array>
#include <string>

#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace eng {
class ColorLayer;
class Menu;
class MenuItem;
class TextLabel;
}  // namespace eng

/// The popup of a tournament team ("fiveMonsterTeamInfoLayer.ccbi", z 975
/// on the running scene): the team's id and up to five member rows. Its
/// action button applies to join the team (672) or, opened from a round
/// view in the support mode, votes for it (686); the mode is read once,
/// when it loads, and the model's mode goes back to normal. It swallows
/// every touch (priority -143) and closes only by its buttons.
/// Reference-counted; owned by its scene.
class FiveMonsterTeamInfoLayer : public BaseLayer,
                                 public eng::MemberAssigner,
                                 public eng::SelectorResolver,
                                 public eng::NodeLoadedListener {
public:
    static constexpr int kSlots = 5;
    static constexpr int kZ = 975;
    static constexpr int kTouchPriority = -143;
    static constexpr int kMenuPriority = -143;
    static constexpr int kModeApply = 1;
    static constexpr int kModeVote = 2;

    static FiveMonsterTeamInfoLayer* create() { return eng::make<FiveMonsterTeamInfoLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~FiveMonsterTeamInfoLayer() override;

    /// Reads the popup for the model's current team onto the running scene
    /// and opens it; null (logged) without a scene or layout.
    static FiveMonsterTeamInfoLayer* openOnRunning();

    /// Opening: the mask fades to 160 and the panel scales to 1 in 0.1 s.
    void playAction();
    /// Closing: both go back in 0.1 s, then the popup removes itself.
    void removeMe();

    /// The action button: vote (686) in the vote mode, else apply (672).
    void onClickOK(eng::Object* sender);
    void onClickCancel(eng::Object* sender);
    /// Answer 672: `u8 result`; not 0: alert and close.
    void doGotApply(eng::Object* answer);
    /// Answer 686: `u8 result`; not 0: voted, button off, alert; stays open.
    void doVoteDone(eng::Object* answer);

    /// kModeApply or kModeVote.
    int getMode() const { return mode_; }

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    void registerWithTouchDispatcher() override;
    /// Takes every touch: nothing under the popup reacts.
    bool ccTouchBegan(eng::Touch* touch) override;

    eng::ColorLayer* _mask = nullptr;
    eng::Node* _mainNode = nullptr;
    eng::Menu* _alertMenu1 = nullptr;
    eng::TextLabel* _idLabel = nullptr;
    eng::TextLabel* _leftInfoLabel = nullptr;
    std::array<eng::Node*, kSlots> _tbg{};
    std::array<eng::Node*, kSlots> _node{};
    eng::MenuItem* _leftBtn = nullptr;

private:
    void showTeam();

    int mode_ = kModeApply;
    /// The request sent and not answered yet (0 none): only its answer acts.
    short pending_ = 0;
    bool closing_ = false;
};

using FiveMonsterTeamInfoLayerLoader = eng::LayerLoaderFor<FiveMonsterTeamInfoLayer>;
