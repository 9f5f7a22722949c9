/*
 * Decodes battle report rows from an answer body. Most kinds take two calls in a row on the same
 * body: initWithData for the common part, then initWithTypeData for what the kind adds. Arena rows
 * have their own layout and a single reader, which leaves the type to its caller. Each reader
 * stops at its first cut field and returns false.
 */
#include "models/Pk/PvpReport.h"

#include "util/RecordFields.h"

bool PvpReport::init()
{
    reportId_ = eng::Text::create();
    id_ = eng::Text::create();
    name_ = eng::Text::create();
    return true;
}

bool PvpReport::initWithData(eng::Text* body)
{
    if (body == nullptr) return false;
    return RecordFields::text(*body, reportId_) && RecordFields::byte(*body, battleResult_) &&
           RecordFields::text(*body, id_) && RecordFields::text(*body, name_) && RecordFields::i32(*body, level_) &&
           RecordFields::i32(*body, pic_) && RecordFields::byte(*body, evolveStatus_) &&
           RecordFields::i32(*body, time_);
}

bool PvpReport::initWithTypeData(eng::Text* body, int type)
{
    if (body == nullptr) return false;
    bool whole = false;
    switch (type) {
        case kTypeSolo:
            whole = RecordFields::i32(*body, rank_);
            break;
        case kTypeRob:
            whole = RecordFields::i32(*body, coin_) && RecordFields::i32(*body, chip_);
            break;
        case kTypeTower:
            whole = RecordFields::i32(*body, towerId_) && RecordFields::i32(*body, postId_);
            break;
        case kTypeFive:
            whole = true;
            break;
        // The arena kind lands here too, as its rows do not follow the common layout.
        default:
            return false;
    }
    // The type is set only after a complete read, so a cut row never passes for a finished one of
    // its kind.
    if (whole) type_ = type;
    return whole;
}

bool PvpReport::initWithArenaReportData(eng::Text* body)
{
    if (body == nullptr) return false;
    // Here the time follows the level directly and the picture comes after the score, so the
    // common reader cannot be reused.
    return RecordFields::text(*body, reportId_) && RecordFields::byte(*body, battleResult_) &&
           RecordFields::text(*body, id_) && RecordFields::text(*body, name_) && RecordFields::i32(*body, level_) &&
           RecordFields::i32(*body, time_) && RecordFields::i32(*body, round_) &&
           RecordFields::i32(*body, arenaLevel_) && RecordFields::i32(*body, score_) &&
           RecordFields::i32(*body, pic_) && RecordFields::i32(*body, rank_) && RecordFields::i32(*body, isPromoted_);
}

PvpReport* PvpReport::stageSeparator(int stage)
{
    PvpReport* banner = create();
    banner->isPromoted_ = stage;
    return banner;
}
