/*
 * Holds the fixed data of the skill effects and finds a row by id. A row gives the sprite
 * position, the animations to cache and the beats to play in order; a beat names its animation by
 * index within the same row. Rows 1, 3 and 30 have animations but no beats, because those effects
 * build their own steps. The table is built on the first lookup and not changed after that, so
 * pointers into it stay valid.
 */
#include "View/Battle/SkillEffectTable.h"

#include <algorithm>

#include "util/GameConstants.h"

namespace {
// The first three are seconds per frame, the last two the length of a whole beat.
constexpr float kFast = 1.0f / 30;
constexpr float kSlow = 1.0f / 15;
constexpr float kSlowest = 0.1f;
constexpr float kHold = 1.0f / 3;
constexpr float kShort = 1.0f / 6;

using Kind = SkillEffectBeat::Kind;
// The second value is an index into the row's animations and counts for plays; the third is a
// length in seconds and counts for holds and fades.
const SkillEffectBeat kPlay{Kind::Play, 0, 0};
const SkillEffectBeat kPlaySecond{Kind::Play, 1, 0};
const SkillEffectBeat kHoldThird{Kind::Hold, 0, kHold};
const SkillEffectBeat kHoldSixth{Kind::Hold, 0, kShort};
const SkillEffectBeat kFadeSixth{Kind::Fade, 0, kShort};

SkillEffectAnimation once(const char* key, int first, int last, float delay = kFast)
{
    return {key, first, last, delay, 1};
}

const std::vector<SkillEffectRow>& rows()
{
    // Row 20 plays 9 frames at 1/30 s, then 5 at 0.1 s, then holds for 1/3 s: about 1.13 s
    // together. Row 29 lists frames 6 to 13 twice under two keys, since the loop count belongs to
    // the cached animation: three loops first, then one that fades.
    static const std::vector<SkillEffectRow> table = {
        {1, {30, 42.5f}, {{kSr1_1, 6, 11, kFast, 4}, once(kSr1_2, 3, 5)}, {}},
        {2, {0, 0}, {once(kSr2_1, 1, 16)}, {kPlay}},
        {3, {0, 0}, {once(kSr3_1, 4, 6), once(kSr3_2, 2, 3)}, {}},
        {4, {0, 0}, {once(kSr4_1, 1, 15)}, {kPlay}},
        {5, {-2, 0}, {once(kSr5_1, 1, 25)}, {kPlay}},
        {6, {0, 0}, {once(kSr6_1, 1, 9)}, {kPlay}},
        {7, {0, 0}, {once(kSr7_1, 1, 12)}, {kPlay}},
        {8,
         {0, 0},
         {once(kSr8_1, 1, 2, kSlow), once(kSr8_2, 3, 6, kSlowest), once(kSr8_3, 7, 8, kSlow)},
         {kPlay, kPlaySecond, {Kind::Play, 2, 0}}},
        {9, {0, 0}, {once(kSr9_1, 1, 8)}, {kPlay}},
        {10, {8, 0}, {once(kSr10_1, 1, 12)}, {kPlay}},
        {11, {0, 0}, {once(kSr11_1, 1, 17)}, {kPlay}},
        {12, {0, 23}, {once(kSr12_1, 1, 21)}, {kPlay, kHoldThird}},
        {13, {-2, 0}, {once(kSr13_1, 1, 14)}, {kPlay, kHoldThird}},
        {15, {-1, 8}, {once(kSr15_1, 1, 7, kSlow)}, {kPlay}},
        {16, {0, 0}, {once(kSr16_1, 1, 13)}, {kPlay, kHoldThird}},
        {17, {0, 2}, {once(kSr17_1, 1, 13, kSlow)}, {kPlay}},
        {18, {0, 0}, {once(kSr18_1, 1, 34)}, {kPlay}},
        {19, {0, 0}, {once(kSr19_1, 1, 25)}, {kPlay, kHoldThird}},
        {20, {0, 0}, {once(kSr20_1, 1, 9), once(kSr20_2, 10, 14, kSlowest)}, {kPlay, kPlaySecond, kHoldThird}},
        {21, {-2, 0}, {once(kSr21_1, 1, 13), once(kSr21_2, 14, 20)}, {kPlay, kHoldThird, kPlaySecond}},
        {22, {0, 20}, {once(kSr22_1, 1, 22)}, {kPlay}},
        {23, {0, 32}, {once(kSr23_1, 1, 21)}, {kPlay, kHoldThird}},
        {24, {2, 0}, {once(kSr24_1, 1, 10)}, {kPlay, kHoldThird}},
        {26, {1, 0}, {once(kSr26_1, 1, 23)}, {kPlay, kHoldSixth, kFadeSixth}},
        {27, {1, 0}, {once(kSr27_1, 1, 23)}, {kPlay, kHoldSixth, kFadeSixth}},
        {28, {-3, 3}, {once(kSr28_1, 1, 15)}, {kPlay}},
        {29,
         {0, 0},
         {once(kSr29_1, 1, 5), {kSr29_2, 6, 13, kFast, 3}, once(kSr29_3, 6, 13)},
         {kPlay, kPlaySecond, {Kind::PlayFading, 2, 0}}},
        {30, {0, 0}, {once(kSr30_1, 1, 6), once(kSr30_2, 10, 16)}, {}},
        {31, {0, 10}, {once(kSr31_1, 1, 25)}, {kPlay, kHoldThird}},
        {32, {0, 0}, {once(kSr32_1, 1, 9)}, {kPlay, {Kind::PlayBackwards, 0, 0}, kFadeSixth}},
        {33, {1, -3}, {once(kSr33_1, 1, 27)}, {kPlay, kFadeSixth}},
        {34, {0, 0}, {once(kSr34_1, 1, 32)}, {kPlay}},
        {35, {0, 0}, {once(kSr35_1, 1, 16)}, {kPlay}},
        {36, {0, 26}, {once(kSr36_1, 1, 12)}, {kPlay}},
    };
    return table;
}
}  // namespace

const SkillEffectRow* SkillEffectTable::row(int id)
{
    const std::vector<SkillEffectRow>& table = rows();
    auto found = std::find_if(table.begin(), table.end(), [id](const SkillEffectRow& r) { return r.id == id; });
    return found == table.end() ? nullptr : &*found;
}
