#include "View/CardGroup/CardGroupConfigLayer.h"

#include <string>

#include "engine/scene/SceneRunner.h"
#include "models/Card.h"
#include "models/CardGroupModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "util/ParseUtil.h"

namespace {
constexpr short kSaveGroupCommand = 103;
}

void CardGroupConfigLayer::processSaveData()
{
    CardGroupModel* groups = CardGroupModel::sharedCardGroupModel();
    eng::List* cards = groups->getCurGroupCardList();
    if (cards == nullptr || cards->empty()) {
        if (auto* scene = dynamic_cast<BaseController*>(eng::SceneRunner::shared().runningScene())) {
            scene->showAlertBox("alert_info_81", nullptr);
        }
        return;
    }
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    std::string body;
    ParseUtil::writeString(body, role != nullptr && role->getPlayerId() != nullptr ? role->getPlayerId()->view() : "");
    ParseUtil::writeInt(body, groups->getCurCardGroupId());
    ParseUtil::writeShort(body, static_cast<short>(cards->size()));
    for (eng::Object* entry : *cards) {
        eng::Text* id = static_cast<Card*>(entry)->getPlayerCardId();
        ParseUtil::writeString(body, id != nullptr ? id->view() : "");
    }
    SocketClient::shareSocketClient()->sendData(kSaveGroupCommand, body);
}
