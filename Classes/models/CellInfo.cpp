/*
 * Builds a menu row whose numeric id comes from its key: "shop_3" gives 3.
 */
#include "models/CellInfo.h"

#include "engine/core/TextUtil.h"

bool CellInfo::initWithKeyAndName(const std::string& key, const std::string& name)
{
    cellKey_ = eng::Text::create(key);
    cellName_ = eng::Text::create(name);
    std::size_t underscore = key.find('_');
    keyId_ = underscore == std::string::npos ? 0 : eng::text::toInt(std::string_view(key).substr(underscore + 1));
    return true;
}
