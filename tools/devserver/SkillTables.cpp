/*
 * Keeps a copy of each skill row in two maps, so both lookups go straight to it. Lookups use find,
 * so a missing key gives null and adds no empty row.
 */
#include "SkillTables.h"

namespace devserver {

void SkillTables::add(const SkillRow& row)
{
    bySkill_[row.skillId] = row;
    byBook_[{row.bookId, row.level}] = row;
}

const SkillRow* SkillTables::bySkill(int skillId) const
{
    auto it = bySkill_.find(skillId);
    return it == bySkill_.end() ? nullptr : &it->second;
}

const SkillRow* SkillTables::byBook(int bookId, int level) const
{
    auto it = byBook_.find({bookId, level});
    return it == byBook_.end() ? nullptr : &it->second;
}

const SkillBookRow* SkillTables::book(int bookId) const
{
    auto it = books_.find(bookId);
    return it == books_.end() ? nullptr : &it->second;
}

}  // namespace devserver
