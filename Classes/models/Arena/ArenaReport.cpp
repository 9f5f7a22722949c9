/*
 * Reads a row through a table of field pointers whose order must match the wire, or values land in
 * wrong fields.
 */
#include "models/Arena/ArenaReport.h"

#include "util/RecordFields.h"

bool ArenaReport::init()
{
    reportId_ = eng::Text::create();
    return true;
}

bool ArenaReport::initWithData(eng::Text* body)
{
    if (body == nullptr) return false;
    for (int* field : {&round_, &score_, &rank_, &level_, &isWin_, &startTime_, &endTime_}) {
        if (!RecordFields::i32(*body, *field)) return false;
    }
    return true;
}
