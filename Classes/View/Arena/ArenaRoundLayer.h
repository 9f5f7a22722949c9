#pragma once
#include <string>

#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace eng {
class List;
class Menu;
class Sprite;
class SpriteItem;
class TextLabel;
}  // namespace eng

class ArenaBattleInfo;

/// The arena's knockout bracket ("arenaRoundLayer.ccbi", z 974 on the
/// running scene), drawn once at load from the arena model's matches: the
/// full bracket (more than 7 matches, from the round of 16) or the short
/// one (from the quarter-finals), with a cross on every loser, the final's
/// score and the champion. A tap on a filled head asks for that player's
/// detail (920). It swallows every touch (priority -145, its heads -146)
/// and closes when a touch beside the heads ends. Reference-counted; owned
/// by its scene.
class ArenaRoundLayer : public BaseLayer,
                        public eng::MemberAssigner,
                        public eng::SelectorResolver,
                        public eng::NodeLoadedListener {
public:
    static constexpr int kHeads = 23;
    static constexpr int kScores = 29;
    static constexpr int kChampion = 23;
    static constexpr int kFinalScore = 29;
    static constexpr int kTouchPriority = -145;
    static constexpr int kHeadMenuPriority = -146;
    /// The tag of the cross on a loser's head.
    static constexpr int kCrossTag = 777;
    static constexpr const char* kCrossFrame = "five_ui_x.png";

    static ArenaRoundLayer* create() { return eng::make<ArenaRoundLayer>(); }
    bool init() { return BaseLayer::init(); }

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// Opening: the panel scales to 1 in 0.1 s.
    void playAction();
    /// Heads 1 … 22 ("onClickBtnH1" … "onClickBtnH22"): the detail of the
    /// head's player.
    void onClickHead(eng::Object* sender);
    /// The champion ("onClickBtnH23"): the final's winner's detail, once a final is listed.
    void onClickChampion(eng::Object* sender);
    /// Asks for the detail (920) of the player of bracket slot `slot`
    /// (0 … 15 the first round, 24 … 29 the semi-finals and the final);
    /// nothing when the slot names no listed match.
    void showTeamInfo(int slot);
    /// Disables all 23 head buttons.
    void setAllMenuImageUnable();
    /// The slot a head button 1 … 22 passes; -1 for any other.
    static int slotOfHead(int head);

    bool ccTouchBegan(eng::Touch* touch) override;
    void ccTouchMoved(eng::Touch*) override {}
    void ccTouchEnded(eng::Touch* touch) override;

    // Layout members: children of this popup, owned by it; index 0 unused.
    eng::Node* _contentNode = nullptr;
    eng::Menu* _mainMenu = nullptr;
    eng::Sprite* _card[kHeads + 1] = {};
    eng::TextLabel* _s[kScores + 1] = {};
    eng::SpriteItem* _menuImage[kHeads + 1] = {};

private:
    /// Where one player of a match is drawn: a score label and a head
    /// (with its button), each 0 for none.
    struct Place {
        int score = 0;
        int head = 0;
    };

    void drawBracket();
    void drawFullBracket(eng::List* list);
    void drawShortBracket(eng::List* list);
    void drawMatch(ArenaBattleInfo* match, Place att, Place def);
    void drawPlayer(Place place, int picture, int evolveStatus, int score, bool lost);
    void drawFinal(ArenaBattleInfo* final, bool championEvolveTag);
};

using ArenaRoundLayerLoader = eng::LayerLoaderFor<ArenaRoundLayer>;
