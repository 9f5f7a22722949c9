#include "models/Pk/PvpReport.h"

#include "util/RecordFields.h"

namespace {
constexpr int kSoloReports = 2;
constexpr int kRobReports = 3;
constexpr int kTowerReports = 4;
constexpr int kFiveReports = 10;
}  // namespace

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
        case kSoloReports:
            whole = RecordFields::i32(*body, rank_);
            break;
        case kRobReports:
            whole = RecordFields::i32(*body, coin_) && RecordFields::i32(*body, chip_);
            break;
        case kTowerReports:
            whole = RecordFields::i32(*body, towerId_) && RecordFields::i32(*body, postId_);
            break;
        case kFiveReports:
            whole = true;
            break;
        default:
            return false;
    }
    if (whole) type_ = type;
    return whole;
}
