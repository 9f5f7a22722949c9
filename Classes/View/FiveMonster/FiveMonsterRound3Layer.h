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
class Sprite;
class TextLabel;
}  // namespace eng

class FiveBattleInfo;

/// The third round's popup ("fiveMonsterRound3Layer.ccbi", z 974 on the
/// running scene): the knockout of 16 teams in fifteen matches as a
/// bracket of 23 team heads and 29 score labels, drawn once from the
/// model's matches: every score, a cross on each head of a beaten team,
/// the final's "a:b" once it has a point, and the champion. Slots are
/// 2 × match + side (0 attacker, 1 defender). A tap on a head asks for its
/// team's members to vote (671); a touch elsewhere closes the popup. It
/// swallows every touch (priority -141, its heads -142): the team popup a
/// head opens (-143) and the card detail over it take their touches first.
/// Reference-counted; owned by its scene.
class FiveMonsterRound3Layer : public BaseLayer,
                               public eng::MemberAssigner,
                               public eng::SelectorResolver,
                               public eng::NodeLoadedListener {
public:
    static constexpr int kTouchPriority = -141;
    static constexpr int kHeadMenuPriority = -142;
    static constexpr int kSceneZ = 974;
    static constexpr int kHeads = 23;
    static constexpr int kScores = 29;
    static constexpr int kMatches = 15;
    static constexpr int kChampion = 23;
    static constexpr int kFinalScore = 29;
    /// The tag of the cross on a beaten team's head.
    static constexpr int kCrossTag = 777;
    static constexpr const char* kCrossFrame = "five_ui_x.png";

    static FiveMonsterRound3Layer* create() { return eng::make<FiveMonsterRound3Layer>(); }
    bool init() { return BaseLayer::init(); }

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// Opening: the mask fades to 160 and the panel scales to 1 in 0.1 s.
    void playAction();
    /// Closing (once): the reverse, then removed; the team-info mode back to normal.
    void close();

    /// Asks for the members of the team in `slot` (671); nothing when the
    /// slot's match is not listed.
    void showTeamInfo(int slot);
    /// Head `Head`'s button ("onClickBtnH1" to "onClickBtnH22"): the team
    /// of its slot; "onClickBtnH23", the champion: the final's winner, once
    /// the final is listed.
    template <int Head>
    void onClickBtnH(eng::Object*)
    {
        if (Head == kChampion) {
            showChampion();
        } else {
            showTeamInfo(slotOfHead(Head));
        }
    }
    /// The final's winner's members (671) when fifteen matches are listed.
    void showChampion();
    /// The slot head 1 to 22 stands for; -1 for any other.
    static int slotOfHead(int head);
    /// The head (1 to 22) drawing `slot`; 0 for the second stage's slots.
    static int headOfSlot(int slot);

    bool ccTouchBegan(eng::Touch* touch) override;
    void ccTouchMoved(eng::Touch*) override {}
    void ccTouchEnded(eng::Touch* touch) override;

    // Layout members: children of this popup, owned by it; index 0 unused.
    eng::ColorLayer* _mask = nullptr;
    eng::Node* _contentNode = nullptr;
    eng::Menu* _mainMenu = nullptr;
    eng::Sprite* _card[kHeads + 1] = {};
    eng::TextLabel* _s[kScores + 1] = {};

private:
    void drawMatch(int index, FiveBattleInfo* match);
    /// One side of a match: score label (0 none), head (0 none), picture.
    void drawSide(int scoreLabel, int head, int picture, int evolveStatus, int score, bool lost);
    void drawFinal(FiveBattleInfo* final);
    void askTeam(int id);

    bool closing_ = false;
};

using FiveMonsterRound3LayerLoader = eng::LayerLoaderFor<FiveMonsterRound3Layer>;
