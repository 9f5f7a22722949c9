#include "models/Technology/TechData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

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
