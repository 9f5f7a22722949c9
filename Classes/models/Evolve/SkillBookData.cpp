/*
 * Fills the five fields backed by table columns; the skill's display fields are left to the
 * setters.
 */
#include "models/Evolve/SkillBookData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool SkillBookData::initWithDict(eng::Map* row)
{
    bookId_ = ConfigRow::intAt(row, "book_id");
    skillId_ = ConfigRow::intAt(row, "skill_id");
    bookName_ = ConfigRow::textAt(row, "book_name");
    bookDesc_ = ConfigRow::textAt(row, "book_desc");
    image_ = ConfigRow::textAt(row, "image");
    return true;
}
