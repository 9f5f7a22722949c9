/*
 * Reads two record shapes into one class; each && chain stops at the first field that fails, so
 * its order must stay the wire order.
 */
#include "models/Shop/GoldPlan.h"

#include "util/RecordFields.h"

bool GoldPlan::initWithData(eng::Text* body)
{
    if (body == nullptr) return false;
    return RecordFields::i32(*body, level_) && RecordFields::text(*body, desc_) && RecordFields::i32(*body, price_) &&
           RecordFields::flag(*body, isGot_);
}

bool GoldPlan::initWithData2(eng::Text* body)
{
    if (body == nullptr) return false;
    return RecordFields::i32(*body, price_) && RecordFields::i32(*body, maxPrice_);
}
