#pragma once

namespace eng {
class ColorLayer;
class Frame;
class List;
class Node;
class Sprite;
class TextLabel;
}  // namespace eng

class FiveTeam;

/// What the tournament's round popups share: the head pictures of teams and
/// members, the five member slots, the ask for a team's members in the vote
/// form (671) and the closing. Static operations only; main thread.
namespace FiveRoundParts {

inline constexpr int kMemberSlots = 5;
/// The team-info popup's vote mode and its normal mode.
inline constexpr int kSupportMode = 2;
inline constexpr int kNormalMode = 1;

/// The member slots of a layout, index 0 for member 1; any may be null.
struct MemberSlots {
    eng::Node* const* nodes;
    eng::TextLabel* const* names;
    eng::Sprite* const* heads;
    /// Null when the layout shows no encourage bonus.
    eng::TextLabel* const* bonus;
};

/// The head picture "%d_head.png" of `picture` as a frame; null when the
/// file and the frame are both missing.
eng::Frame* headFrame(int picture);
/// Puts the head of `picture` on `target` with the evolve mark of
/// `evolveStatus`; false (and `target` untouched) when the picture is missing.
bool drawHead(eng::Sprite* target, int picture, int evolveStatus);
/// Hides every slot, then shows member i (Fives) of a copy of `members` in
/// slot i, for the first five: name, head and, with bonus labels, "+%d" of
/// its encourage.
void showMembers(eng::List* members, const MemberSlots& slots);
/// Stores `team` as the current team, turns the team-info popup to its
/// vote mode and asks for the team's members (671).
void askMembers(FiveTeam* team);
/// The reverse of the opening; then the popup removes itself.
void close(eng::Node* popup, eng::ColorLayer* mask, eng::Node* panel);

}  // namespace FiveRoundParts
