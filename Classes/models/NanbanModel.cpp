#include "models/NanbanModel.h"

#include <string>

#include "models/ModelRegistry.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"

namespace {
NanbanModel* instance = nullptr;
}

NanbanModel* NanbanModel::sharedNanbanModel()
{
    if (instance == nullptr) {
        instance = new NanbanModel();
        instance->init();
        ModelRegistry::shared().enlist("NanbanModel", ModelRegistry::Lifetime::Process, &NanbanModel::purgeNanbanModel);
    }
    return instance;
}

bool NanbanModel::init()
{
    detailName_ = eng::Text::create();
    detailCardList_ = eng::List::create();
    return true;
}

void NanbanModel::purgeNanbanModel()
{
    ModelRegistry::retire(instance);
}

NanbanModel::~NanbanModel()
{
    if (instance == this) instance = nullptr;
}

void NanbanModel::postBattleResult(int result)
{
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeInt(body, result);
    SocketClient::shareSocketClient()->sendData(kCmdNanbanBattleResult, body);
}
