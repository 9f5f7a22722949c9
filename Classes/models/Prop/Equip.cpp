#include "models/Prop/Equip.h"

#include <string>

#include "models/ConfigDataModel.h"
#include "util/RecordFields.h"

bool Equip::initWithData(eng::Text* body)
{
    // No body is no record: a piece without its server id could not be named in any request.
    bool whole = false;
    if (body != nullptr) {
        whole = RecordFields::text(*body, roleEquipId_) && RecordFields::i32(*body, equipId_) &&
                RecordFields::i32(*body, star_) && RecordFields::i32(*body, level_) && RecordFields::i32(*body, exp_) &&
                RecordFields::flag(*body, isLock_);
    }
    equipData_ = ConfigDataModel::shareConfigDataModel()->getEquipData(equipId_);
    return whole;
}
