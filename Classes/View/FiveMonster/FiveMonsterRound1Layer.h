#pragma once
#include <array>
#include <string>

#include "View/BaseLayer.h"
#include "View/FiveMonster/FiveRoundParts.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace eng {
class ColorLayer;
class MenuItem;
class Sprite;
class TextLabel;
}  // namespace eng

class FiveRoundInfo;

/// The first round's popup ("fiveMonsterRound1Layer.ccbi", z 1001 on the
/// running scene), drawn once from the tournament model when it loads: the
/// role's team id and members with their encourage bonus, the team's
/// standing in each round (wins, score, rank, the window in device local
/// time and a marker while the server clock is inside it), the winner
/// teams in the blocks of rounds not yet reached, and the team's rank once
/// all three rounds are listed. It swallows every touch (priority -141)
/// and closes when one ends. Reference-counted; owned by its scene.
class FiveMonsterRound1Layer : public BaseLayer,
                               public eng::MemberAssigner,
                               public eng::SelectorResolver,
                               public eng::NodeLoadedListener {
public:
    static constexpr int kTouchPriority = -141;
    static constexpr int kSceneZ = 1001;
    static constexpr int kSlots = FiveRoundParts::kMemberSlots;
    static constexpr int kRounds = 3;
    /// The second winner sits this far below the top of its block.
    static constexpr float kSecondWinnerDrop = 20;
    /// Ranks up to this one get the better rank text.
    static constexpr int kTopRank = 32;

    static FiveMonsterRound1Layer* create() { return eng::make<FiveMonsterRound1Layer>(); }
    bool init() { return BaseLayer::init(); }

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    /// The layout has no handlers.
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object*, const std::string&) override { return nullptr; }
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// Opening: the mask fades to 160 and the panel scales to 1 in 0.1 s.
    void playAction();
    /// Closing (once): the reverse, then removed; the team-info mode stays.
    void close();

    bool ccTouchBegan(eng::Touch* touch) override;
    void ccTouchMoved(eng::Touch*) override {}
    void ccTouchEnded(eng::Touch* touch) override;

    // Layout members: children of this popup, owned by it; index 0 is
    // member or round 1.
    eng::ColorLayer* _mask = nullptr;
    eng::Node* _contentNode = nullptr;
    std::array<eng::TextLabel*, kSlots> _n{};
    std::array<eng::Sprite*, kSlots> _card{};
    std::array<eng::Node*, kSlots> _node{};
    std::array<eng::TextLabel*, kSlots> _add{};
    std::array<eng::MenuItem*, kSlots> _btn{};
    eng::TextLabel* _idLabel = nullptr;
    eng::TextLabel* _infoLabel = nullptr;
    std::array<eng::Node*, kRounds> _roundNode{};
    std::array<eng::TextLabel*, kRounds> _winLabel{};
    std::array<eng::TextLabel*, kRounds> _score{};
    std::array<eng::TextLabel*, kRounds> _rank{};
    std::array<eng::Node*, kRounds> _startLabel{};
    std::array<eng::TextLabel*, kRounds> _timeLabel{};

private:
    /// Fills the block of the record's round; false for another round number.
    bool showRound(FiveRoundInfo* info);
    void showWinners(int rounds);

    bool closing_ = false;
};

using FiveMonsterRound1LayerLoader = eng::LayerLoaderFor<FiveMonsterRound1Layer>;
