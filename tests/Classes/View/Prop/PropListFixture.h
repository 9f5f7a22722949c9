#pragma once
// The equipment screens' session for a test: logged in against the fake
// game server on the main scene, with equipment rows in the tables, the
// role's pieces and fragments held by the equipment model, and the screens
// opened the way the growth menu opens them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/BaseLayer.h"
#include "View/ScreenList.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Text.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/SpriteItem.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/Card.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Prop/Equip.h"
#include "models/Prop/EquipData.h"
#include "models/Prop/EquipLevelupData.h"
#include "models/Prop/EquipSplit.h"
#include "models/Prop/EquipStarData.h"
#include "models/PropModel.h"
#include "scenes/MainGameController.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"
#include "util/TripleTableView.h"

namespace prop_test {

/// Equipment ids of the tables: one of each type.
constexpr int kBlade = 301;
constexpr int kArmour = 302;
constexpr int kSeal = 303;
constexpr int kHorse = 304;
/// The blade's silver price.
constexpr int kBladePrice = 500;
/// Touch x on a row's bar, and on its icon.
constexpr float kBarX = 200;
constexpr float kIconX = 20;

/// The config rows of the four pieces (names "Blade", "Armour", "Seal",
/// "Horse"), their level-0 rows at stars 1 to 3 and the star rows
/// `needCnt` of star 2 upwards.
inline void addTables(const std::vector<int>& needCnt)
{
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    const char* names[] = {"Blade", "Armour", "Seal", "Horse"};
    for (int type = 1; type <= 4; ++type) {
        EquipData* row = EquipData::create();
        row->setEquipId(kBlade + type - 1);
        row->setEquipName(eng::Text::create(names[type - 1]));
        row->setEquipDesc(eng::Text::create("HP +<hp>\\nAttack +<attack>"));
        row->setEquipType(type);
        row->setPrice(kBladePrice * type);
        config->getEquipDict()->set(row->getEquipId(), row);
        for (int star = 1; star <= 3; ++star) {
            EquipLevelupData* level = EquipLevelupData::create();
            level->setHp(100 * star);
            level->setAttack(10 * star);
            config->getEquipLevelupDict()->set(std::to_string(row->getEquipId()) + "_" + std::to_string(star) + "_0",
                                               level);
        }
    }
    // Only these stars exist, whatever the session's tables held.
    config->getEquipStarDict()->clear();
    for (std::size_t k = 0; k < needCnt.size(); ++k) {
        EquipStarData* star = EquipStarData::create();
        star->setEquipStar(static_cast<int>(k) + 2);
        star->setNeedCnt(needCnt[k]);
        star->setCost(99999);
        config->getEquipStarDict()->set(star->getEquipStar(), star);
    }
}

inline Equip* piece(const std::string& id, int equipId, int star, bool worn = false)
{
    Equip* p = Equip::create();
    p->setRoleEquipId(eng::Text::create(id));
    p->setEquipId(equipId);
    p->setStar(star);
    p->setIsLock(worn);
    p->setEquipData(ConfigDataModel::shareConfigDataModel()->getEquipData(equipId));
    return p;
}

inline EquipSplit* fragments(const std::string& id, int equipId, int count, int needCount = 5)
{
    EquipSplit* kind = EquipSplit::create();
    kind->setRoleEquipSplitId(eng::Text::create(id));
    kind->setId(equipId);
    kind->setName(eng::Text::create("Shards " + std::to_string(equipId)));
    kind->setCount(count);
    kind->setNeedCount(needCount);
    return kind;
}

class PropScreensFixture {
public:
    void enter()
    {
        ASSERT_TRUE(game.enterGame());
        main = MainGameController::sharedMainGameController();
        ASSERT_NE(main, nullptr);
    }
    eng::test::Harness& h() { return game.harness(); }
    PropModel* model() const { return PropModel::sharedPropModel(); }

    void holdPieces(const std::vector<Equip*>& pieces)
    {
        eng::List* held = model()->getMyEquipList();
        held->clear();
        for (Equip* p : pieces) held->push(p);
    }
    void holdFragments(const std::vector<EquipSplit*>& kinds)
    {
        eng::List* held = model()->getMyEquipSplitList();
        held->clear();
        for (EquipSplit* k : kinds) held->push(k);
    }

    template <class T>
    T* open(const char* name, const char* ccbi)
    {
        h().advance(0.5);
        if (auto* screen = dynamic_cast<BaseLayer*>(main->getCurLayer())) screen->changeLayerWithAction(name, ccbi);
        return eng::test::arriveAt<T>(h(), name);
    }

    /// A tap at `x` on row `idx` of the shown page of `list`; false without that row.
    [[nodiscard]] bool tapRow(TripleTableView* list, int idx, float x)
    {
        eng::TableView* table = list != nullptr ? list->tableWithTag(TripleTableView::kCurTableTag) : nullptr;
        if (table == nullptr || idx < 0 || idx >= table->cellCount()) return false;
        table->setOffset(table->offsetShowing(idx));
        eng::TableCell* cell = table->visibleCell(idx);
        if (cell == nullptr) return false;
        const eng::Rect rect = table->container()->toWorld().apply(eng::Rect(cell->position(), table->cellSize()));
        h().step(h().tap(x, rect.midY()));
        h().step();
        return true;
    }

    /// Row `idx` of the shown page of `list` as a `Row`, or null.
    template <class Row>
    static Row* rowAt(TripleTableView* list, int idx)
    {
        eng::TableView* table = list != nullptr ? list->tableWithTag(TripleTableView::kCurTableTag) : nullptr;
        eng::TableCell* cell = table != nullptr ? table->visibleCell(idx) : nullptr;
        return cell != nullptr ? dynamic_cast<Row*>(cell->childByTag(ScreenList::kRowTag)) : nullptr;
    }

    TitleLayer* bar() const { return main->getTitleLayer(); }
    bool rightEnabled() const { return bar()->_rightMenuItem->isEnabled(); }
    bool leftEnabled() const { return bar()->_leftMenuItem->isEnabled(); }
    AlertBoxLayer* alert() const { return dynamic_cast<AlertBoxLayer*>(main->childByTag(BaseController::kAlertTag)); }
    std::string alertText() const { return alert() != nullptr ? alert()->_infoLabel->text() : std::string(); }

    eng::test::GameSession game;
    MainGameController* main = nullptr;
};

}  // namespace prop_test
