#include "View/Stage/StageLayer.h"

#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "models/ModelPosts.h"
#include "models/Stage/Stage.h"
#include "models/StageModel.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"

StageLayer::~StageLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

void StageLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    SlideInLayer::onNodeLoaded(node, loader);
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &StageLayer::guideToLevel, guideStepName(2));
    centre.observe(this, &StageLayer::guideToFb, guideStepName(45));
}

void StageLayer::guideToLevel(eng::Object*)
{
    StageModel* stages = StageModel::sharedStageModel();
    eng::List* chapters = stages->getStageList();
    Stage* chapter = chapters != nullptr ? chapters->at<Stage>(0) : nullptr;
    if (chapter == nullptr) return;
    stages->setCurStage(chapter);
    if (chapter->getLevelList() != nullptr && !chapter->getLevelList()->empty()) {
        changeLayerWithAction("ChooseLevelLayer", "chooseLevelLayer.ccbi");
        return;
    }
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeInt(body, chapter->getStageId());
    SocketClient::shareSocketClient()->sendData(kCmdLevelList, body);
}

void StageLayer::guideToFb(eng::Object*)
{
    changeLayerWithAction("NightmareStageLayer", "nightmareStageLayer.ccbi");
}
