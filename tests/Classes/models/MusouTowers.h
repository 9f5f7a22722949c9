#pragma once
// Tower test data shared by the tower model's tests: four configured towers
// 1 to 4, each with passes, and the wire form of a position holder.
#include <string>
#include <vector>

#include "models/ConfigDataModel.h"
#include "models/ConstantData.h"
#include "models/Musou/TowerData.h"
#include "models/Musou/TowerPassData.h"
#include "support/game/Body.h"

namespace eng::test {

/// Replaces the configured towers by towers 1 to 4 with passes 10 t + 1
/// (type 1) and 10 t + 2 (type 2, the last of tower t).
inline void configureFourTowers()
{
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    config->getTowerArr()->clear();
    config->getTowerDict()->clear();
    config->getTowerPassDict()->clear();
    for (int id = 1; id <= 4; ++id) {
        TowerData* row = TowerData::create();
        row->setTowerId(id);
        config->getTowerArr()->push(row);
        config->getTowerDict()->set(id, row);
        for (int type = 1; type <= 2; ++type) {
            TowerPassData* pass = TowerPassData::create();
            pass->setPassId(10 * id + type);
            pass->setTowerId(id);
            pass->setPassType(type);
            config->getTowerPassDict()->set(pass->getPassId(), pass);
        }
    }
}

/// One holder record of a positions body, with two cards.
struct HolderRow {
    std::string playerId = "p-9";
    int position = 1;
    int endTime = 90000;
    int protectTime = 0;
};

inline std::string holderRecord(const HolderRow& row)
{
    return Body()
        .str(row.playerId)
        .str("Holder " + row.playerId)
        .i32(101)
        .i32(30)
        .u8(row.position)
        .i16(2)
        .i32(1001)
        .i32(10)
        .i32(1002)
        .i32(12)
        .i32(row.endTime)
        .i32(row.protectTime)
        .i32(1)
        .i32(50)
        .i32(5)
        .i32(60);
}

/// A positions body (answer 474) of `holders` and the attack cool-down.
inline std::string positionsBody(const std::vector<HolderRow>& holders, int attackCD)
{
    Body body;
    body.i16(static_cast<short>(holders.size()));
    for (const HolderRow& row : holders) body.raw(holderRecord(row));
    return body.i32(attackCD);
}

}  // namespace eng::test

namespace eng::test {

/// Sets constant `id`'s number for the test, adding the row when the sample
/// tables have none.
inline void setConstant(int id, int number)
{
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    ConstantData* row = config->getConstantData(id);
    if (row == nullptr) {
        row = ConstantData::create();
        row->setConstantId(id);
        config->getConstantDict()->set(id, row);
    }
    row->setConstantNum(number);
}

}  // namespace eng::test
