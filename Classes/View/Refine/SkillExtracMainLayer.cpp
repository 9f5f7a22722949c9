#include "View/Refine/SkillExtracMainLayer.h"

#include "engine/core/List.h"
#include "models/UpgradeModel.h"

int SkillExtracMainLayer::guidePicture() const
{
    const eng::List* queue = UpgradeModel::sharedUpgradeModel()->getRefineryCardList();
    return queue != nullptr && queue->size() != 0 ? kCardPicture : kNoCardPicture;
}
