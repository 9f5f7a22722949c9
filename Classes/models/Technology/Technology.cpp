#include "models/Technology/Technology.h"

#include "engine/core/Log.h"
#include "models/ConfigDataModel.h"
#include "util/RecordFields.h"

bool Technology::init()
{
    roleTechID_ = eng::Text::create();
    techData_ = TechData::create();
    return true;
}

bool Technology::initWithData(eng::Text* body)
{
    const bool whole = body == nullptr || (RecordFields::text(*body, roleTechID_) &&
                                           RecordFields::i32(*body, techID_) && RecordFields::i32(*body, techLV_));
    techIdx_ = 1;
    if (TechData* row = ConfigDataModel::shareConfigDataModel()->getTechMainData(techID_)) {
        techData_ = row;
    } else {
        // The list sorts and the screens name it by its row: a blank row
        // keeps both working for a technology the tables do not know.
        eng::log("Technology: technology %d has no config row", techID_);
    }
    return whole;
}
