/*
 * Draws a knockout bracket by turning each match's position in the model's list into label and
 * head numbers, and turns a tapped head back into a match. onNodeLoaded disables the head buttons
 * first; drawPlayer and drawFinal then enable the ones they fill. A tap goes through slotOfHead to
 * showTeamInfo, which undoes the numbering of drawFullBracket or drawShortBracket, so those three
 * must change together. The panel stays at scale 0 until playAction runs.
 */
#include "View/Arena/ArenaRoundLayer.h"

#include "View/Card/CardHeadNode.h"
#include "engine/actions/ScaleTo.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/Menu.h"
#include "engine/ui/SpriteItem.h"
#include "models/Arena/ArenaBattleInfo.h"
#include "models/ArenaModel.h"
#include "util/PictureUtil.h"
#include "util/TextValue.h"

namespace {
constexpr float kOpenSeconds = 0.1f;
constexpr int kFirstRoundHeads = 16;
constexpr int kFirstLaterSlot = 24;
// The short bracket has at most 4 + 2 + 1 = 7 matches, so a longer list must include the round of
// 16.
constexpr int kFullBracketAbove = 7;
constexpr int kFullMatches = 15;
constexpr int kFirstRoundMatches = 8;
constexpr int kQuarterMatches = 4;
constexpr int kSemiMatches = 2;
constexpr int kFirstQuarterScore = 17;
constexpr int kLastSemiSlot = 27;
constexpr int kFirstFinalSlot = 28;
constexpr float kCrossX = 25;
constexpr float kCrossY = 25;

/// The head picture of `picture` as a frame; null when there is none.
eng::Frame* headFrame(int picture)
{
    eng::Sprite* probe = eng::Sprite::create();
    if (!PictureUtil::showImageOrFrame(probe, eng::formatString("%d_head.png", picture))) return nullptr;
    return probe->frame();
}

// Compares the contents of the texts, not their addresses, so equal ids in separate objects match.
// Two empty ids match as well.
bool sameId(eng::Text* a, eng::Text* b)
{
    return TextValue::of(a) == TextValue::of(b);
}
}  // namespace

bool ArenaRoundLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    if (bind("_contentNode", _contentNode) || bind("_mainMenu", _mainMenu)) return true;
    // The layout numbers its members from 1, and so do the arrays; index 0 is left free to mean no
    // label or no head in a Place.
    for (int k = 1; k <= kHeads; ++k) {
        if (bind(("_card" + std::to_string(k)).c_str(), _card[k]) ||
            bind(("_menuImage" + std::to_string(k)).c_str(), _menuImage[k]))
            return true;
    }
    for (int k = 1; k <= kScores; ++k) {
        if (bind(("_s" + std::to_string(k)).c_str(), _s[k])) return true;
    }
    return false;
}

eng::MenuSelector ArenaRoundLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    if (target != static_cast<eng::Object*>(this)) return nullptr;
    // The champion's button gets a handler of its own, because its player is the final's winner
    // rather than one side of a match. The other 22 share onClickHead, which tells them apart by
    // the sender.
    if (name == "onClickBtnH" + std::to_string(kChampion))
        return static_cast<eng::MenuSelector>(&ArenaRoundLayer::onClickChampion);
    for (int head = 1; head < kChampion; ++head) {
        if (name == "onClickBtnH" + std::to_string(head))
            return static_cast<eng::MenuSelector>(&ArenaRoundLayer::onClickHead);
    }
    return nullptr;
}

void ArenaRoundLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    // Must come before drawBracket, or it would disable the heads that drawing has just enabled.
    setAllMenuImageUnable();
    drawBracket();
    // The menu is given the priority next to the layer's own, -146 against -145, so that a tap on
    // a head reaches its button before the layer swallows it.
    if (_mainMenu != nullptr) _mainMenu->setPriority(kHeadMenuPriority);
    if (_contentNode != nullptr) _contentNode->setScale(0);
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

void ArenaRoundLayer::playAction()
{
    if (_contentNode != nullptr) _contentNode->run(eng::ScaleTo::create(kOpenSeconds, 1));
}

void ArenaRoundLayer::setAllMenuImageUnable()
{
    for (int k = 1; k <= kHeads; ++k) {
        if (_menuImage[k] != nullptr) _menuImage[k]->setEnabled(false);
    }
}

void ArenaRoundLayer::drawBracket()
{
    // A copy, so an answer arriving while drawing cannot change the list under it.
    eng::List* list = eng::List::create();
    if (eng::List* matches = ArenaModel::sharedArenaModel()->getRoundTeamList()) {
        for (std::size_t i = 0; i < matches->size(); ++i) list->push(matches->at(i));
    }
    // Exactly 7 matches still count as short; 8 or more are drawn as full. With no list in the
    // model the copy is empty and takes the short path.
    if (list->size() > static_cast<std::size_t>(kFullBracketAbove)) {
        drawFullBracket(list);
    } else {
        drawShortBracket(list);
    }
}

