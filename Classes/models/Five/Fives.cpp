/*
 * Reads one player in view or member form; both start with the same head fields and differ in what
 * follows.
 */
#include "models/Five/Fives.h"

#include "models/Card.h"
#include "util/ReadList.h"
#include "util/RecordFields.h"

bool Fives::init()
{
    roleId_ = eng::Text::create();
    name_ = eng::Text::create();
    cardList_ = eng::List::create();
    return true;
}

bool Fives::readHead(eng::Text& body)
{
    return RecordFields::text(body, roleId_) && RecordFields::i32(body, head_) &&
           RecordFields::byte(body, evolveStatus_) && RecordFields::text(body, name_) &&
           RecordFields::i32(body, level_);
}

bool Fives::initWithData(eng::Text* body)
{
    if (body == nullptr) return false;
    return readHead(*body) && RecordFields::i32(*body, cnt_) && RecordFields::i32(*body, timeToWorship_);
}

bool Fives::initWithData2(eng::Text* body)
{
    // The null test must stand first, since the later operands dereference the body.
    if (body == nullptr || !readHead(*body) || !RecordFields::i32(*body, encourage_)) return false;
    // Reached after the head is whole; an earlier cut leaves the old cards.
    cardList_->clear();
    return readRecordList<Card>(*body, "Fives cards", *cardList_);
}
