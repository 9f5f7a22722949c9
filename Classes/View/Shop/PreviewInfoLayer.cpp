#include "View/Shop/PreviewInfoLayer.h"

#include "engine/core/Int.h"
#include "engine/core/List.h"
#include "models/ConfigDataModel.h"
#include "models/ShopModel.h"
#include "models/StageModel.h"
#include "util/TextValue.h"

namespace {
std::string textAt(const eng::List* list, int index)
{
    return TextValue::of(list != nullptr && index >= 0 ? list->at<eng::Text>(static_cast<std::size_t>(index))
                                                       : nullptr);
}
}  // namespace

void PreviewInfoLayer::initWithSuperItem()
{
    itemDesc_ = TextValue::of(ShopModel::sharedShopModel()->getSuperItemDesc());
}

void PreviewInfoLayer::initWithNewHomeIcon()
{
    eng::List* ids = StageModel::sharedStageModel()->getHomeNewBtnList();
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    const eng::List* names = config->getHomeBtnNameList();
    const eng::List* descs = config->getHomeBtnDescList();
    homeButtons_.clear();
    for (std::size_t k = 0; k < ids->size(); ++k) {
        const auto* id = ids->at<eng::Int>(k);
        if (id == nullptr) continue;
        homeButtons_.emplace_back(textAt(names, id->intValue()), textAt(descs, id->intValue()));
    }
    ids->clear();
}
