#include "models/Reward.h"

#include <utility>
#include <vector>

#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Prop/Equip.h"
#include "models/Prop/EquipLevelupData.h"
#include "util/RecordFields.h"

namespace {

constexpr int kEquipExpReward = 5;
constexpr int kMaxEquipLevel = 20;

// Several observers of one notification may read the same reward body from
// its start. The experience must reach the equipment once per reward line,
// so the lines that already applied it are remembered by body and position.
// A body that is gone reads null and its entries are dropped.
std::vector<std::pair<eng::WeakRef<eng::Text>, std::size_t>>& appliedLines()
{
    static std::vector<std::pair<eng::WeakRef<eng::Text>, std::size_t>> lines;
    return lines;
}

bool firstReadOfLine(eng::Text* body, std::size_t start)
{
    auto& lines = appliedLines();
    std::vector<std::pair<eng::WeakRef<eng::Text>, std::size_t>> alive;
    bool seen = false;
    for (auto& line : lines) {
        if (line.first.get() == nullptr) continue;
        if (line.first.get() == body && line.second == start) seen = true;
        alive.push_back(line);
    }
    if (!seen) alive.emplace_back(body, start);
    lines = std::move(alive);
    return !seen;
}

}  // namespace

bool Reward::readFields(eng::Text* body)
{
    bool whole = RecordFields::byte(*body, rewardType_) && RecordFields::i32(*body, itemId_) &&
                 RecordFields::i32(*body, count_) && RecordFields::flag(*body, isExt_);
    if (whole && isExt_) {
        Card* card = Card::create();
        whole = card->initWithData(body);
        extCard_ = card;
    }
    return whole;
}

bool Reward::initWithPreviewData(eng::Text* body)
{
    return body == nullptr || readFields(body);
}

bool Reward::initWithData(eng::Text* body)
{
    if (body == nullptr) {
        return true;
    }
    const std::size_t start = body->readOffset();
    const bool whole = readFields(body);
    // A cut reward is dropped by its list: it must not move experience.
    if (whole && rewardType_ == kEquipExpReward && firstReadOfLine(body, start)) {
        addEquipExp(count_);
    }
    eng::log("the rewardType is %d, the itemId is %d, the count is %d, the isext is %d", rewardType_, itemId_, count_,
             isExt_ ? 1 : 0);
    return whole;
}

void Reward::addEquipExp(int exp)
{
    Player* player = MainGameModel::sharedMainGameModel()->getPlayer();
    CardGroup* group = player ? player->getCardGroup() : nullptr;
    if (group == nullptr) {
        return;
    }
    std::vector<Equip*> pieces;
    for (eng::Object* entry : *group->getCardList()) {
        for (eng::Object* piece : *static_cast<Card*>(entry)->getEquipList()) {
            pieces.push_back(static_cast<Equip*>(piece));
        }
    }
    if (pieces.empty()) {
        return;
    }
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    const double share = static_cast<double>(exp) / static_cast<double>(pieces.size());
    for (Equip* piece : pieces) {
        const double total = static_cast<double>(piece->getExp()) + share;
        // Truncated toward zero; clamped so that a huge share cannot overflow.
        const int newExp = total >= 2147483647.0    ? 2147483647
                           : total <= -2147483648.0 ? -2147483647 - 1
                                                    : static_cast<int>(total);
        piece->setExp(newExp);
        int level = 0;
        for (int l = 0; l <= kMaxEquipLevel; ++l) {
            EquipLevelupData* row = config->getEquipLevelupData(piece->getEquipId(), piece->getStar(), l);
            if (row != nullptr && row->getAllExp() <= newExp) {
                level = l;
            }
        }
        piece->setLevel(level);
    }
}
