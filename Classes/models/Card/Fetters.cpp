/*
 * Fills a bond's name, then its description, from the front of a message body.
 */
#include "models/Card/Fetters.h"

#include "util/RecordFields.h"

bool Fetters::initData(eng::Text* body)
{
    if (body == nullptr) return false;
    return RecordFields::text(*body, fettersName_) && RecordFields::text(*body, fettersDes_);
}
