/*
 * Works out what the technology screens show about levels and points, from the configuration and
 * the player's current data, and keeps no state. A technology's level doubles as the index of its
 * next level's row, so level 3 reads index 3, the fourth row. A missing player, technology or row
 * gives a fallback value or the plain text.
 */
#include "View/Technology/TechCost.h"

#include "engine/core/List.h"
#include "engine/core/TextUtil.h"
#include "models/ConfigDataModel.h"
#include "models/ConstantData.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "models/Technology/TechData.h"
#include "models/Technology/TechLevelupData.h"
#include "models/Technology/Technology.h"
#include "util/GameConstants.h"

namespace {
constexpr int kLevelCapConstant = 101;
}

int TechCost::levelCap()
{
    ConstantData* cap = ConfigDataModel::shareConfigDataModel()->getConstantData(kLevelCapConstant);
    return cap != nullptr ? cap->getConstantNum() : 0;
}

bool TechCost::isAtTop(const Technology* tech)
{
    // The cap is tested for equality; a level beyond it counts as the top only when its row is
    // missing.
    if (tech == nullptr || tech->getTechLV() == levelCap()) return true;
    const TechData* row = tech->getTechData();
    // The sign is tested before the cast, because -1 as an unsigned index would become a huge
    // number.
    return tech->getTechLV() < 0 || row == nullptr ||
           row->getTechLevelupList()->at(static_cast<std::size_t>(tech->getTechLV())) == nullptr;
}

std::string TechCost::nextLevelText(const Technology* tech)
{
    std::string text = ConfigDataModel::shareConfigDataModel()->getText(kTextInfo22);
    TechData* row = tech != nullptr ? tech->getTechData() : nullptr;
    eng::List* levels = row != nullptr ? row->getTechLevelupList() : nullptr;
    if (levels == nullptr || tech->getTechLV() < 0) return text;
    auto* next = levels->at<TechLevelupData>(static_cast<std::size_t>(tech->getTechLV()));
    // Without a next row the placeholder stays in the returned text.
    if (next == nullptr) return text;
    return eng::text::replaceFirst(text, "<tech>", std::to_string(next->getNeedExp()));
}

std::string TechCost::pointsText()
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    const int points =
        role != nullptr && role->getPlayerAsset() != nullptr ? role->getPlayerAsset()->getTechPoint() : 0;
    return ConfigDataModel::shareConfigDataModel()->getText(kLeftInfo3) + std::to_string(points);
}
