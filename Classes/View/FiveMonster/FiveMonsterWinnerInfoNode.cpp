/*
 * Binds the title and the numbered member slots of a winner block, then leaves the drawing of the
 * members to FiveRoundParts::showMembers. The slot arrays hold null until the layout is bound, so
 * initWithFiveTeam has to come after the layout was read.
 */
#include "View/FiveMonster/FiveMonsterWinnerInfoNode.h"

#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/Five/FiveTeam.h"
#include "util/ScreenText.h"

bool FiveMonsterWinnerInfoNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    if (bind("_titleLabel", _titleLabel)) return true;
    for (int k = 0; k < kSlots; ++k) {
        // Layout names count from 1 and the arrays from 0: k = 0 binds "_n1", "_card1" and
        // "_node1".
        const std::string n = std::to_string(k + 1);
        if (bind(("_n" + n).c_str(), _n[k]) || bind(("_card" + n).c_str(), _card[k]) ||
            bind(("_node" + n).c_str(), _node[k]))
            return true;
    }
    return false;
}

void FiveMonsterWinnerInfoNode::initWithFiveTeam(FiveTeam* team, int kind)
{
    if (kind == kFirst) ScreenText::setText(_titleLabel, ScreenText::text("text_info_172"));
    if (kind == kSecond) ScreenText::setText(_titleLabel, ScreenText::text("text_info_173"));
    // No team passes a null list, which leaves the five slots hidden. The closing null says that
    // this layout has no bonus labels.
    FiveRoundParts::showMembers(team != nullptr ? team->getFives() : nullptr,
                                {_node.data(), _n.data(), _card.data(), nullptr});
}
