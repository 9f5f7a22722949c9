/*
 * Fills a popup with the team's members and its round results from the shared model, and uses the
 * blocks of rounds not yet listed to present the leading teams. All content is written in
 * onNodeLoaded, rounds before winners, since the winners may empty blocks that a round has just
 * filled. playAction then runs the opening motion that onNodeLoaded prepared, and a finished touch
 * anywhere closes the popup.
 */
#include "View/FiveMonster/FiveMonsterRound1Layer.h"

#include <ctime>

#include "View/FiveMonster/FiveMonsterWinnerInfoNode.h"
#include "View/PopupMotion.h"
#include "engine/core/Clock.h"
#include "engine/core/List.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/MenuItem.h"
#include "models/Five/FiveRoundInfo.h"
#include "models/FiveMonsterModel.h"
#include "models/MainGameModel.h"
#include "util/CcbLoaderUtil.h"
#include "util/ScreenText.h"

namespace {

using ScreenText::setText;
using ScreenText::show;

FiveMonsterModel* model()
{
    return FiveMonsterModel::sharedFiveMonsterModel();
}

/// "hh:mm" of a server second in the device's local time.
std::string localClock(int seconds)
{
    const std::tm local = eng::Clock::shared().localTime(static_cast<std::time_t>(seconds));
    // Both parts are padded to two digits, so five past nine reads "09:05".
    return eng::formatString("%02d:%02d", local.tm_hour, local.tm_min);
}

/// A winner node filled with `team`; null when the layout is missing.
FiveMonsterWinnerInfoNode* winnerNode(FiveTeam* team, int kind)
{
    auto* node = eng::LayoutReader().readAs<FiveMonsterWinnerInfoNode>("fiveMonsterWinnerInfoNode.ccbi");
    if (node != nullptr) node->initWithFiveTeam(team, kind);
    return node;
}

}  // namespace

bool FiveMonsterRound1Layer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    if (bind("_mask", _mask) || bind("_contentNode", _contentNode) || bind("_idLabel", _idLabel) ||
        bind("_infoLabel", _infoLabel))
        return true;
    // Slot and round names count from 1 while the arrays start at 0: "_score2" is bound to
    // _score[1].
    for (int k = 0; k < kSlots; ++k) {
        const std::string n = std::to_string(k + 1);
        if (bind(("_n" + n).c_str(), _n[k]) || bind(("_card" + n).c_str(), _card[k]) ||
            bind(("_node" + n).c_str(), _node[k]) || bind(("_add" + n).c_str(), _add[k]) ||
            bind(("_btn" + n).c_str(), _btn[k]))
            return true;
    }
    for (int k = 0; k < kRounds; ++k) {
        const std::string n = std::to_string(k + 1);
        if (bind(("_round" + n + "Node").c_str(), _roundNode[k]) || bind(("_winLabel" + n).c_str(), _winLabel[k]) ||
            bind(("_score" + n).c_str(), _score[k]) || bind(("_rank" + n).c_str(), _rank[k]) ||
            bind(("_startLabel" + n).c_str(), _startLabel[k]) || bind(("_timeLabel" + n).c_str(), _timeLabel[k]))
            return true;
    }
    return false;
}

void FiveMonsterRound1Layer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    setText(_idLabel, std::to_string(model()->getTeamID()));
    FiveRoundParts::showMembers(model()->getTeamMate(), {_node.data(), _n.data(), _card.data(), _add.data()});
    int rounds = 0;
    if (eng::List* list = model()->getRoundList()) {
        for (eng::Object* object : *list) {
            if (auto* info = dynamic_cast<FiveRoundInfo*>(object)) (void)showRound(info);
        }
        // The length of the list, not the highest round number in it; showWinners decides by this
        // count which blocks are free. A null list counts as 0.
        rounds = static_cast<int>(list->size());
    }
    showWinners(rounds);
    PopupMotion::prepare(_mask, _contentNode);
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    // Together with ccTouchBegan accepting each touch, this keeps taps from reaching handlers of
    // lower priority beneath the popup.
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

