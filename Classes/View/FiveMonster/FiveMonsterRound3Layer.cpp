/*
 * Draws a knockout bracket from the model's match list and turns taps on its heads into requests
 * for a team's members. A match's place in the list fixes its two slots, and the slots fix its
 * score labels and heads, so the list order must follow the bracket. Loading draws each listed
 * match through drawMatch and drawSide, and the last one also through drawFinal. Taps go the other
 * way, from head to slot to match, and read the model's list again instead of what was drawn.
 */
#include "View/FiveMonster/FiveMonsterRound3Layer.h"

#include <utility>

#include "View/FiveMonster/FiveRoundParts.h"
#include "View/PopupMotion.h"
#include "engine/core/List.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "models/Five/FiveBattleInfo.h"
#include "models/Five/FiveTeam.h"
#include "models/FiveMonsterModel.h"
#include "util/CcbLoaderUtil.h"
#include "util/PictureUtil.h"

namespace {
constexpr int kFinalMatch = 14;
// Slots 0 to 15 are the two sides of matches 0 to 7.
constexpr int kFirstStageSlots = 16;
// Slots 24 to 29 belong to matches 12, 13 and 14; slots 16 to 23, of matches 8 to 11, have scores
// but no heads.
constexpr int kSemiFinalFirstSlot = 24;
constexpr int kLastSlot = 29;
/// Heads of the semi-finals and the final are numbered slot − 7.
constexpr int kLaterHeadOffset = 7;
constexpr float kCrossX = 25;
constexpr float kCrossY = 25;

FiveMonsterModel* model()
{
    return FiveMonsterModel::sharedFiveMonsterModel();
}

// A template argument must be known at compile time, so the pack expands into one comparison per
// head instead of a loop. "onClickBtnH7" matches where Heads is 6 and yields onClickBtnH<7>; an
// unknown name yields null.
template <std::size_t... Heads>
eng::MenuSelector headSelector(const std::string& name, std::index_sequence<Heads...>)
{
    eng::MenuSelector found = nullptr;
    ((name == "onClickBtnH" + std::to_string(Heads + 1)
          ? (void)(found = static_cast<eng::MenuSelector>(
                       &FiveMonsterRound3Layer::onClickBtnH<static_cast<int>(Heads) + 1>))
          : (void)0),
     ...);
    return found;
}
}  // namespace

bool FiveMonsterRound3Layer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    if (bind("_mask", _mask) || bind("_contentNode", _contentNode) || bind("_mainMenu", _mainMenu)) return true;
    // The arrays are indexed by the layout's own numbers, which leaves 0 free to mean "none" in
    // drawSide.
    for (int k = 1; k <= kHeads; ++k) {
        if (bind(("_card" + std::to_string(k)).c_str(), _card[k])) return true;
    }
    for (int k = 1; k <= kScores; ++k) {
        if (bind(("_s" + std::to_string(k)).c_str(), _s[k])) return true;
    }
    return false;
}

eng::MenuSelector FiveMonsterRound3Layer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    if (target != static_cast<eng::Object*>(this)) return nullptr;
    return headSelector(name, std::make_index_sequence<kHeads>());
}

void FiveMonsterRound3Layer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    // A copy, so an answer arriving while drawing cannot change the list under it.
    eng::Ref<eng::List> matches(eng::List::create());
    // Without a list the copy stays empty: no match is drawn, but the popup is still set up and
    // can be closed.
    if (eng::List* list = model()->getRound3eamList()) {
        for (eng::Object* match : *list) matches->push(match);
    }
    // The cap keeps slots at 29 or below, within the label and head arrays. A null entry is
    // skipped without shifting the matches after it.
    for (std::size_t i = 0; i < matches->size() && i < static_cast<std::size_t>(kMatches); ++i) {
        if (auto* match = matches->at<FiveBattleInfo>(i)) drawMatch(static_cast<int>(i), match);
    }
    if (_mainMenu != nullptr) _mainMenu->setPriority(kHeadMenuPriority);
    PopupMotion::prepare(_mask, _contentNode);
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

// Heads 1 to 16 give slots 0 to 15, and heads 17 to 22 give 24 to 29. The champion's head has no
// slot of its own, as its team depends on who won the final.
int FiveMonsterRound3Layer::slotOfHead(int head)
{
    if (head >= 1 && head <= kFirstStageSlots) return head - 1;
    if (head > kFirstStageSlots && head < kChampion) return head + kLaterHeadOffset;
    return -1;
}

// The inverse of slotOfHead: slot 15 gives head 16, slot 24 gives 17, and slot 20 gives 0.
int FiveMonsterRound3Layer::headOfSlot(int slot)
{
    if (slot >= 0 && slot < kFirstStageSlots) return slot + 1;
    if (slot >= kSemiFinalFirstSlot && slot <= kLastSlot) return slot - kLaterHeadOffset;
    return 0;
}

