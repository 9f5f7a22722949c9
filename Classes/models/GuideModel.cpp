#include "models/GuideModel.h"

#include <string>

#include "engine/core/TextUtil.h"
#include "engine/storage/Settings.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "util/TextValue.h"

namespace {
GuideModel* instance = nullptr;
}

GuideModel* GuideModel::sharedGuideModel()
{
    if (instance == nullptr) {
        instance = new GuideModel();
        instance->init();
    }
    return instance;
}

void GuideModel::purgeGuideModel()
{
    if (instance != nullptr) instance->release();
}

bool GuideModel::init()
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    guideTag_ = role != nullptr ? role->getMaxGuideId() : 0;
    const std::string playerId = role != nullptr ? TextValue::of(role->getPlayerId()) : std::string();
    const int saved = eng::text::toInt(eng::Settings::shared().getString("guide_" + playerId));
    if (saved > guideTag_) guideTag_ = saved;
    if (guideTag_ == 0) guideTag_ = 1;
    return true;
}

GuideModel::~GuideModel()
{
    if (instance == this) instance = nullptr;
}