// Relies on the list's order: matches 0 to 7 are the first round, 8 to 11 the quarter-finals, 12
// and 13 the semi-finals, and 14 the final. Entries beyond 15 are ignored.
void ArenaRoundLayer::drawFullBracket(eng::List* list)
{
    const int count = std::min(static_cast<int>(list->size()), kFullMatches);
    for (int i = 0; i < count; ++i) {
        auto* match = list->at<ArenaBattleInfo>(static_cast<std::size_t>(i));
        if (match == nullptr) continue;
        if (i < kFirstRoundMatches) {
            // Match 3 fills labels and heads 7 and 8.
            drawMatch(match, {2 * i + 1, 2 * i + 1}, {2 * i + 2, 2 * i + 2});
        } else if (i < kFirstRoundMatches + kQuarterMatches) {
            // Quarter-finals have score labels but no heads: match 9 writes labels 19 and 20 and
            // passes 0 for both heads.
            const int first = kFirstQuarterScore + 2 * (i - kFirstRoundMatches);
            drawMatch(match, {first, 0}, {first + 1, 0});
        } else if (i < kFullMatches - 1) {
            const int semi = i - kFirstRoundMatches - kQuarterMatches;
            // Match 13 is semi-final 1, so it uses labels 27 and 28 and heads 19 and 20.
            drawMatch(match, {25 + 2 * semi, 17 + 2 * semi}, {26 + 2 * semi, 18 + 2 * semi});
        } else {
            // The finalists get heads 21 and 22 but no labels of their own; drawFinal writes both
            // scores into one label.
            drawMatch(match, {0, 21}, {0, 22});
            drawFinal(match, false);
        }
    }
}

// Finds each round by the model's counts instead of fixed positions: the quarter-finals come
// first, the semi-finals follow them, and the final is the last entry.
void ArenaRoundLayer::drawShortBracket(eng::List* list)
{
    ArenaModel* arena = ArenaModel::sharedArenaModel();
    const int quarters = arena->getWinNum8();
    for (int i = 0; i < quarters && i < kQuarterMatches; ++i) {
        if (auto* match = list->at<ArenaBattleInfo>(static_cast<std::size_t>(i)))
            drawMatch(match, {4 * i + 1, 4 * i + 1}, {4 * i + 4, 4 * i + 4});
    }
    for (int i = 0; i < arena->getWinNum4() && i < kSemiMatches; ++i) {
        // A negative index would turn into a huge one in the cast to size_t below.
        if (quarters + i < 0) continue;
        if (auto* match = list->at<ArenaBattleInfo>(static_cast<std::size_t>(quarters + i)))
            drawMatch(match, {25 + 2 * i, 17 + 2 * i}, {26 + 2 * i, 18 + 2 * i});
    }
    if (arena->getWinNum2() == 1 && list->size() != 0) {
        if (auto* final = list->at<ArenaBattleInfo>(list->size() - 1)) {
            drawMatch(final, {0, 21}, {0, 22});
            drawFinal(final, true);
        }
    }
}

void ArenaRoundLayer::drawMatch(ArenaBattleInfo* match, Place att, Place def)
{
    drawPlayer(att, match->getAttPic(), match->getAttEvolveStatus(), match->getAttScore(), match->getIsAttLose());
    drawPlayer(def, match->getDefPic(), match->getDefEvolveStatus(), match->getDefScore(), match->getIsDefLose());
}

void ArenaRoundLayer::drawPlayer(Place place, int picture, int evolveStatus, int score, bool lost)
{
    eng::Frame* frame = headFrame(picture);
    // A player without a picture is left out altogether: no score, no head and a button that stays
    // disabled.
    if (frame == nullptr) return;
    // The score is written before the test for a head, since quarter-final places in the full
    // bracket have only a score.
    if (place.score != 0 && _s[place.score] != nullptr) _s[place.score]->setText(std::to_string(score));
    if (place.head == 0) return;
    if (eng::Sprite* head = _card[place.head]) {
        head->setFrame(frame);
        CardHeadNode::addEvolveIcon(head, evolveStatus);
        if (lost) {
            eng::Sprite* cross = eng::Sprite::create();
            (void)PictureUtil::showImageOrFrame(cross, kCrossFrame);
            cross->setPosition(kCrossX, kCrossY);
            head->add(cross, 0, kCrossTag);
        }
    }
    if (_menuImage[place.head] != nullptr) _menuImage[place.head]->setEnabled(true);
}

