/*
 * Keeps the player's technologies as the server last reported them. A request sends the player's
 * id, and the answer arrives later in doTechList(), which refills the list and the dictionary and
 * then posts kPostTechList. updateTech() and lazyTechList() only decide whether to ask, judging by
 * the current list, so a second call before the answer can send a second request.
 */
#include "models/TechnologyModel.h"

#include <string>

#include "engine/core/Notifications.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/ModelRegistry.h"
#include "models/Player.h"
#include "models/Technology/TechData.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "util/ParseUtil.h"
#include "util/ReadList.h"
#include "util/RecordFields.h"
#include "util/TextValue.h"

namespace {
TechnologyModel* instance = nullptr;

// A technology without a config row still holds the blank row from its init(), so it sorts as 0
// here and not by its own id.
int techIdOf(const eng::Object* entry)
{
    const auto* tech = static_cast<const Technology*>(entry);
    return tech->getTechData() != nullptr ? tech->getTechData()->getTechId() : tech->getTechID();
}
}  // namespace

TechnologyModel* TechnologyModel::sharedTechnologyModel()
{
    if (instance == nullptr) {
        instance = new TechnologyModel();
        instance->init();
        ModelRegistry::shared().enlist("TechnologyModel", ModelRegistry::Lifetime::Session,
                                       &TechnologyModel::purgeTechnologyModel);
    }
    return instance;
}

void TechnologyModel::purgeTechnologyModel()
{
    ModelRegistry::retire(instance);
}

bool TechnologyModel::init()
{
    curTech_ = Technology::create();
    techList_ = eng::List::create();
    techDict_ = eng::Map::create();
    observeCommand(this, kCmdTechList, &TechnologyModel::doTechList);
    return true;
}

TechnologyModel::~TechnologyModel()
{
    // Drops what is registered for this object, so that no later post reaches a destroyed model.
    eng::Notifications::shared().forgetAll(this);
    // The check keeps the end of another instance from clearing the shared pointer.
    if (instance == this) instance = nullptr;
}

void TechnologyModel::updateTech()
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    eng::List* rows = ConfigDataModel::shareConfigDataModel()->getTechListAll();
    if (role == nullptr || rows == nullptr) return;
    for (eng::Object* entry : *rows) {
        auto* row = dynamic_cast<TechData*>(entry);
        // At role level 10 a row that opens at 10 counts and one that opens at 11 is passed over.
        if (row == nullptr || row->getOpenLev() > role->getLevel()) continue;
        bool owned = false;
        for (eng::Object* held : *techList_)
            owned = owned || static_cast<Technology*>(held)->getTechID() == row->getTechId();
        if (owned) continue;
        // The answer replaces the whole list, so one missing row is reason enough to ask.
        requestTechList();
        return;
    }
}

void TechnologyModel::requestTechList() const
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    std::string body;
    // Without a player the request still goes out, with an empty id.
    ParseUtil::writeString(body, role != nullptr ? TextValue::of(role->getPlayerId()) : std::string());
    SocketClient::shareSocketClient()->sendData(kCmdTechList, body);
}

bool TechnologyModel::lazyTechList()
{
    // An answer with no records leaves the list empty, so the next call asks again.
    if (!techList_->empty()) return false;
    requestTechList();
    return true;
}

void TechnologyModel::doTechList(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    // Both are emptied before the body is looked at: an object that is not a text leaves them
    // empty, and the post still follows.
    techList_->clear();
    techDict_->clear();
    if (body != nullptr) {
        (void)readList(*body, "TechnologyModel technologies", [this](eng::Text& b) {
            Technology* tech = Technology::create();
            if (!tech->initWithData(&b)) return false;
            techList_->push(tech);
            techDict_->set(tech->getTechID(), tech);
            return true;
        });
    }
    techList_->sort([](eng::Object* a, eng::Object* b) { return techIdOf(a) < techIdOf(b); });
    eng::Notifications::shared().post(kPostTechList);
}
