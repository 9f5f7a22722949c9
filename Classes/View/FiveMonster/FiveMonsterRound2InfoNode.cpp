/*
 * Fills one block of four places from the model's round-2 list. Once the layout has bound its
 * labels, sprites and buttons, the owner calls initWithFives or initWithNames with the list index
 * of the block's first team, and that index is kept in index_. Drawing and button presses both go
 * through team(j), which looks up entry index_ + j anew, so a press asks about the team the list
 * holds at that moment.
 */
#include "View/FiveMonster/FiveMonsterRound2InfoNode.h"

#include "View/FiveMonster/FiveRoundParts.h"
#include "engine/core/List.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "models/Five/FiveTeam.h"
#include "models/FiveMonsterModel.h"
#include "util/CcbLoaderUtil.h"
#include "util/ScreenText.h"
#include "util/StrokeUtil.h"
#include "util/TextValue.h"

bool FiveMonsterRound2InfoNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    if (bind("_node1", _node1) || bind("_node2", _node2) || bind("_menu", _menu) || bind("_tagLabel", _tagLabel) ||
        bind("_tag2Label", _tag2Label))
        return true;
    // Layout names count from 1 and the arrays from 0, so "_card3" lands in _card[2].
    for (int k = 0; k < kTeams; ++k) {
        const std::string n = std::to_string(k + 1);
        if (bind(("_card" + n).c_str(), _card[k]) || bind(("_add" + n).c_str(), _add[k]) ||
            bind(("_menu" + n).c_str(), _menuItem[k]) || bind(("_name" + n).c_str(), _name[k]) ||
            bind(("_cnt" + n).c_str(), _cnt[k]))
            return true;
    }
    return false;
}

eng::MenuSelector FiveMonsterRound2InfoNode::onResolveCCBCCMenuItemSelector(eng::Object* target,
                                                                            const std::string& name)
{
    return eng::selectorFor(this, target, name,
                            {{"onClickBtnH1", &FiveMonsterRound2InfoNode::onClickBtnH1},
                             {"onClickBtnH2", &FiveMonsterRound2InfoNode::onClickBtnH2},
                             {"onClickBtnH3", &FiveMonsterRound2InfoNode::onClickBtnH3},
                             {"onClickBtnH4", &FiveMonsterRound2InfoNode::onClickBtnH4}});
}

void FiveMonsterRound2InfoNode::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
}

std::string FiveMonsterRound2InfoNode::groupLetter(int index)
{
    // Tested before dividing: C++ rounds toward zero, so -1 / 4 would be 0 and give "A".
    if (index < 0) return "";
    // Entry 12 gives 12 / 4 = 3, hence "D"; entry 32 gives 8, which is past the last group, hence
    // empty.
    const int group = index / kTeams;
    return group < kGroups ? std::string(1, static_cast<char>('A' + group)) : std::string();
}

FiveTeam* FiveMonsterRound2InfoNode::team(int j) const
{
    eng::List* list = FiveMonsterModel::sharedFiveMonsterModel()->getRound2TeamList();
    const int at = index_ + j;
    // A short list leaves places without a team: with 30 entries and index_ 28, teams 0 and 1
    // exist while 2 and 3 are null.
    if (list == nullptr || at < 0 || static_cast<std::size_t>(at) >= list->size()) return nullptr;
    return list->at<FiveTeam>(static_cast<std::size_t>(at));
}

void FiveMonsterRound2InfoNode::outline(eng::TextLabel* label, int index)
{
    if (label == nullptr) return;
    label->setText(groupLetter(index));
    (void)StrokeUtil::createStroke(label, kOutlineWidth, eng::Rgb{0, 0, 0});
}

void FiveMonsterRound2InfoNode::initWithFives(int index)
{
    // Must come before the loop, because team(j) adds index_ to j.
    index_ = index;
    ScreenText::show(_node1, true);
    ScreenText::show(_node2, false);
    if (_menu != nullptr) _menu->setPriority(kMenuPriority);
    outline(_tagLabel, index);
    for (int j = 0; j < kTeams; ++j) {
        FiveTeam* entry = team(j);
        // A missing team leaves its picture and score as the layout has them; the other places are
        // still filled.
        if (entry == nullptr) continue;
        (void)FiveRoundParts::drawHead(_card[j], entry->getPic(), entry->getEvolveStatus());
        ScreenText::setText(_add[j], std::to_string(entry->getScore()));
    }
}

// The counterpart of initWithFives: it shows _node2 in place of _node1 and leaves the menu's
// priority alone, as the buttons serve the other form.
void FiveMonsterRound2InfoNode::initWithNames(int index)
{
    index_ = index;
    ScreenText::show(_node1, false);
    ScreenText::show(_node2, true);
    outline(_tag2Label, index);
    for (int j = 0; j < kTeams; ++j) {
        FiveTeam* entry = team(j);
        if (entry == nullptr) continue;
        ScreenText::setText(_name[j], TextValue::of(entry->getName()));
        ScreenText::setText(_cnt[j], std::to_string(entry->getCnt()));
    }
}

void FiveMonsterRound2InfoNode::showTeam(int j)
{
    FiveRoundParts::askMembers(team(j));
}
