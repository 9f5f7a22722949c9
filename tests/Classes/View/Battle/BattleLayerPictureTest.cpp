// The battle screen's set-up by battle type: the battlefield picture, the
// opponent's picture and badge and which avatar shows them, the local
// player's own head, and the opponent's hit-point numbers or their hidden
// label. A record the type reads that is not held keeps the layout's
// picture without a badge.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Classes/View/Battle/BattleSetupFixture.h"
#include "engine/draw/Sprite.h"
#include "models/ConfigDataModel.h"
#include "models/FriendModel.h"
#include "models/GuideModel.h"
#include "models/Musou/DldInfo.h"
#include "models/Musou/MusouPlayer.h"
#include "models/Musou/TowerPassData.h"
#include "models/MusouModel.h"
#include "models/Nanban/NanbanMonsterData.h"
#include "models/NanbanModel.h"
#include "models/Pk/PvpReport.h"
#include "models/PkModel.h"
#include "models/Social/Friend.h"
#include "models/Stage/Level.h"
#include "models/Stage/LevelData.h"
#include "models/Stage/MonsterData.h"
#include "models/StageModel.h"
#include "support/TableTest.h"

namespace {

// What an avatar keeps when no picture could be set from the record.
constexpr const char* kLayoutPicture = "head_bg.png";
// Expected on the local player's avatar in every row, wherever that avatar stands.
constexpr const char* kOwnHead = "player_1.png";

// Declared ahead because the row's arrange function takes a Pictures, while Pictures needs the row
// type as its test parameter.
class Pictures;

// One battle type with the models it reads and what must then show. The two flags at the end
// default to the usual case, with the local player on the lower avatar.
struct PictureRow {
    std::string name;
    int battleType;
    /// Fills the models the type reads (nothing: the record is absent).
    std::function<void(Pictures&)> arrange;
    std::string terrain;  // "" the layout's (none)
    std::string picture;  // on the avatar that gets it
    std::string badge;    // "" none
    bool localOnTop = false;
    bool badgeOnPictureAvatar = false;
};

// The using-declarations make the fixture's members public, so that the free arrange functions and
// lambdas below can reach them.
class Pictures : public BattleSetupFixture, public ::testing::TestWithParam<PictureRow> {
public:
    using BattleSetupFixture::battle;
    using BattleSetupFixture::local;
    using BattleSetupFixture::makeCard;
    using BattleSetupFixture::opponent;

