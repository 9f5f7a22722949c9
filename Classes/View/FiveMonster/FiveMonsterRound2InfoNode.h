#pragma once
#include <array>
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Node.h"

namespace eng {
class Menu;
class MenuItem;
class Sprite;
class TextLabel;
}  // namespace eng

class FiveTeam;

/// One group of four teams of the second round
/// ("fiveMonsterRound2InfoNode.ccbi"), in one of two forms: pictures and
/// scores with a button per team (page one), or names and counts (page
/// two), each under the group's outlined letter. The letter and the teams
/// come from the group's place in the model's sorted list. Reference-
/// counted; owned by its place on the round-2 popup.
class FiveMonsterRound2InfoNode : public eng::Node,
                                  public eng::MemberAssigner,
                                  public eng::SelectorResolver,
                                  public eng::NodeLoadedListener {
public:
    static constexpr int kTeams = 4;
    static constexpr int kGroups = 8;
    /// Its buttons sit at the popup's priority, registered after it.
    static constexpr int kMenuPriority = -142;
    static constexpr float kOutlineWidth = 2;

    static FiveMonsterRound2InfoNode* create() { return eng::make<FiveMonsterRound2InfoNode>(); }
    bool init() { return eng::Node::init(); }

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    /// Localises the layout's texts.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// Page one's form of the group whose first team is list entry `index`.
    void initWithFives(int index);
    /// Page two's form of the same group.
    void initWithNames(int index);
    /// "A" to "H" for groups 0 to 7 (entries 0 to 31); empty for any other.
    static std::string groupLetter(int index);

    /// The group's team `j` (0 to 3) votes: its members in the vote form (671).
    void showTeam(int j);
    void onClickBtnH1(eng::Object*) { showTeam(0); }
    void onClickBtnH2(eng::Object*) { showTeam(1); }
    void onClickBtnH3(eng::Object*) { showTeam(2); }
    void onClickBtnH4(eng::Object*) { showTeam(3); }

    int getIndex() const { return index_; }

    // Layout members: children of this node, owned by it; index 0 is team 1.
    eng::Node* _node1 = nullptr;
    eng::Node* _node2 = nullptr;
    std::array<eng::Sprite*, kTeams> _card{};
    std::array<eng::TextLabel*, kTeams> _add{};
    std::array<eng::MenuItem*, kTeams> _menuItem{};
    eng::Menu* _menu = nullptr;
    eng::TextLabel* _tagLabel = nullptr;
    eng::TextLabel* _tag2Label = nullptr;
    std::array<eng::TextLabel*, kTeams> _name{};
    std::array<eng::TextLabel*, kTeams> _cnt{};

private:
    /// The round-2 list entry `index_` + `j`; null past the end.
    FiveTeam* team(int j) const;
    static void outline(eng::TextLabel* label, int index);

    int index_ = 0;
};

using FiveMonsterRound2InfoNodeLoader = eng::NodeLoaderFor<FiveMonsterRound2InfoNode>;