void FiveMonsterRound3Layer::drawMatch(int index, FiveBattleInfo* match)
{
    const int slot = 2 * index;
    // The final's two scores go together into one label, below.
    const int attLabel = index < kFinalMatch ? slot + 1 : 0;
    // Match 3 has slots 6 and 7, labels 7 and 8, and heads 7 and 8. Match 12 has slots 24 and 25,
    // labels 25 and 26, but heads 17 and 18.
    const int defLabel = index < kFinalMatch ? slot + 2 : 0;
    drawSide(attLabel, headOfSlot(slot), match->getAttPic(), match->getAttEvolveStatus(), match->getAttScore(),
             match->getIsAttLose());
    drawSide(defLabel, headOfSlot(slot + 1), match->getDefPic(), match->getDefEvolveStatus(), match->getDefScore(),
             match->getIsDefLose());
    if (index == kFinalMatch) drawFinal(match);
}

void FiveMonsterRound3Layer::drawSide(int scoreLabel, int head, int picture, int evolveStatus, int score, bool lost)
{
    // The score is the match's, whether or not the team's picture exists.
    if (scoreLabel != 0 && _s[scoreLabel] != nullptr) _s[scoreLabel]->setText(std::to_string(score));
    if (head == 0 || _card[head] == nullptr) return;
    // When no head is drawn, the cross is left out too, even for a beaten team.
    if (!FiveRoundParts::drawHead(_card[head], picture, evolveStatus)) return;
    if (!lost) return;
    eng::Sprite* cross = eng::Sprite::create();
    (void)PictureUtil::showImageOrFrame(cross, kCrossFrame);
    // Measured in the head's own coordinates, since the cross becomes its child.
    cross->setPosition(kCrossX, kCrossY);
    _card[head]->add(cross, 0, kCrossTag);
}

void FiveMonsterRound3Layer::drawFinal(FiveBattleInfo* final)
{
    // One point on either side is enough, giving "0:2" for instance; at 0 to 0 the label keeps the
    // layout's text.
    if ((final->getAttScore() != 0 || final->getDefScore() != 0) && _s[kFinalScore] != nullptr)
        _s[kFinalScore]->setText(eng::formatString("%d:%d", final->getAttScore(), final->getDefScore()));
    eng::Sprite* champion = _card[kChampion];
    if (champion == nullptr) return;
    eng::Frame* frame = nullptr;
    if (final->getAttId() == final->getWinnerId()) frame = FiveRoundParts::headFrame(final->getAttPic());
    // Also tried when the attacker won but has no frame; the id test then keeps the loser's
    // picture out. If no frame is found, the champion's sprite stays as the layout has it.
    if (frame == nullptr && final->getDefId() == final->getWinnerId())
        frame = FiveRoundParts::headFrame(final->getDefPic());
    if (frame != nullptr) champion->setFrame(frame);
}

// A match is asked about by team id alone, so a new FiveTeam with just its id set carries the
// request.
void FiveMonsterRound3Layer::askTeam(int id)
{
    FiveTeam* team = FiveTeam::create();
    team->setId(id);
    FiveRoundParts::askMembers(team);
}

void FiveMonsterRound3Layer::showTeamInfo(int slot)
{
    eng::List* list = model()->getRound3eamList();
    // The sign is tested before the division, because -1 / 2 is 0 in C++ and would pick the first
    // match.
    if (slot < 0 || list == nullptr) return;
    const std::size_t match = static_cast<std::size_t>(slot / 2);
    if (match >= list->size()) return;
    auto* info = list->at<FiveBattleInfo>(match);
    if (info == nullptr) return;
    // Even slots are attackers: slot 25 is match 12 with remainder 1, so its defender is asked
    // for.
    askTeam(slot % 2 == 0 ? info->getAttId() : info->getDefId());
}

void FiveMonsterRound3Layer::showChampion()
{
    eng::List* list = model()->getRound3eamList();
    // The final is entry 14, so a shorter list has no champion to ask about.
    if (list == nullptr || list->size() < static_cast<std::size_t>(kMatches)) return;
    if (auto* final = list->at<FiveBattleInfo>(static_cast<std::size_t>(kFinalMatch))) askTeam(final->getWinnerId());
}

void FiveMonsterRound3Layer::playAction()
{
    PopupMotion::open(_mask, _contentNode);
}

void FiveMonsterRound3Layer::close()
{
    // Later calls stop here, so the mode is set and the closing motion started just once.
    if (closing_) return;
    closing_ = true;
    setTouchEnabled(false);
    model()->setTeamInfoMode(FiveRoundParts::kNormalMode);
    FiveRoundParts::close(this, _mask, _contentNode);
}

bool FiveMonsterRound3Layer::ccTouchBegan(eng::Touch*)
{
    return true;
}

void FiveMonsterRound3Layer::ccTouchEnded(eng::Touch*)
{
    // Neither distance nor duration matters: a touch that reaches the popup closes it on release,
    // even after a long move.
    close();
}