void ArenaRoundLayer::drawFinal(ArenaBattleInfo* final, bool championEvolveTag)
{
    // A score of 0:0 is taken as not played, and the label keeps the layout's text.
    if ((final->getAttScore() != 0 || final->getDefScore() != 0) && _s[kFinalScore] != nullptr)
        _s[kFinalScore]->setText(eng::formatString("%d:%d", final->getAttScore(), final->getDefScore()));
    // An undecided final (no winner yet) has no champion, even when its
    // first player's id is empty too.
    if (TextValue::of(final->getWinnerId()).empty()) return;
    int picture = 0;
    int evolveStatus = 0;
    if (sameId(final->getWinnerId(), final->getAttId())) {
        picture = final->getAttPic();
        evolveStatus = final->getAttEvolveStatus();
    } else if (sameId(final->getWinnerId(), final->getDefId())) {
        picture = final->getDefPic();
        evolveStatus = final->getDefEvolveStatus();
    } else {
        // A winner who is neither finalist leaves the champion's place unfilled and its button
        // disabled, though the score is already written.
        return;
    }
    if (eng::Sprite* champion = _card[kChampion]) {
        if (eng::Frame* frame = headFrame(picture)) champion->setFrame(frame);
        // Only the short bracket asks for the evolve icon on the champion; the full one passes
        // false.
        if (championEvolveTag) CardHeadNode::addEvolveIcon(champion, evolveStatus);
    }
    if (_menuImage[kChampion] != nullptr) _menuImage[kChampion]->setEnabled(true);
}

int ArenaRoundLayer::slotOfHead(int head)
{
    if (head >= 1 && head <= kFirstRoundHeads) return head - 1;
    // Later slots start at 24 because the 16 first-round places and the 8 headless quarter-final
    // places come before them: head 17 gives slot 24 and head 22 gives slot 29.
    if (head > kFirstRoundHeads && head < kChampion) return head - kFirstRoundHeads - 1 + kFirstLaterSlot;
    return -1;
}

void ArenaRoundLayer::onClickHead(eng::Object* sender)
{
    for (int head = 1; head < kChampion; ++head) {
        // Without the null test, a null sender would match the first button missing from the
        // layout.
        if (sender != nullptr && sender == _menuImage[head]) {
            showTeamInfo(slotOfHead(head));
            return;
        }
    }
}

void ArenaRoundLayer::onClickChampion(eng::Object*)
{
    ArenaModel* arena = ArenaModel::sharedArenaModel();
    eng::List* list = arena->getRoundTeamList();
    if (arena->getWinNum2() == 0 || list == nullptr || list->size() == 0) return;
    // The final is the last match in the list, in the full and the short bracket alike.
    if (auto* final = list->at<ArenaBattleInfo>(list->size() - 1))
        arena->arenaRoundDetailView(TextValue::of(final->getWinnerId()));
}

// Turns a slot into a match index according to the earliest round the model counts, since that
// round decides where the list begins. The slot's parity then picks the side.
void ArenaRoundLayer::showTeamInfo(int slot)
{
    ArenaModel* arena = ArenaModel::sharedArenaModel();
    int index = 0;
    if (arena->getWinNum16() != 0) {
        // Full bracket: slots 0 to 15 give matches 0 to 7, slots 24 to 27 give 12 and 13, and
        // slots 28 and 29 give 14.
        index = slot / 2;
    } else if (arena->getWinNum8() != 0) {
        if (slot <= 15) {
            // Each quarter-final spans four slots: slots 4 and 7, which are heads 5 and 8, both
            // give match 1.
            index = (slot / 2) / 2;
        } else if (arena->getWinNum4() != 0 && slot <= kLastSemiSlot) {
            // The semi-finals follow four quarter-finals: slot 24 gives 18 / 2 / 2 = 4 and slot 27
            // gives 21 / 2 / 2 = 5.
            index = ((slot - 6) / 2) / 2;
        } else if (arena->getWinNum2() != 0) {
            // The final comes after six matches: slots 28 and 29 both give 6.
            index = ((slot - 4) / 2) / 2;
        } else {
            return;
        }
    } else if (arena->getWinNum4() != 0) {
        // With no quarter-finals listed the semi-finals open the list: slots 24 and 25 give 0,
        // slots 26 and 27 give 1, and the final's slots give 2.
        index = (slot - kFirstLaterSlot) / 2;
    } else if (arena->getWinNum2() != 0) {
        index = (slot - kFirstFinalSlot) / 2;
    } else {
        index = slot / 2;
    }
    eng::List* list = arena->getRoundTeamList();
    // The cast makes a negative index very large, so this one comparison rejects both ends.
    if (list == nullptr || static_cast<unsigned>(index) >= list->size()) return;
    auto* match = list->at<ArenaBattleInfo>(static_cast<std::size_t>(index));
    if (match == nullptr) return;
    // Even slots belong to the attacker, because drawMatch puts him on the odd-numbered head and
    // slots count from one lower.
    arena->arenaRoundDetailView(TextValue::of(slot % 2 == 0 ? match->getAttId() : match->getDefId()));
}

bool ArenaRoundLayer::ccTouchBegan(eng::Touch*)
{
    return true;
}

void ArenaRoundLayer::ccTouchEnded(eng::Touch*)
{
    detach(true);
}
