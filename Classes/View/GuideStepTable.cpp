#include "View/GuideStepTable.h"

#include <initializer_list>

#include "models/ModelPosts.h"

namespace {

using Step = GuideStep;
using H = GuideStep::Highlight;
using E = GuideStep::EndsOn;
using A = GuideStep::Action;
using K = GuideStep::Action::Kind;

A post(const char* name)
{
    return A{K::Post, 0, name};
}
A guide(int step)
{
    return A{K::PostGuideStep, step, nullptr};
}
A tag(int value)
{
    return A{K::Tag, value, nullptr};
}
A save(int value)
{
    return A{K::Save, value, nullptr};
}
const A kOff{K::HandOffOff, 0, nullptr};
const A kRestart{K::Restart, 0, nullptr};
const A kClose{K::Close, 0, nullptr};

struct Hole {
    int x, y, w, h, tallY;
};

// A rectangular highlight ended by a press.
Step press(int step, Hole r, std::initializer_list<A> actions, bool noFan = false)
{
    return Step{step, H::Rectangle, r.x, r.y, r.w, r.h, r.tallY, noFan, E::Press, actions};
}
// A rectangular highlight that any touch ends: the next step follows.
Step anyTouch(int step, Hole r, bool noFan)
{
    return Step{step, H::Rectangle, r.x, r.y, r.w, r.h, r.tallY, noFan, E::AnyTouch, {}};
}
// A circle over a bottom-bar button, ended by a press.
Step circle(int step, H which, std::initializer_list<A> actions)
{
    return Step{step, which, 0, 0, 0, 0, 0, false, E::Press, actions};
}
// A step that only talks; its last touch closes the overlay with a save
// point of the next step.
Step closing(int step, H highlight = H::None)
{
    return Step{step, highlight, 0, 0, 0, 0, 0, false, E::Closing, {}};
}

// Holes that several steps share.
constexpr Hole kList1{10, 272, 300, 55, 360};
constexpr Hole kList2{10, 327, 300, 55, 415};
constexpr Hole kRightButton{205, 52, 110, 50, 52};
constexpr Hole kLeftButton{5, 52, 110, 50, 52};
constexpr Hole kCard1st{69, 141, 48, 68, 185};
constexpr Hole kCard2nd{120, 141, 48, 68, 185};
constexpr Hole kTurnOver{77, 5, 56, 60, 49};
constexpr Hole kAuto{142, 5, 56, 60, 49};
constexpr Hole kSlot1{2, 253, 60, 85, 297};
constexpr Hole kSlot2{66, 253, 60, 85, 297};
constexpr Hole kSlot3{130, 253, 60, 85, 297};
constexpr Hole kSlot4{194, 253, 60, 85, 297};
constexpr Hole kBattleInfo{17, 221, 48, 28, 265};
constexpr Hole kRound{5, 284, 120, 25, 328};
constexpr Hole kDetailCard{66, 312, 60, 86, 356};

// The first campaign battle's road from the hub: battle button, chapter,
// level, friend; the start's save point differs per battle.
void campaignRoad(std::vector<Step>& rows, int first)
{
    rows.push_back(circle(first, H::CircleB, {guide(1)}));
    rows.push_back(press(first + 1, kList1, {guide(2)}));
    rows.push_back(press(first + 2, kList2, {guide(3)}));
    rows.push_back(press(first + 3, kList2, {guide(4)}));
}

std::vector<Step> buildRows()
{
    std::vector<Step> rows;
    // 1 to 5: the first campaign battle.
    campaignRoad(rows, 1);
    rows.push_back(press(5, kRightButton, {kOff, guide(5), save(14)}));
    // 6 to 13: inside that battle.
    rows.push_back(Step{6, H::Panel, 0, 0, 0, 0, 0, true, E::AnyTouch, {}});
    rows.push_back(press(7, kCard1st, {guide(6), kRestart}));
    rows.push_back(anyTouch(8, kBattleInfo, true));
    rows.push_back(press(9, kCard2nd, {guide(7), kRestart}));
    rows.push_back(anyTouch(10, kRound, true));
    rows.push_back(anyTouch(11, kRound, true));
    rows.push_back(press(12, kTurnOver, {kOff, guide(8), kClose}));
    rows.push_back(closing(13, H::Closes));
    // 14 to 17: the team, second slot.
    rows.push_back(circle(14, H::CircleL, {guide(9)}));
    rows.push_back(press(15, kSlot2, {guide(33)}));
    rows.push_back(press(16, kList1, {guide(11), kRestart}));
    rows.push_back(press(17, kRightButton, {guide(12), save(18)}));
    // 18 to 22: the second campaign battle.
    campaignRoad(rows, 18);
    rows.push_back(press(22, kRightButton, {kOff, guide(5), save(32)}));
    // 23 to 31: inside it.
    rows.push_back(anyTouch(23, kCard2nd, true));
    rows.push_back(anyTouch(24, kCard2nd, true));
    rows.push_back(press(25, kTurnOver, {kOff, guide(8), kClose}));
    rows.push_back(press(26, kCard1st, {guide(6), kRestart}));
    rows.push_back(press(27, kCard2nd, {guide(7), kRestart}));
    rows.push_back(press(28, kTurnOver, {kOff, guide(8), kClose}));
    rows.push_back(anyTouch(29, kDetailCard, true));
    rows.push_back(press(30, kDetailCard, {A{K::CardDetail, 407, nullptr}}, true));
    rows.push_back(press(31, {33, 123, 250, 60, 167}, {A{K::RemoveBattleDetail, 0, nullptr}, kClose, guide(32)}, true));
    // 32 to 35: the team, first slot.
    rows.push_back(circle(32, H::CircleL, {guide(9)}));
    rows.push_back(press(33, kSlot1, {guide(10)}));
    rows.push_back(press(34, kList1, {guide(11), kRestart}));
    rows.push_back(press(35, kRightButton, {guide(12), save(36)}));
    // 36 to 42: the third campaign battle, fought automatically.
    campaignRoad(rows, 36);
    rows.push_back(press(40, kRightButton, {kOff, guide(5), save(43)}));
    rows.push_back(press(41, kAuto, {kOff, guide(35), kClose}));
    rows.push_back(closing(42, H::Closes));
    // 43 to 46: the team, third slot.
    rows.push_back(circle(43, H::CircleL, {guide(9)}));
    rows.push_back(press(44, kSlot3, {guide(34)}));
    rows.push_back(press(45, kList1, {guide(50), kRestart}));
    rows.push_back(press(46, kRightButton, {guide(12), save(53)}));
    // 47 to 50: selling a card; the sale moves the tag on to 53.
    rows.push_back(anyTouch(47, {5, 310, 185, 28, 354}, true));
    rows.push_back(press(48, {227, 393, 90, 35, 481}, {guide(36)}));
    rows.push_back(press(49, kList2, {guide(37), kRestart}));
    rows.push_back(press(50, kRightButton, {guide(38), tag(50)}));
    rows.push_back(Step{51, H::None, 0, 0, 0, 0, 0, false, E::Nothing, {}});
    rows.push_back(Step{52, H::None, 0, 0, 0, 0, 0, false, E::Nothing, {}});
    // 53 to 60: the fourth campaign battle, with the level list's confirmation.
    rows.push_back(circle(53, H::CircleB, {guide(1)}));
    rows.push_back(press(54, kList1, {guide(2)}));
    rows.push_back(press(55, kLeftButton, {guide(40), tag(55)}));
    rows.push_back(press(56, kList2, {guide(3)}));
    rows.push_back(press(57, kList2, {guide(4)}));
    rows.push_back(press(58, kRightButton, {kOff, guide(5), save(61)}));
    rows.push_back(anyTouch(59, {7, 3, 54, 54, 47}, false));
    rows.push_back(press(60, kAuto, {kOff, guide(35), kClose}));
    // 61 to 65: the shop and a card draw.
    rows.push_back(circle(61, H::CircleR, {guide(28)}));
    rows.push_back(press(62, kList1, {guide(29)}));
    rows.push_back(press(63, kList1, {guide(30), tag(63), save(66)}));
    rows.push_back(press(64, {40, 120, 100, 35, 164}, {post(kPostTutorialAlertOk)}));
    rows.push_back(press(65, {3, 432, 45, 45, 520}, {guide(31)}));
    // 66 to 69: the reinforcement.
    rows.push_back(press(66, {135, 425, 50, 50, 513}, {guide(13), kRestart}));
    rows.push_back(press(67, {68, 136, 85, 35, 180}, {guide(14)}));
    rows.push_back(press(68, kList1, {guide(15), kRestart}));
    rows.push_back(press(69, kRightButton, {kOff, guide(16), save(70), A{K::BottomBarFan, 0, nullptr}}));
    // 70 to 75: the team, fourth slot and a card's detail.
    rows.push_back(circle(70, H::CircleL, {guide(9)}));
    rows.push_back(press(71, kSlot4, {guide(41)}));
    rows.push_back(press(72, {14, 272, 55, 55, 360}, {guide(51), kRestart}));
    rows.push_back(press(73, {30, 10, 260, 180, 54}, {A{K::RemoveMainDetail, 0, nullptr}, kRestart}, true));
    rows.push_back(press(74, kList1, {guide(39), kRestart}));
    rows.push_back(press(75, kRightButton, {guide(12), save(76)}));
    // 76 to 83: a card upgrade.
    rows.push_back(press(76, kLeftButton, {guide(21)}));
    rows.push_back(press(77, {35, 270, 60, 85, 324}, {guide(22)}));
    rows.push_back(press(78, kList1, {guide(23), kRestart}));
    rows.push_back(press(79, kRightButton, {guide(24)}));
    rows.push_back(press(80, kList2, {guide(25), kRestart}));
    rows.push_back(anyTouch(81, {5, 4, 310, 40, 4}, true));
    rows.push_back(press(82, kRightButton, {guide(26)}));
    rows.push_back(press(83, kRightButton, {guide(27), A{K::DelayedRestart, 0, nullptr}, save(85)}));
    // 84, 85: closing talks.
    rows.push_back(closing(84, H::Closes));
    rows.push_back(closing(85));
    // 86 to 91: the technology.
    rows.push_back(press(86, {45, 240, 50, 72, 284}, {guide(17)}));
    rows.push_back(press(87, kLeftButton, {guide(40), tag(87)}));
    rows.push_back(press(88, kList2, {guide(18)}));
    rows.push_back(anyTouch(89, {180, 230, 120, 40, 270}, false));
    rows.push_back(anyTouch(90, {20, 177, 280, 50, 217}, false));
    rows.push_back(press(91, kRightButton, {kOff, guide(19), save(92), kClose}));
    // 92 to 97: closing talks, each saving the next step.
    for (int step = 92; step <= 97; ++step) rows.push_back(closing(step));
    return rows;
}

}  // namespace

const std::vector<GuideStep>& GuideStepTable::rows()
{
    static const std::vector<GuideStep> table = buildRows();
    return table;
}

const GuideStep* GuideStepTable::find(int step)
{
    const std::vector<GuideStep>& table = rows();
    // Rows are stored in step order from 1 with no gap.
    if (step < 1 || step > static_cast<int>(table.size())) return nullptr;
    return &table[static_cast<std::size_t>(step - 1)];
}

bool GuideStepTable::isClosing(int step)
{
    const GuideStep* row = find(step);
    return row != nullptr && row->endsOn == GuideStep::EndsOn::Closing;
}

bool GuideStepTable::endsOnAnyTouch(int step)
{
    const GuideStep* row = find(step);
    return row != nullptr && row->endsOn == GuideStep::EndsOn::AnyTouch;
}