    /// Monster `id` drawn with picture `res` at phase `phase`.
    void monster(int id, int res, int phase)
    {
        // Puts the row into the configuration and also writes its picture file, so a monster made
        // here can be drawn without a further call.
        MonsterData* row = MonsterData::create();
        row->setMonsterRes(res);
        row->setPhase(phase);
        ConfigDataModel::shareConfigDataModel()->getMonsterDict()->set(id, row);
        head(res);
    }
    /// The picture file of id `res` exists.
    void head(int res) { folder.writeFile(std::to_string(res) + "_head.png", eng::test::pngBytes(30, 30)); }
    template <class T>
    T* keep(T* object)
    {
        // Holds a reference for the rest of the test, so an object handed to a model is still
        // alive when the screen reads it; the pointer is returned to allow creation in one line.
        kept.push_back(object);
        return object;
    }
    std::vector<eng::Ref<eng::Object>> kept;
};

void campaignLevel(Pictures& t)
{
    // The screen has to follow a chain: the current level's key finds the level row, which names
    // monster 9001, which has picture 801 and phase 1. The badge number is 79 plus the phase, so
    // 80 here.
    Level* level = t.keep(Level::create());
    level->setLevelId(101);
    StageModel::sharedStageModel()->setCurLevel(level);
    LevelData* row = LevelData::create();
    row->setMonster(9001);
    ConfigDataModel::shareConfigDataModel()->getLevelDict()->set(level->getKey(), row);
    t.monster(9001, 801, 1);
}

void currentFriend(Pictures& t)
{
    Friend* buddy = t.keep(Friend::create());
    // The friend carries the picture id and the status itself, so no configuration row is needed;
    // status 1 gives badge 80.
    buddy->setPic(805);
    buddy->setEvoLveStatus(1);
    StageModel::sharedStageModel()->setCurFriend(buddy);
    t.head(805);
}

void friendCard(Pictures& t)
{
    Friend* buddy = t.keep(Friend::create());
    Card* card = t.makeCard("friend-card");
    // Both values come from the friend's card and not from the friend, whose own picture stays
    // unset: resource 803 and status 3, so badge 82.
    card->getCardData()->setCardRes(803);
    card->setEvolveStatus(3);
    buddy->setFriendCard(card);
    StageModel::sharedStageModel()->setCurFriend(buddy);
    t.head(803);
}

void towerPass(Pictures& t)
{
    TowerPassData* pass = t.keep(TowerPassData::create());
    // The pass names only a monster; picture 807 and phase 2, hence badge 81, come from the
    // monster's row.
    pass->setMonster(9007);
    MusouModel::sharedMusouModel()->setFightTowerPass(pass);
    t.monster(9007, 807, 2);
}

void towerPlayer(Pictures& t)
{
    MusouPlayer* player = t.keep(MusouPlayer::create());
    // A tower player has a head id but no status is given, and its row expects no badge.
    player->setPlayerHeadId(808);
    MusouModel::sharedMusouModel()->setFightPlayer(player);
    t.head(808);
}

void mountainReport(Pictures& t)
{
    PvpReport* report = t.keep(PvpReport::create());
    // A report of this type is expected on terrain_02, while the solo report below, shown by the
    // same battle type 9, gets terrain_06.
    report->setType(4);
    report->setPic(809);
    report->setEvolveStatus(1);
    PkModel::sharedPkModel()->setCurReport(report);
    t.head(809);
    // The replay was fought by the local player from above.
    t.battle()->setDownPlayer(t.opponent);
    // With the sides exchanged, the lower avatar must show the reported opponent and the upper one
    // the local head.
    t.battle()->setUpPlayer(t.local);
}

/// A solo PK report chosen for replay as the report screen chooses it.
void soloReport(Pictures& t)
{
    PvpReport* report = t.keep(PvpReport::create());
    report->setType(PkModel::kSoloReports);
    report->setPic(810);
    report->setEvolveStatus(2);
    // Goes through chooseReplay instead of setting the current report directly, and leaves the
    // sides alone, so the local player stays below.
    PkModel::sharedPkModel()->chooseReplay(report);
    t.head(810);
}

void dldEntry(Pictures& t)
{
    DldInfo* entry = t.keep(DldInfo::create());
    // Picture and badge have different sources: 812 comes from the entry, badge 82 from phase 3 of
    // monster 9012. The monster's own picture 1 exists too, so a screen that took it by mistake
    // would fail the test.
    entry->setPic(812);
    entry->setMonsterId(9012);
    MusouModel::sharedMusouModel()->setCurDldInfo(entry);
    t.head(812);
    t.monster(9012, 1, 3);
}

void nanbanMonster(Pictures& t)
{
    // These monsters have their own dictionary, keyed by the same id the model holds; phase 2
    // gives badge 81.
    NanbanModel::sharedNanbanModel()->setMonsterId(15);
    NanbanMonsterData* row = NanbanMonsterData::create();
    row->setMonsterPic(815);
    row->setMonsterPhase(2);
    ConfigDataModel::shareConfigDataModel()->getNanbanMonsterDict()->set(15, row);
    t.head(815);
}

void nothing(Pictures&) {}

TEST_P(Pictures, TheBattleTypeChoosesTerrainPictureAndBadge)
{
    const PictureRow& row = GetParam();
    BattleModel::shareBattleModel()->setBattleType(row.battleType);
    // Type and models are filled first, because everything checked below is decided while the
    // screen opens.
    row.arrange(*this);
    BattleLayer* screen = open();
    ASSERT_NE(screen, nullptr);

    EXPECT_EQ(screen->_terrain->frameName(), row.terrain);
    eng::Sprite* pictured = row.localOnTop ? screen->_myAvatar : screen->_oppAvatar;
    eng::Sprite* own = row.localOnTop ? screen->_oppAvatar : screen->_myAvatar;
    EXPECT_EQ(pictured->frameName(), row.picture);
    EXPECT_EQ(own->frameName(), kOwnHead);
    // With the local player below, both choices are the upper avatar, so the flag makes a
    // difference only in a row with localOnTop.
    eng::Sprite* badged = row.badgeOnPictureAvatar ? pictured : screen->_oppAvatar;
    // Both avatars are checked, so a badge on the wrong one, or a second badge on the right one,
    // fails as well.
    for (eng::Sprite* avatar : {screen->_myAvatar, screen->_oppAvatar}) {
        if (avatar == badged && !row.badge.empty()) {
            ASSERT_EQ(avatar->childCount(), 1u);
            EXPECT_EQ(static_cast<eng::Sprite*>(avatar->children().front())->frameName(), row.badge);
        } else {
            EXPECT_EQ(avatar->childCount(), 0u) << (avatar == screen->_myAvatar ? "lower" : "upper");
        }
    }
    // For these two types the label stands in for the opponent's current, slash and maximum texts;
    // exactly one of the two groups may be visible.
    const bool hidden = row.battleType == 7 || row.battleType == 13;
    EXPECT_EQ(screen->_oppHideHpLabel->isVisible(), hidden);
    for (eng::Node* number : {screen->_oppHpLabel, screen->_oppSlashLabel, screen->_oppMaxHpLabel})
        EXPECT_EQ(number->isVisible(), !hidden);
}

INSTANTIATE_TEST_SUITE_P(
    Types, Pictures,
    ::testing::Values(PictureRow{"campaign", 1, campaignLevel, "", "801_head.png", "head_tag_80.png"},
                      PictureRow{"nightmare", 2,
                                 [](Pictures& t) {
                                     // The monster id is set on the stage model directly, without
                                     // a level in between.
                                     StageModel::sharedStageModel()->setCurMonsterId(9002);
                                     t.monster(9002, 802, 2);
                                 },
                                 "terrain_02.png", "802_head.png", "head_tag_81.png"},
                      PictureRow{"friendCard", 3, friendCard, "", "803_head.png", "head_tag_82.png"},
                      PictureRow{"friend", 5, currentFriend, "terrain_06.png", "805_head.png", "head_tag_80.png"},
                      PictureRow{"towerPass", 7, towerPass, "terrain_02.png", "807_head.png", "head_tag_81.png"},
                      PictureRow{"towerPlayer", 8, towerPlayer, "terrain_02.png", "808_head.png", ""},
                      PictureRow{"replayFromAbove", 9, mountainReport, "terrain_02.png", "809_head.png",
                                 "head_tag_80.png", true, true},
                      PictureRow{"replayOfASoloFight", 9, soloReport, "terrain_06.png", "810_head.png",
                                 "head_tag_81.png", false, true},
                      PictureRow{"dld", 12, dldEntry, "terrain_06.png", "812_head.png", "head_tag_82.png"},
                      PictureRow{"worldBoss", 13,
                                 [](Pictures& t) {
                                     // The boss id is read from the friend model, then resolved
                                     // through the ordinary monster rows: phase 1, badge 80.
                                     FriendModel::sharedFriendModel()->setBossID(9013);
                                     t.monster(9013, 813, 1);
                                 },
                                 "terrain_06.png", "813_head.png", "head_tag_80.png"},
                      PictureRow{"teaching", 14,
                                 [](Pictures& t) {
                                     // The tutorial gives a bare head id with no phase or status,
                                     // so no badge is expected.
                                     GuideModel::sharedGuideModel()->setBattleHead(814);
                                     t.head(814);
                                 },
                                 "", "814_head.png", ""},
                      PictureRow{"nanban", 15, nanbanMonster, "", "815_head.png", "head_tag_81.png", false, true},
                      // Records that are not held: the layout's picture, no badge.
                      PictureRow{"noLevelRow", 1, nothing, "", kLayoutPicture, ""},
                      PictureRow{"noMonsterRow", 2, nothing, "terrain_02.png", kLayoutPicture, ""},
                      PictureRow{"noFriend", 5, nothing, "terrain_06.png", kLayoutPicture, ""},
                      PictureRow{"noFriendCard", 3, nothing, "", kLayoutPicture, ""},
                      PictureRow{"noReport", 9, nothing, "terrain_06.png", kLayoutPicture, ""},
                      PictureRow{"noDldEntry", 12, nothing, "terrain_06.png", kLayoutPicture, ""},
                      PictureRow{"noNanbanRow", 15, nothing, "", kLayoutPicture, ""},
                      PictureRow{"noPictureFile", 5,
                                 [](Pictures&) {
                                     // The record is complete, with status 2, but no file exists
                                     // for picture 899. The avatar must then keep the layout's
                                     // picture and also go without badge 81.
                                     Friend* buddy = Friend::create();
                                     buddy->setPic(899);
                                     buddy->setEvoLveStatus(2);
                                     StageModel::sharedStageModel()->setCurFriend(buddy);
                                 },
                                 "terrain_06.png", kLayoutPicture, ""}),
    eng::test::RowName());

}  // namespace
