#include "models/MusouModel.h"

#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "models/ConfigDataModel.h"
#include "models/ModelPosts.h"
#include "models/ModelRegistry.h"
#include "models/Musou/Tower.h"
#include "models/Musou/TowerData.h"
#include "models/Musou/TowerPassData.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "util/ReadList.h"
#include "util/RecordFields.h"

namespace {
MusouModel* instance = nullptr;
// A pass of this type is the last of its tower: clearing it opens the next.
constexpr int kLastPassType = 2;
}  // namespace

MusouModel* MusouModel::sharedMusouModel()
{
    if (instance == nullptr) {
        instance = new MusouModel();
        instance->init();
        ModelRegistry::shared().enlist("MusouModel", ModelRegistry::Lifetime::Session, &MusouModel::purgeMusouModel);
    }
    return instance;
}

void MusouModel::purgeMusouModel()
{
    ModelRegistry::retire(instance);
}

bool MusouModel::init()
{
    towerInfoList_ = eng::List::create();
    towerInfoDict_ = eng::Map::create();
    dldList_ = eng::List::create();
    observeCommand(this, kCmdDldList, &MusouModel::doDldList);
    observeCommand(this, kCmdDldRefresh, &MusouModel::doDldList);
    return true;
}

MusouModel::~MusouModel()
{
    eng::Notifications::shared().forgetAll(this);
    if (instance == this) instance = nullptr;
}

void MusouModel::addTower(int towerId, eng::Text* kingName)
{
    Tower* tower = Tower::create();
    tower->setTowerId(towerId);
    if (kingName != nullptr) tower->setKingPlayerName(kingName);
    tower->setTowerData(ConfigDataModel::shareConfigDataModel()->getTowerData(towerId));
    tower->setTowerStatus(Tower::kLocked);
    towerInfoList_->push(tower);
    towerInfoDict_->set(towerId, tower);
}

void MusouModel::processTowerList(eng::Text* body)
{
    if (body == nullptr) return;
    towerInfoList_->clear();
    towerInfoDict_->clear();
    const bool listWhole = readList(*body, "MusouModel towers", [this](eng::Text& b) {
        int towerId = 0;
        eng::Ref<eng::Text> kingName;
        if (!RecordFields::i32(b, towerId) || !RecordFields::text(b, kingName)) return false;
        addTower(towerId, kingName.get());
        return true;
    });
    if (!listWhole) return;
    int occupiedTowerId = 0;
    int occupiedPos = 0;
    if (!RecordFields::i32(*body, curTowerPassId_) || !RecordFields::i32(*body, occupiedTowerId) ||
        !RecordFields::byte(*body, occupiedPos)) {
        eng::log("MusouModel: tower list ends inside its progress fields");
        return;
    }
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    occupyTower_ = config->getTowerData(occupiedTowerId);
    occupyPos_ = occupiedPos;
    // The server sends the first towers of the configuration; the rest are
    // still locked for this player and are filled in here.
    eng::List* configured = config->getTowerArr();
    const std::size_t sent = towerInfoList_->size();
    for (std::size_t i = sent; configured != nullptr && i < configured->size(); ++i) {
        if (auto* row = configured->at<TowerData>(i)) addTower(row->getTowerId(), nullptr);
    }
    processTowerStatus();
}

void MusouModel::processTowerStatus()
{
    TowerPassData* pass = ConfigDataModel::shareConfigDataModel()->getTowerPassData(curTowerPassId_);
    if (pass == nullptr) {
        if (auto* first = towerInfoList_->at<Tower>(0)) first->setTowerStatus(Tower::kOpen);
        return;
    }
    const int current = pass->getTowerId();
    const bool opensNext = pass->getPassType() == kLastPassType;
    const int next = current + 1;
    for (std::size_t i = 0; i < towerInfoList_->size(); ++i) {
        auto* tower = towerInfoList_->at<Tower>(i);
        if (tower == nullptr) continue;
        const int id = tower->getTowerId();
        if (id < current) tower->setTowerStatus(Tower::kPassed);
        if (opensNext && id == next) {
            tower->setTowerStatus(Tower::kOpen);
        } else if (id == current) {
            tower->setTowerStatus(opensNext ? Tower::kPassed : Tower::kOpen);
        }
    }
}

std::string MusouModel::getMusouPosText(int pos) const
{
    const char* key = pos == 1 ? "text_info_39" : pos == 2 ? "text_info_40" : "text_info_41";
    return ConfigDataModel::shareConfigDataModel()->getText(key);
}

void MusouModel::refreshDldList()
{
    if (curDldInfo_) dldList_->removeFirst(curDldInfo_.get());
}

void MusouModel::doDldList(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    dldList_->clear();
    if (!RecordFields::i32(*body, dldRefreshCD_)) {
        eng::log("MusouModel: DLD list ends before its refresh time");
        return;
    }
    (void)readList(*body, "MusouModel DLD list", [this](eng::Text& b) {
        DldInfo* entry = DldInfo::create();
        if (!entry->initWithData(b)) return false;
        dldList_->push(entry);
        return true;
    });
    eng::Notifications::shared().post(kPostDldList);
}
