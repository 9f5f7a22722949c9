#pragma once
// The skill screens' session for a test: logged in against the fake game
// server on the main scene, with skill rows in the tables, a hero with
// skills chosen in the growth selection and the screens opened the way the
// growth menu opens them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/BaseLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Text.h"
#include "engine/ui/SpriteItem.h"
#include "models/Card.h"
#include "models/CardSkillData.h"
#include "models/ConfigDataModel.h"
#include "models/Evolve/SkillBook.h"
#include "models/Evolve/SkillData.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/UpgradeModel.h"
#include "scenes/MainGameController.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"

namespace skill_test {

/// One level of a skill in the tables.
struct LevelRow {
    int bookId;
    int level;
    int phase = 0;
    int needCnt = 1;
    int learnPercent = 5000;
    int learnCost = 1000;
    int maxLearnCnt = 10;
};

/// The skill id the tables give level `level` of book `bookId`.
inline int skillIdOf(int bookId, int level)
{
    return bookId * 100 + level;
}

/// The name the tables give level `level` of book `bookId`.
inline std::string skillNameOf(int bookId, int level)
{
    return "Skill " + std::to_string(bookId) + "." + std::to_string(level);
}

inline SkillData* addLevel(const LevelRow& r)
{
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    SkillData* row = SkillData::create();
    row->setSkillId(skillIdOf(r.bookId, r.level));
    row->setBookId(r.bookId);
    row->setSkillLevel(r.level);
    row->setSkillPhase(r.phase);
    row->setNeedCnt(r.needCnt);
    row->setLearnPercent(r.learnPercent);
    row->setLearnCost(r.learnCost);
    row->setMaxLearnCnt(r.maxLearnCnt);
    row->setSkillName(eng::Text::create(skillNameOf(r.bookId, r.level)));
    row->setSkillDesc(eng::Text::create("desc " + std::to_string(row->getSkillId())));
    config->getSkillDict()->set(row->getSkillId(), row);
    config->getSkillBookDict()->set(std::to_string(r.bookId) + "_" + std::to_string(r.level), row);
    return row;
}

/// A skill entry of the hero at level `level` of book `bookId`, opening at `openLev`.
inline CardSkillData* entryAt(int bookId, int level, int openLev)
{
    CardSkillData* entry = CardSkillData::create();
    entry->setSkillData(ConfigDataModel::shareConfigDataModel()->getSkillBookData(bookId, level));
    entry->setSkillId(skillIdOf(bookId, level));
    entry->setOpenLev(openLev);
    return entry;
}

inline SkillBook* bookStack(const std::string& stackId, int id, int cnt)
{
    SkillBook* book = SkillBook::create();
    book->setRoleCardSplitId(eng::Text::create(stackId));
    book->setId(id);
    book->setCnt(cnt);
    book->setName(eng::Text::create("Book " + std::to_string(id)));
    book->setDesc(eng::Text::create("About book " + std::to_string(id)));
    return book;
}

class SkillScreensFixture {
public:
    void enter(const std::vector<eng::test::CardRow>& cards = eng::test::GameSession::defaultCards())
    {
        ASSERT_TRUE(game.enterGame(eng::test::RoleRow(), cards));
        main = MainGameController::sharedMainGameController();
        ASSERT_NE(main, nullptr);
        UpgradeModel::sharedUpgradeModel()->reset();
    }
    eng::test::Harness& h() { return game.harness(); }

    /// The role's first card ("pc-1") at `status` with `skills`, chosen as the hero.
    Card* chooseHero(int status, const std::vector<CardSkillData*>& skills)
    {
        Card* hero = MainGameModel::sharedMainGameModel()->getPlayer()->getCardDict()->get<Card>("pc-1");
        if (hero == nullptr) return nullptr;
        hero->setEvolveStatus(status);
        eng::List* list = eng::List::create();
        for (CardSkillData* s : skills) list->push(s);
        hero->setSkillList(list);
        UpgradeModel::sharedUpgradeModel()->setHero(hero);
        return hero;
    }

    /// The books held, so that no list request goes out.
    void holdBooks(const std::vector<SkillBook*>& books)
    {
        eng::List* list = eng::List::create();
        for (SkillBook* b : books) list->push(b);
        UpgradeModel::sharedUpgradeModel()->setSkillBookList(list);
    }

    template <class T>
    T* open(const char* name, const char* ccbi)
    {
        h().advance(0.5);
        if (auto* screen = dynamic_cast<BaseLayer*>(main->getCurLayer())) screen->changeLayerWithAction(name, ccbi);
        return eng::test::arriveAt<T>(h(), name);
    }

    TitleLayer* bar() const { return main->getTitleLayer(); }
    bool rightEnabled() const { return bar()->_rightMenuItem->isEnabled(); }
    bool leftEnabled() const { return bar()->_leftMenuItem->isEnabled(); }
    AlertBoxLayer* alert() const { return dynamic_cast<AlertBoxLayer*>(main->childByTag(BaseController::kAlertTag)); }

    eng::test::GameSession game;
    MainGameController* main = nullptr;
};

}  // namespace skill_test
