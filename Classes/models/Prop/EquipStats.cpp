/*
 * Turns a piece's id, star, level and exp into what the screens print. Both public operations
 * fetch level rows through levelRow and work without them, falling back to 0 or to unfilled
 * markers. Nothing is cached, so each call reflects the piece as it is now.
 */
#include "models/Prop/EquipStats.h"

#include <utility>

#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "models/ConfigDataModel.h"
#include "models/Prop/Equip.h"
#include "models/Prop/EquipData.h"
#include "models/Prop/EquipLevelupData.h"
#include "util/TextValue.h"

namespace {

// Null when the table has no such row, which callers must check.
EquipLevelupData* levelRow(const Equip& piece, int level)
{
    return ConfigDataModel::shareConfigDataModel()->getEquipLevelupData(piece.getEquipId(), piece.getStar(), level);
}

std::string withoutLineMarks(std::string text)
{
    // The literal is a backslash and an n, two characters, hence the erase of 2. The search
    // resumes at the same index because the following text has moved there.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at)) text.erase(at, 2);
    return text;
}

std::string withLineBreaks(const std::string& text)
{
    return eng::text::replaceAll(text, "\\n", "\n");
}

}  // namespace

EquipStats::ExpBar EquipStats::expBar(const Equip& piece)
{
    // Level 0 skips the lookup and counts from a base of 0.
    const EquipLevelupData* current = piece.getLevel() > 0 ? levelRow(piece, piece.getLevel()) : nullptr;
    const EquipLevelupData* next = levelRow(piece, piece.getLevel() + 1);
    const int base = current != nullptr ? current->getAllExp() : 0;
    // At level 3 with totals 300 and 500, 350 exp gives 50 of 200, a ratio of 0.25 and the label
    // "Lv.3 50/200".
    const int top = next != nullptr ? next->getAllExp() : current != nullptr ? current->getAllExp() : 0;
    const int gained = piece.getExp() - base;
    const int span = top - base;
    ExpBar bar;
    // At the top level the span is empty: the bar stands full instead of
    // dividing by nothing.
    bar.ratio = span > 0 ? static_cast<float>(gained) / static_cast<float>(span) : 1.0f;
    bar.label = eng::formatString("Lv.%d %d/%d", piece.getLevel(), gained, span);
    return bar;
}

std::string EquipStats::description(const Equip& piece, bool lineBreaks)
{
    const EquipData* kind = piece.getEquipData();
    const std::string raw = kind != nullptr ? TextValue::of(kind->getEquipDesc()) : std::string();
    std::string text = lineBreaks ? withLineBreaks(raw) : withoutLineMarks(raw);
    // Unlike expBar, this looks up a row at level 0 too.
    const EquipLevelupData* row = levelRow(piece, piece.getLevel());
    if (row == nullptr) return text;
    const std::pair<const char*, int> fields[] = {
        {"<hp>", row->getHp()},
        {"<attack>", row->getAttack()},
        {"<defend_ph>", row->getDefendPh()},
        {"<defend_magic>", row->getDefendMagic()},
        {"<attack_rate>", row->getAttackRate()},
        {"<volt>", row->getVolt()},
        {"<fatal>", row->getFatal()},
        {"<unable_ph>", row->getUnablePh()},
        {"<unable_magic>", row->getUnableMagic()},
    };
    // Each marker is replaced once, so a second copy of it in the template stays visible.
    for (const auto& [marker, value] : fields) text = eng::text::replaceFirst(text, marker, std::to_string(value));
    return text;
}
