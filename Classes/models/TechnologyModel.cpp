#include "models/TechnologyModel.h"

#include <string>

#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Technology/TechData.h"
#include "net/SocketClient.h"
#include "util/ParseUtil.h"
#include "util/TextValue.h"

namespace {
TechnologyModel* instance = nullptr;
constexpr short kTechListCommand = 250;
}  // namespace

TechnologyModel* TechnologyModel::sharedTechnologyModel()
{
    if (instance == nullptr) {
        instance = new TechnologyModel();
        instance->init();
    }
    return instance;
}

void TechnologyModel::purgeTechnologyModel()
{
    if (instance != nullptr) instance->release();
}

bool TechnologyModel::init()
{
    techDict_ = eng::Map::create();
    return true;
}

TechnologyModel::~TechnologyModel()
{
    if (instance == this) instance = nullptr;
}

void TechnologyModel::updateTech()
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    eng::Map* rows = ConfigDataModel::shareConfigDataModel()->getTechMainDict();
    if (role == nullptr || rows == nullptr) return;
    for (const eng::Map::Entry& entry : *rows) {
        auto* tech = dynamic_cast<TechData*>(entry.value);
        if (tech == nullptr || tech->getOpenLev() > role->getLevel() || techDict_->has(tech->getTechId())) continue;
        requestTechList();
        return;
    }
}

void TechnologyModel::requestTechList() const
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    std::string body;
    ParseUtil::writeString(body, role != nullptr ? TextValue::of(role->getPlayerId()) : std::string());
    SocketClient::shareSocketClient()->sendData(kTechListCommand, body);
}

bool TechnologyModel::lazyTechList()
{
    if (isTechListCached_) return true;
    requestTechList();
    return false;
}