bool FiveMonsterRound1Layer::showRound(FiveRoundInfo* info)
{
    const int round = info->getRound();
    // A round number outside the blocks is refused before it becomes an index; round 1 maps to
    // index 0.
    if (round < 1 || round > kRounds) return false;
    const std::size_t k = static_cast<std::size_t>(round - 1);
    show(_roundNode[k], true);
    setText(_winLabel[k], std::to_string(info->getWinCnt()));
    setText(_score[k], std::to_string(info->getScore()));
    setText(_rank[k], std::to_string(info->getRankNow()));
    setText(_timeLabel[k], localClock(info->getTimeStart()) + "-" + localClock(info->getTimeEnd()));
    const long now = MainGameModel::sharedMainGameModel()->getServerTime();
    // Both ends belong to the round: with a start of 1000 and an end of 1600 the label shows at
    // 1000 and at 1600, and is hidden at 1601. The server's time decides, while the clock text
    // above uses the device's time zone.
    show(_startLabel[k], info->getTimeStart() <= now && now <= info->getTimeEnd());
    return true;
}

// With fewer than two rounds listed, the first team takes block 2 and the second team block 3.
// With exactly two, only block 3 is free and the first team gets it. With more, no team is shown
// and the info label gives the own team's rank instead.
void FiveMonsterRound1Layer::showWinners(int rounds)
{
    eng::Node* second = _roundNode[1];
    eng::Node* third = _roundNode[2];
    if (rounds < 2) {
        for (eng::Node* block : {second, third}) {
            if (block == nullptr) continue;
            // The round's own labels have to go before a winner node is put in their place. This
            // happens even when the model has no team, which leaves the block visible but empty.
            block->removeAll(true);
            block->setVisible(true);
        }
        if (FiveTeam* team = model()->getFirstTeam(); team != nullptr && second != nullptr) {
            if (auto* node = winnerNode(team, FiveMonsterWinnerInfoNode::kFirst)) second->add(node);
        }
        if (FiveTeam* team = model()->getSecondTeam(); team != nullptr && third != nullptr) {
            if (auto* node = winnerNode(team, FiveMonsterWinnerInfoNode::kSecond)) {
                // The shift is relative to the position the node's layout gave it, so a change in
                // that layout moves this node along.
                node->setPosition(node->position().x, node->position().y - kSecondWinnerDrop);
                third->add(node);
            }
        }
    } else if (rounds == 2) {
        // Block 3 is emptied only when there is a team to put in it; otherwise it stays as the
        // layout left it.
        if (FiveTeam* team = model()->getFirstTeam(); team != nullptr && third != nullptr) {
            third->removeAll(true);
            third->setVisible(true);
            if (auto* node = winnerNode(team, FiveMonsterWinnerInfoNode::kFirst)) third->add(node);
        }
    }
    if (rounds > 2) {
        const int rank = model()->getTeamRank();
        const std::string text = ScreenText::text(rank <= kTopRank ? "text_info_175" : "text_info_174");
        // The rank replaces the first "<cnt>" in the chosen text, so rank 12 puts "12" there. A
        // rank equal to kTopRank still takes the first of the two texts.
        setText(_infoLabel, eng::text::replaceFirst(text, "<cnt>", std::to_string(rank)));
    } else {
        show(_infoLabel, false);
    }
}

void FiveMonsterRound1Layer::playAction()
{
    PopupMotion::open(_mask, _contentNode);
}

void FiveMonsterRound1Layer::close()
{
    // Lets the closing run once: a second call while the motion is still playing returns here. The
    // flag is set before anything else so that it also covers calls that do not come from a touch.
    if (closing_) return;
    closing_ = true;
    setTouchEnabled(false);
    FiveRoundParts::close(this, _mask, _contentNode);
}

bool FiveMonsterRound1Layer::ccTouchBegan(eng::Touch*)
{
    // Accepting the touch is what brings the matching ccTouchEnded, and with it the closing; a
    // refused touch would not be followed further.
    return true;
}

void FiveMonsterRound1Layer::ccTouchEnded(eng::Touch*)
{
    close();
}
