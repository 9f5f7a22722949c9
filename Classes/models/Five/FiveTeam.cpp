/*
 * Fills one team object from any of three body layouts, chosen by the method the caller picks. The
 * list and second-round forms read their own leading fields, then hand the same body to a shared
 * tail reader. The winner form fills the member list instead.
 */
#include "models/Five/FiveTeam.h"

#include "models/Five/Fives.h"
#include "util/ReadList.h"
#include "util/RecordFields.h"

bool FiveTeam::init()
{
    desc_ = eng::Text::create();
    name_ = eng::Text::create();
    key_ = eng::Text::create();
    fives_ = eng::List::create();
    return true;
}

// The picture, evolve status, level and name close both the list and the
// second-round forms.
bool FiveTeam::readLooks(eng::Text& body)
{
    return RecordFields::i32(body, pic_) && RecordFields::byte(body, evolveStatus_) && RecordFields::i32(body, lv_) &&
           RecordFields::text(body, name_);
}

bool FiveTeam::initWithData(eng::Text* body)
{
    if (body == nullptr) return false;
    return RecordFields::i32(*body, id_) && RecordFields::text(*body, desc_) && RecordFields::i32(*body, cnt_) &&
           RecordFields::text(*body, key_) && readLooks(*body);
}

// Carries no description or join key, so a new team keeps the empty texts from init().
bool FiveTeam::initWithRound2Data(eng::Text* body)
{
    if (body == nullptr) return false;
    return RecordFields::i32(*body, id_) && RecordFields::i32(*body, teamTag_) && RecordFields::i32(*body, score_) &&
           RecordFields::i32(*body, cnt_) && readLooks(*body);
}

bool FiveTeam::initWithWinnerData(eng::Text* body)
{
    if (body == nullptr) return false;
    // Emptied first, so a second read replaces the members instead of adding to them.
    fives_->clear();
    return readList(*body, "FiveTeam winners", [this](eng::Text& b) {
        Fives* member = Fives::create();
        if (!member->initWithData2(&b)) return false;
        fives_->push(member);
        return true;
    });
}
