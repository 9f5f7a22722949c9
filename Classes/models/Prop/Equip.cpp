#include "models/Prop/Equip.h"

#include <string>

#include "models/ConfigDataModel.h"
#include "util/ParseUtil.h"

bool Equip::initWithData(eng::Text* body)
{
    if (body != nullptr) {
        std::string roleEquipId;
        if (ParseUtil::readString(*body, roleEquipId)) {
            roleEquipId_ = eng::Text::create(roleEquipId);
        }
        ParseUtil::readInt(*body, equipId_);
        ParseUtil::readInt(*body, star_);
        ParseUtil::readInt(*body, level_);
        ParseUtil::readInt(*body, exp_);
        unsigned char isLock = isLock_ ? 1 : 0;
        if (ParseUtil::readByte(*body, isLock)) {
            isLock_ = isLock != 0;
        }
    }
    equipData_ = ConfigDataModel::shareConfigDataModel()->getEquipData(equipId_);
    return true;
}
