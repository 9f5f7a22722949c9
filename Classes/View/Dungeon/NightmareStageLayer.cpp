/*
 * Supplies the nightmare rules to the shared list base: source list, stage type, title and what a
 * chosen row does. The title depends on where the player came from. Choosing a row makes its
 * dungeon current before the detail screen opens, because that screen reads the current dungeon.
 */
#include "View/Dungeon/NightmareStageLayer.h"

#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "models/ConfigDataModel.h"
#include "models/Dungeon/NightmareStage.h"
#include "models/StageModel.h"
#include "util/GameConstants.h"

eng::List* NightmareStageLayer::sourceList() const
{
    return StageModel::sharedStageModel()->getNightmareStageList();
}

int NightmareStageLayer::stageType() const
{
    return StageModel::kStageTypeNightmare;
}

void NightmareStageLayer::setUpTitle()
{
    TitleLayer* bar = ScreenTitle::bar();
    if (bar == nullptr) return;
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    const bool fromChapters = StageModel::sharedStageModel()->getBackBtnType() == StageModel::kBackToChapters;
    bar->setTitleInfo(eng::Text::create(config->getText(kTitleNightmare)),
                      fromChapters ? eng::Text::create(config->getText(kButtonNormal)) : nullptr, nullptr);
    // The top button gets a caption only when coming from the chapters, so its target is set only
    // then too.
    if (fromChapters) {
        bar->setButton("StageLayer", "stageLayer.ccbi");
        bar->setBackMenu("StageLayer", "stageLayer.ccbi");
    } else {
        bar->setBackMenu("HomeLayer", "homeLayer.ccbi");
    }
}

void NightmareStageLayer::chooseRow(int idx)
{
    NightmareStage* row = rowAt(idx);
    if (row == nullptr) return;
    StageModel* stages = StageModel::sharedStageModel();
    for (eng::Object* object : *stages->getNightmareStageList()) {
        auto* dungeon = static_cast<NightmareStage*>(object);
        // Both id and type must match; the first match wins, and with no match the current dungeon
        // stays as it was.
        if (dungeon->getStageId() != row->getStageId() || dungeon->getStageFbType() != kListedType) continue;
        stages->setCurNightmareStage(dungeon);
        break;
    }
    changeLayerWithAction("StageInfoLayer", "stageInfoLayer.ccbi");
}
