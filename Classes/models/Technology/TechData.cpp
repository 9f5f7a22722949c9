/*
 * Fills a technology from its config row and thins its type list to one row per big type. Both
 * lists start empty and initWithDict() does not touch them, so pickType() has work only once type
 * rows were added.
 */
#include "models/Technology/TechData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"
#include "models/Technology/TechTypeData.h"

bool TechData::init()
{
    techLevelupList_ = eng::List::create();
    typeList_ = eng::List::create();
    return true;
}

bool TechData::initWithDict(eng::Map* row)
{
    techId_ = ConfigRow::intAt(row, "tech_id");
    techName_ = ConfigRow::textAt(row, "tech_name");
    techDesc_ = ConfigRow::textAt(row, "tech_desc");
    openLev_ = ConfigRow::intAt(row, "open_lev");
    return true;
}

void TechData::pickType()
{
    eng::List* kept = eng::List::create();
    for (eng::Object* entry : *typeList_) {
        auto* type = dynamic_cast<TechTypeData*>(entry);
        if (type == nullptr) continue;
        bool seen = false;
        // With big types 2, 1, 2 and type ids 7, 5, 3, rows 7 and 5 are kept and then sorted to 5,
        // 7.
        for (eng::Object* k : *kept) seen = seen || static_cast<TechTypeData*>(k)->getBigType() == type->getBigType();
        if (!seen) kept->push(type);
    }
    kept->sort([](eng::Object* a, eng::Object* b) {
        return static_cast<TechTypeData*>(a)->getTypeId() < static_cast<TechTypeData*>(b)->getTypeId();
    });
    typeList_ = kept;
}
