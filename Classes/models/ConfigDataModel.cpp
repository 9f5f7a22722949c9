/*
 * Loads the configuration tables and answers lookups in them. startLoadPiece() reads the text
 * tables and unpacks the archive; then each loadPiece() call runs one numbered step, and the last
 * call also builds the menu cells, deletes the unpacked files and posts that loading is done. The
 * row loaders go through loadTable(), which checks the rows and passes them to a callback that
 * files them by key. Some tables link to rows of earlier ones, so the step order matters. The
 * getters search the same maps, which go on owning the rows returned.
 */
#include "models/ConfigDataModel.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Int.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/files/FileSystem.h"
#include "engine/files/Files.h"
#include "engine/files/Plist.h"
#include "engine/files/PlistRows.h"
#include "engine/storage/Settings.h"
#include "models/Battle/AttackEffectData.h"
#include "models/BossEnhanceData.h"
#include "models/Card/DeifyData.h"
#include "models/CardData.h"
#include "models/CardLevelupData.h"
#include "models/CardSkillData.h"
#include "models/CardSplitData.h"
#include "models/CellInfo.h"
#include "models/ConfigRow.h"
#include "models/ConstantData.h"
#include "models/DrawCardWordData.h"
#include "models/Dungeon/FbData.h"
#include "models/Dungeon/FbMonsterData.h"
#include "models/Evolve/SkillBookData.h"
#include "models/Evolve/SkillData.h"
#include "models/Evolve/SkillLearnData.h"
#include "models/FiveEnhanceData.h"
#include "models/Guide/GuideSceneData.h"
#include "models/Guide/GuideTalkData.h"
#include "models/Guide/HelpData.h"
#include "models/Guide/SuperGuideData.h"
#include "models/Guide/TipsData.h"
#include "models/Guild/GuildLevData.h"
#include "models/Guild/GuildScaleData.h"
#include "models/Guild/GuildTechData.h"
#include "models/Guild/GuildTechLevData.h"
#include "models/LevelExpData.h"
#include "models/LoginRewardData.h"
#include "models/ModelPosts.h"
#include "models/MonsterTechData.h"
#include "models/Musou/TowerData.h"
#include "models/Musou/TowerPassData.h"
#include "models/Nanban/NanbanMonsterData.h"
#include "models/Nanban/NanbanPropData.h"
#include "models/Prop/EquipData.h"
#include "models/Prop/EquipLevelupData.h"
#include "models/Prop/EquipSkillData.h"
#include "models/Prop/EquipStarData.h"
#include "models/RewardBoxData.h"
#include "models/Shop/ShopItemData.h"
#include "models/Shop/VipData.h"
#include "models/SignRewardData.h"
#include "models/Social/ApplyTrophyData.h"
#include "models/Stage/LevelData.h"
#include "models/Stage/MonsterData.h"
#include "models/Stage/StageData.h"
#include "models/Stage/TalkData.h"
#include "models/SysRewardData.h"
#include "models/Technology/TechData.h"
#include "models/Technology/TechLevelupData.h"
#include "models/Technology/TechSkillData.h"
#include "models/Technology/TechTypeAddData.h"
#include "models/Technology/TechTypeData.h"
#include "models/TradeData.h"
#include "models/TrophyRewardData.h"
#include "models/VipPriceData.h"
#include "util/MyFileUtils.h"

namespace {

// Number of step slots, so steps run from 0 to 53. A table added as step 54 would need 55 here,
// since loadPiece() stops once the counter reaches this value.
constexpr int kLoadingCount = 54;

// The menu cell keys of the settings and shop menus, in menu order (the
// settings menu has no "config_2").
const char* const kConfigCellKeys[] = {"config_0", "config_1", "config_4", "config_3"};
// A cell takes its key id from the number in its key. In this list that equals the position, but
// in the settings list above the third cell has key id 4.
const char* const kShopCellKeys[] = {"shop_0", "shop_1", "shop_2", "shop_3", "shop_4", "shop_5", "shop_6", "shop_7"};

// The game's title in the share texts' hashtag.
const char* const kGameTitle = "Pravoss";

// Null when the table has no such key. The cast is unchecked, so T must be the type that the
// loader filed in that table; a wrong T is undefined behaviour, not a null result.
template <class T>
T* rowAt(const eng::Map* table, const eng::MapKey& key)
{
    return static_cast<T*>(table->get(key));
}

}  // namespace

// Built on first use. The static's initialiser runs once, and init() finishes inside it, so no
// caller gets the model before its containers exist. The tables themselves are still empty at that
// point.
ConfigDataModel* ConfigDataModel::shareConfigDataModel()
{
    static ConfigDataModel* model = [] {
        auto* created = new ConfigDataModel();
        created->init();
        return created;
    }();
    return model;
}

// Creates every container empty, so the loaders can push without checks and a lookup made before
// loading finds nothing instead of following a null pointer. No file is read here.
bool ConfigDataModel::init()
{
    textDict_ = eng::Map::create();
    alertDict_ = eng::Map::create();
    textCcbDict_ = eng::Map::create();
    textSNSDict_ = eng::Map::create();
    twitterTextList_ = eng::List::create();
    tipsArr_ = eng::List::create();
    cardDict_ = eng::Map::create();
    cardBookArr_ = eng::List::create();
    attackEffectDict_ = eng::Map::create();
    cardSkillDict_ = eng::Map::create();
    skillDict_ = eng::Map::create();
    skillLearnDict_ = eng::Map::create();
    skillBookDataDict_ = eng::Map::create();
    skillBookDict_ = eng::Map::create();
    techTypeDict_ = eng::Map::create();
    techTypeAddDict_ = eng::Map::create();
    techSkillDict_ = eng::Map::create();
    techMainDict_ = eng::Map::create();
    stageDict_ = eng::Map::create();
    levelDict_ = eng::Map::create();
    levelExpDict_ = eng::Map::create();
    cardCountDict_ = eng::Map::create();
    cardLevelupDict_ = eng::Map::create();
    talkDict_ = eng::Map::create();
    shopDict_ = eng::Map::create();
    shopItemDict_ = eng::Map::create();
    fbDict_ = eng::Map::create();
    fbMonsterDict_ = eng::Map::create();
    monsterDict_ = eng::Map::create();
    constantDict_ = eng::Map::create();
    vipDict_ = eng::Map::create();
    vipArr_ = eng::List::create();
    vipPriceDict_ = eng::Map::create();
    loginRewardDict_ = eng::Map::create();
    trophyRewardDict_ = eng::Map::create();
    tradeDict_ = eng::Map::create();
    wordDict_ = eng::Map::create();
    guideSceneDict_ = eng::Map::create();
    sysRewardDict_ = eng::Map::create();
    guildLevDict_ = eng::Map::create();
    guildScaleDict_ = eng::Map::create();
    towerDict_ = eng::Map::create();
    towerArr_ = eng::List::create();
    towerPassDict_ = eng::Map::create();
    techListAll_ = eng::List::create();
    applyTrophyDict_ = eng::Map::create();
    activeDict_ = eng::Map::create();
    guildTechDict_ = eng::Map::create();
    guildTechLevDict_ = eng::Map::create();
    signRewardDict_ = eng::Map::create();
    bossEnhanceDict_ = eng::Map::create();
    helpDataDict_ = eng::Map::create();
    rewardBoxDict_ = eng::Map::create();
    cardSplitDict_ = eng::Map::create();
    teachLevelDict_ = eng::Map::create();
    superGuideDict_ = eng::Map::create();
    configCellDataArr_ = eng::List::create();
    shopCellDataArr_ = eng::List::create();
    equipDict_ = eng::Map::create();
    equipLevelupDict_ = eng::Map::create();
    equipSkillDict_ = eng::Map::create();
    equipStarDict_ = eng::Map::create();
    fiveEnhanceDict_ = eng::Map::create();
    nanbanPropDict_ = eng::Map::create();
    nanbanMonsterDict_ = eng::Map::create();
    deifyDict_ = eng::Map::create();
    loadingCount_ = kLoadingCount;
    loadingProgress_ = 0;
    isLoadingDone_ = false;
    return true;
}

// ---------------------------------------------------------------- loading

void ConfigDataModel::startLoadPiece()
{
    // The text tables are complete after these two calls, so texts can already be looked up while
    // the row tables are still loading piece by piece.
    loadTextSNS();
    loadText();

    // The patch's table overrides count only while that patch is installed.
    const std::string version = eng::Settings::shared().getString("current-version-code", "");
    // strtod gives 0 for text that does not start with a number, so such a version counts as no
    // patch. A version of "0.9" also removes the overrides, while "1.0" keeps them.
    const float installed = static_cast<float>(std::strtod(version.c_str(), nullptr));
    if (installed < 1.0f) {
        MyFileUtils::removeConfDataPatch();
    }

    const std::string archive = eng::Files::shared().resolve("confData.zip");
    // The unpacked paths are remembered because finishLoadPiece() deletes these files once the
    // last step has read its table.
    eng::List* files = eng::List::create();
    for (const std::string& path : MyFileUtils::uncompressZipfile(archive)) {
        files->push(eng::Text::create(path));
    }
    setFileList(files);
}

void ConfigDataModel::loadPiece()
{
    // The title screen stops calling at "got1002"; a stray call must not run
    // past the step table or post a second "got1002".
    if (isLoadingDone_ || loadingProgress_ >= loadingCount_) {
        return;
    }
    // The slot is passed by value, so a step that raises loadingProgress_ itself does not change
    // which case runs. Step 3 raises it to 4 and the next line to 5, so slot 4 never runs alone.
    runStep(loadingProgress_);
    ++loadingProgress_;
    if (loadingProgress_ >= loadingCount_) {
        // Comes before the post, so an observer of kPostConfigLoaded finds the menu cells built
        // and isLoadingDone_ already true.
        finishLoadPiece();
        eng::Notifications::shared().post(kPostConfigLoaded);
    } else {
        eng::Notifications::shared().post(kPostConfigPieceLoaded);
    }
}

void ConfigDataModel::finishLoadPiece()
{
    // Appends to the two cell lists without clearing them; reset() empties them, so that a second
    // load does not list each cell twice.
    loadCellData();
    if (fileList_) {
        for (eng::Object* entry : *fileList_) {
            const std::string path = static_cast<eng::Text*>(entry)->str();
            // A file that cannot be deleted is only logged, and loading still ends as done.
            if (!eng::fs::removeFile(path)) {
                eng::log("config: could not delete the unpacked table %s", path.c_str());
            }
        }
    }
    setFileList(nullptr);
    isLoadingDone_ = true;
}

// Empties the row tables so that they can be loaded again, and leaves the text tables and share
// texts to startLoadPiece(), which replaces them. Rows that nothing else holds by a counted
// reference are freed here, so plain pointers from the getters must not be kept across this call.
void ConfigDataModel::reset()
{
    tipsArr_->clear();
    cardDict_->clear();
    cardBookArr_->clear();
    attackEffectDict_->clear();
    cardSkillDict_->clear();
    skillDict_->clear();
    skillLearnDict_->clear();
    skillBookDataDict_->clear();
    skillBookDict_->clear();
    techTypeDict_->clear();
    techTypeAddDict_->clear();
    techSkillDict_->clear();
    techMainDict_->clear();
    stageDict_->clear();
    levelDict_->clear();
    levelExpDict_->clear();
    cardCountDict_->clear();
    cardLevelupDict_->clear();
    talkDict_->clear();
    shopDict_->clear();
    shopItemDict_->clear();
    fbDict_->clear();
    fbMonsterDict_->clear();
    monsterDict_->clear();
    constantDict_->clear();
    vipDict_->clear();
    vipArr_->clear();
    vipPriceDict_->clear();
    loginRewardDict_->clear();
    trophyRewardDict_->clear();
    tradeDict_->clear();
    wordDict_->clear();
    guideSceneDict_->clear();
    sysRewardDict_->clear();
    guildLevDict_->clear();
    guildScaleDict_->clear();
    towerDict_->clear();
    towerArr_->clear();
    towerPassDict_->clear();
    techListAll_->clear();
    applyTrophyDict_->clear();
    activeDict_->clear();
    guildTechDict_->clear();
    guildTechLevDict_->clear();
    signRewardDict_->clear();
    bossEnhanceDict_->clear();
    helpDataDict_->clear();
    rewardBoxDict_->clear();
    cardSplitDict_->clear();
    teachLevelDict_->clear();
    superGuideDict_->clear();
    configCellDataArr_->clear();
    shopCellDataArr_->clear();
    equipDict_->clear();
    equipLevelupDict_->clear();
    equipSkillDict_->clear();
    equipStarDict_->clear();
    fiveEnhanceDict_->clear();
    nanbanPropDict_->clear();
    nanbanMonsterDict_->clear();
    deifyDict_->clear();
    stageOrder_.clear();
    levelOrder_.clear();
    // With the flag down and the counter at 0, loadPiece() accepts calls again. After a finished
    // load the unpacked files have been deleted, so startLoadPiece() has to unpack them again
    // first.
    isLoadingDone_ = false;
    loadingProgress_ = 0;
}

// Runs the loader of one slot. Rows are linked to tables loaded earlier, so these orders must
// hold: 9 before 10 and 11, 3 and 14 before 16, 30 before 31, 35 before 36, 0 and 47 before 48.
// Three cases use up two slots each, so the 54 slots take 51 loadPiece() calls.
void ConfigDataModel::runStep(int step)
{
    switch (step) {
        case 0:
            loadCardData();
            break;
        case 1:
            loadTipsData();
            break;
        case 2:
            loadCardLevelupData();
            break;
        case 3:
            // Steps 3 and 4 share one call: the monsters need the tech groups.
            ++loadingProgress_;
            loadMonsterData();
            break;
        case 5:
            loadAttackEffectData();
            break;
        case 6:
            loadSkillBookData();
            break;
        case 9:
            loadTechData();
            break;
        case 10:
            loadTechLevelupData();
            break;
        case 11:
            loadTechTypeData();
            break;
        case 12:
            loadTechSkillData();
            break;
        case 13:
            loadTechTypeAddData();
            break;
        // Slots 14 and 15 run in one call: the stages can be linked only when all of them are
        // filed.
        case 14:
            loadStageData();
            ++loadingProgress_;
            linkStages();
            break;
        // Slots 16 and 17 run in one call. The levels are attached to the stages of step 14 and
        // the monsters of step 3, and then linked to one another.
        case 16:
            loadLevelData();
            loadTeachLevelData();
            ++loadingProgress_;
            linkLevels();
            break;
        case 18:
            loadLevelExpData();
            break;
        case 19:
            loadTalkData();
            break;
        case 20:
            loadShopData();
            break;
        case 21:
            loadFbData();
            break;
        case 22:
            loadFbMonsterData();
            break;
        case 23:
            loadConstantData();
            break;
        case 24:
            loadVipData();
            break;
        case 25:
            loadVipPriceData();
            break;
        case 26:
            loadLoginRewardData();
            break;
        case 27:
            loadTrophyData();
            break;
        case 28:
            loadTradeData();
            break;
        case 29:
            loadWordData();
            break;
        case 30:
            loadGuideSceneData();
            break;
        // The talks go into the scenes of step 30; run before it, this step would drop them all.
        case 31:
            loadGuideTalkData();
            break;
        case 32:
            loadSysRewardData();
            break;
        case 33:
            loadGuildLevData();
            break;
        case 34:
            loadGuildScaleData();
            break;
        case 35:
            loadTowerData();
            break;
        case 36:
            loadTowerPassData();
            break;
        case 37:
            loadApplyTrophyData();
            break;
        case 39:
            loadGuildTechData();
            break;
        case 40:
            loadGuildTechLevData();
            break;
        case 41:
            loadSignRewardData();
            break;
        case 42:
            loadBossEnhanceData();
            break;
        case 44:
            loadRewardBoxData();
            break;
        case 45:
            loadCardSplitData();
            break;
        // Has to come before step 48, which stores a pointer to the skill row in each card-skill
        // row. The other way round, those pointers would be null.
        case 47:
            loadSkillData();
            break;
        case 48:
            loadCardSkillData();
            break;
        case 49:
            loadEquipData();
            break;
        case 50:
            loadEquipLevelupData();
            break;
        case 51:
            loadEquipSkillData();
            break;
        case 52:
            loadEquipStarData();
            break;
        case 53:
            loadFiveEnhanceData();
            break;
        default:
            break;  // 7, 8, 38, 43 and 46 read no file
    }
}

// Reads every row of a table into a new T and hands it to fileRow, in file
// order. A row that is not a dictionary or lacks one of T's columns is not
// valid data: it is skipped, and the table's skips are logged in one line.
// The rows are read one at a time (no list of the whole table is built) and
// filed only once the whole file has read: a file that turns out malformed
// files nothing.
template <class T, class FileRow>
void ConfigDataModel::loadTable(const char* file, FileRow fileRow)
{
    // Holds a counted reference to each accepted row until filing. A row that fileRow does not
    // store anywhere is freed when this vector goes.
    std::vector<eng::Ref<T>> records;
    std::size_t skipped = 0;
    // Set by the first skipped row only. With 10 rows of which 3 and 7 lack a column, the log says
    // 2 of 10 were skipped and gives the reason for row 3.
    std::string firstReason;
    std::size_t index = 0;
    // Resets the rows and the counters together, so a read that begins again keeps nothing from
    // the abandoned pass and numbers its rows from 1.
    const auto startOver = [&] {
        records.clear();
        skipped = 0;
        firstReason.clear();
        index = 0;
    };
    const auto readRow = [&](eng::Object* entry) {
        // Raised before any check, so the number is 1-based and skipped rows count towards the
        // total.
        ++index;
        auto* row = dynamic_cast<eng::Map*>(entry);
        if (row == nullptr) {
            if (skipped++ == 0) firstReason = eng::formatString("row %zu is not a dictionary", index);
            return;
        }
        eng::Ref<T> record(T::create());
        // Has to be alive while initWithDict() runs, because it collects the names of the columns
        // that the reads in there do not find.
        ConfigRow::Audit audit;
        record->initWithDict(row);
        if (!audit.complete()) {
            if (skipped++ == 0) {
                firstReason = eng::formatString("row %zu lacks column \"%s\"", index, audit.missing().front().c_str());
            }
            return;
        }
        records.push_back(std::move(record));
    };
    // A failed read returns before anything is filed and raises no error to the caller, so
    // loadPiece() goes on to the next step and one bad table does not stop the load.
    if (!eng::plist::readRows(MyFileUtils::wrapConfFullpathThreadSafe(file), startOver, readRow)) {
        eng::log("config: table %s is missing or its root is not an array; skipped", file);
        return;
    }
    // Files the rows in file order. The callbacks that build lists depend on it, since most of
    // them simply append.
    for (const eng::Ref<T>& record : records) fileRow(record.get());
    if (skipped != 0) {
        eng::log("config: %s: skipped %zu of %zu rows (%s)", file, skipped, index, firstReason.c_str());
    }
}

void ConfigDataModel::loadCardData()
{
    loadTable<CardData>("cardData.plist", [this](CardData* row) {
        cardDict_->set(row->getCardId(), row);
        // Cards with order 0 can be found by id but stay out of the card book, which lists the
        // others in file order.
        if (row->getCardOrder() != 0) {
            cardBookArr_->push(row);
        }
    });
}

void ConfigDataModel::loadTipsData()
{
    loadTable<TipsData>("tipsData.plist", [this](TipsData* row) { tipsArr_->push(row); });
}

void ConfigDataModel::loadCardLevelupData()
{
    loadTable<CardLevelupData>("cardLevelupData.plist", [this](CardLevelupData* row) {
        // Two levels of maps: card id, then level. The inner map is made when a card's first row
        // arrives, and getCardLevelupData() walks the same two steps.
        auto* levels = static_cast<eng::Map*>(cardLevelupDict_->get(row->getCardId()));
        if (levels == nullptr) {
            levels = eng::Map::create();
            cardLevelupDict_->set(row->getCardId(), levels);
        }
        levels->set(row->getLevel(), row);
    });
}

void ConfigDataModel::loadMonsterData()
{
    // tech group id -> (tech id -> level); lives for this call only.
    eng::Ref<eng::Map> groups(eng::Map::create());
    // The groups must be complete before the monsters are read, because each monster is given its
    // whole level map at once.
    loadTable<MonsterTechData>("monsterTechData.plist", [&groups](MonsterTechData* row) {
        auto* levels = static_cast<eng::Map*>(groups->get(row->getTechGroupId()));
        if (levels == nullptr) {
            levels = eng::Map::create();
            groups->set(row->getTechGroupId(), levels);
        }
        levels->set(row->getTechId(), eng::Int::create(row->getLevel()));
    });
    loadTable<MonsterData>("monsterData.plist", [this, &groups](MonsterData* row) {
        // A monster whose group has no tech rows gets null, so users of the level map have to
        // allow for that.
        row->setTechLevelDict(static_cast<eng::Map*>(groups->get(row->getTechGroup())));
        monsterDict_->set(row->getMonsterId(), row);
    });
}

void ConfigDataModel::loadAttackEffectData()
{
    loadTable<AttackEffectData>("attackEffectData.plist",
                                [this](AttackEffectData* row) { attackEffectDict_->set(row->getEffectId(), row); });
}

void ConfigDataModel::loadSkillBookData()
{
    // These are the rows of the books themselves. skillBookDict_ is a different map: it is filled
    // from skillData.plist and leads from a book and level to a skill.
    loadTable<SkillBookData>("skillBookData.plist",
                             [this](SkillBookData* row) { skillBookDataDict_->set(row->getBookId(), row); });
}

void ConfigDataModel::loadTechData()
{
    loadTable<TechData>("techData.plist", [this](TechData* row) {
        // Filed twice: the map serves lookups by id, and the list keeps all technologies in file
        // order.
        techMainDict_->set(row->getTechId(), row);
        techListAll_->push(row);
    });
}

void ConfigDataModel::loadTechLevelupData()
{
    std::size_t dangling = 0;
    loadTable<TechLevelupData>("techLevelupData.plist", [this, &dangling](TechLevelupData* row) {
        // The technology's own list is the only place that stores a level row, so a row with an
        // unknown id is counted and then freed.
        auto* tech = rowAt<TechData>(techMainDict_.get(), row->getTechId());
        if (tech == nullptr) {
            ++dangling;
            return;
        }
        tech->getTechLevelupList()->push(row);
    });
    if (dangling != 0) {
        eng::log("config: techLevelupData.plist: %zu rows name no technology; skipped", dangling);
    }
}

void ConfigDataModel::loadTechTypeData()
{
    std::size_t dangling = 0;
    loadTable<TechTypeData>("techTypeData.plist", [this, &dangling](TechTypeData* row) {
        // Filed before the technology is looked up, so getTechData() finds the type even if its
        // technology is missing and no type list holds it.
        techTypeDict_->set(row->getTypeId(), row);
        auto* tech = rowAt<TechData>(techMainDict_.get(), row->getTechId());
        if (tech == nullptr) {
            ++dangling;
            return;
        }
        tech->getTypeList()->push(row);
    });
    if (dangling != 0) {
        eng::log("config: techTypeData.plist: %zu rows name no technology; not linked", dangling);
    }
}

void ConfigDataModel::loadTechSkillData()
{
    // The row makes its own text key, and getTechSkillData() has to be given exactly that text.
    // The type-add table below works the same way.
    loadTable<TechSkillData>("techSkillData.plist",
                             [this](TechSkillData* row) { techSkillDict_->set(row->getKeyThreadSafe(), row); });
}

void ConfigDataModel::loadTechTypeAddData()
{
    loadTable<TechTypeAddData>("techTypeAddData.plist",
                               [this](TechTypeAddData* row) { techTypeAddDict_->set(row->getKeyThreadSafe(), row); });
}

void ConfigDataModel::loadStageData()
{
    // The ids are kept aside so that linkStages() can go through the stages in file order.
    // Clearing first drops any that an interrupted load left behind.
    stageOrder_.clear();
    loadTable<StageData>("stageData.plist", [this](StageData* row) {
        stageDict_->set(row->getStageId(), row);
        stageOrder_.push_back(row->getStageId());
    });
}

void ConfigDataModel::linkStages()
{
    std::size_t dangling = 0;
    // A second pass, because a row may name a stage that comes later in the file. The file gives
    // only the previous stage, and this turns it round: if stage 5 names 4 as previous, stage 4
    // gets 5 as its next.
    for (int stageId : stageOrder_) {
        auto* stage = rowAt<StageData>(stageDict_.get(), stageId);
        // A previous id of 0 means the stage has none, so it is passed over without being counted
        // as dangling.
        if (stage == nullptr || stage->getPreStageId() == 0) {
            continue;
        }
        auto* previous = rowAt<StageData>(stageDict_.get(), stage->getPreStageId());
        if (previous == nullptr) {
            ++dangling;
            continue;
        }
        previous->setNextStage(stage);
    }
    stageOrder_.clear();
    if (dangling != 0) {
        eng::log("config: stageData.plist: %zu stages name a missing previous stage; not linked", dangling);
    }
}

void ConfigDataModel::loadLevelData()
{
    levelOrder_.clear();
    std::size_t dangling = 0;
    loadTable<LevelData>("levelData.plist", [this, &dangling](LevelData* row) {
        auto* stage = rowAt<StageData>(stageDict_.get(), row->getStageId());
        if (stage != nullptr) {
            stage->getLevelList()->push(row);
        } else {
            // Only counted. The level is still filed and ordered below, so getLevelData() finds it
            // although no stage lists it.
            ++dangling;
        }
        // Null when no monster has this id; the level is kept all the same.
        row->setMonsterData(rowAt<MonsterData>(monsterDict_.get(), row->getMonster()));
        std::string key = row->getKeyThreadSafe();
        levelDict_->set(key, row);
        // The move comes last because it empties key, which the map entry above still needed.
        levelOrder_.push_back(std::move(key));
    });
    if (dangling != 0) {
        eng::log("config: levelData.plist: %zu levels name a missing stage; not in any stage", dangling);
    }
}

void ConfigDataModel::loadTeachLevelData()
{
    // The teaching lessons 1 to 3, keyed by their number; level rows of no stage.
    loadTable<LevelData>("teachLevelData.plist", [this](LevelData* row) {
        // Linked to its monster as an ordinary level is, or to null if there is none. These rows
        // are not added to levelOrder_, so linkLevels() passes them by.
        row->setMonsterData(rowAt<MonsterData>(monsterDict_.get(), row->getMonster()));
        teachLevelDict_->set(row->getLevelId(), row);
    });
}

void ConfigDataModel::linkLevels()
{
    std::size_t dangling = 0;
    for (const std::string& key : levelOrder_) {
        auto* level = rowAt<LevelData>(levelDict_.get(), key);
        if (level == nullptr) {
            continue;
        }
        if (level->getPreLevelId() != 0) {
            // The key is the previous id with a 1 appended: id 205 looks up "2051". The level's
            // own star plays no part, so all levels naming the same previous id write to that one
            // entry, and the last in file order is the final write.
            auto* previous = rowAt<LevelData>(levelDict_.get(), eng::formatString("%d1", level->getPreLevelId()));
            if (previous != nullptr) {
                previous->setNextLevel(level);
            } else {
                ++dangling;
            }
        } else if (level->getStar() == 1) {
            // Reached by a level that has no previous one and whose star is 1: it becomes the
            // first level of its stage. A missing stage is not counted here, because
            // loadLevelData() has already logged it.
            auto* stage = rowAt<StageData>(stageDict_.get(), level->getStageId());
            if (stage != nullptr) {
                stage->setFirstLevelId(level->getLevelId());
            }
        }
    }
    levelOrder_.clear();
    if (dangling != 0) {
        eng::log("config: levelData.plist: %zu levels name a missing previous level; not linked", dangling);
    }
}

void ConfigDataModel::loadLevelExpData()
{
    // Highest card count handled so far while the rows are read. It starts at 0, so the first row
    // also fills the entries for the counts below its own.
    int currentCount = 0;
    loadTable<LevelExpData>("levelExpData.plist", [this, &currentCount](LevelExpData* row) {
        levelExpDict_->set(row->getLevel(), row);
        const int count = row->getCardInGroup();
        if (count != currentCount) {
            // Entry c holds the level at which a group may have more than c cards. If level 1
            // allows 3 cards and level 5 allows 4, entries 0, 1 and 2 hold 1 and entry 3 holds 5.
            // The rows need to come in rising level order, since the row that raises the count
            // supplies the level.
            for (int c = currentCount; c < count; ++c) {
                cardCountDict_->set(c, eng::Int::create(row->getLevel()));
            }
            currentCount = count;
        }
    });
}

void ConfigDataModel::loadTalkData()
{
    loadTable<TalkData>("talkData.plist", [this](TalkData* row) {
        // One list per level id, made at its first talk. The talks keep their file order, as they
        // are only appended.
        auto* talks = static_cast<eng::List*>(talkDict_->get(row->getLevelId()));
        if (talks == nullptr) {
            talks = eng::List::create();
            talkDict_->set(row->getLevelId(), talks);
        }
        talks->push(row);
    });
}

void ConfigDataModel::loadShopData()
{
    loadTable<ShopItemData>("shopData.plist", [this](ShopItemData* row) {
        // Each item is filed twice: under its own sequence id for getShopItemData(), and in the
        // list of its shop for getShopItemList().
        shopItemDict_->set(row->getShopItemSeqId(), row);
        auto* items = static_cast<eng::List*>(shopDict_->get(row->getShopId()));
        if (items == nullptr) {
            items = eng::List::create();
            shopDict_->set(row->getShopId(), items);
        }
        items->push(row);
    });
}

void ConfigDataModel::loadFbData()
{
    loadTable<FbData>("stageFbData.plist", [this](FbData* row) { fbDict_->set(row->getFbId(), row); });
}

void ConfigDataModel::loadFbMonsterData()
{
    // Keyed by the monster column, so getFbMonsterData() expects that id and not one of a dungeon.
    loadTable<FbMonsterData>("stageFbMonsterData.plist",
                             [this](FbMonsterData* row) { fbMonsterDict_->set(row->getMonster(), row); });
}

void ConfigDataModel::loadConstantData()
{
    loadTable<ConstantData>("constantData.plist",
                            [this](ConstantData* row) { constantDict_->set(row->getConstantId(), row); });
}

void ConfigDataModel::loadVipData()
{
    loadTable<VipData>("vipData.plist", [this](VipData* row) {
        vipDict_->set(row->getVipLevel(), row);
        vipArr_->push(row);
    });
    // Stable, so rows of one VIP level keep their file order.
    std::vector<eng::Object*> sorted(vipArr_->begin(), vipArr_->end());
    // The list is put in rising order of VIP level whatever the file order was: 2, 0, 1 becomes 0,
    // 1, 2. This runs after loadTable(), when all rows are in.
    std::stable_sort(sorted.begin(), sorted.end(), [](eng::Object* a, eng::Object* b) {
        return static_cast<VipData*>(a)->getVipLevel() < static_cast<VipData*>(b)->getVipLevel();
    });
    // Writes over the existing places, so the list object and its length stay as they are.
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        vipArr_->replace(i, sorted[i]);
    }
}

void ConfigDataModel::loadVipPriceData()
{
    loadTable<VipPriceData>("vipPriceData.plist", [this](VipPriceData* row) {
        // One list of price steps per group. Keeping it sorted matters to getVipPrice(), which
        // takes the first entry as the cheapest.
        auto* steps = static_cast<eng::List*>(vipPriceDict_->get(row->getPriceGroupId()));
        if (steps == nullptr) {
            steps = eng::List::create();
            vipPriceDict_->set(row->getPriceGroupId(), steps);
        }
        // Kept sorted by price after every append: inserting after the last
        // step of the same price gives that order without a sort per row.
        const auto& items = steps->items();
        // Finds the first step that costs more than the new one. With prices 10, 20, 20 and 50, a
        // new 20 gets index 3, behind its equals, so steps of one price keep their file order.
        auto at = std::upper_bound(items.begin(), items.end(), row->getPrice(), [](int price, eng::Object* step) {
            return price < static_cast<VipPriceData*>(step)->getPrice();
        });
        // The iterator is turned into an index before the insert, which may move the list's
        // storage and make the iterator invalid.
        steps->insert(static_cast<std::size_t>(at - items.begin()), row);
    });
}

void ConfigDataModel::loadLoginRewardData()
{
    loadTable<LoginRewardData>("loginRewardData.plist",
                               [this](LoginRewardData* row) { loginRewardDict_->set(row->getLoginDays(), row); });
}

void ConfigDataModel::loadTrophyData()
{
    loadTable<TrophyRewardData>("trophyData.plist",
                                [this](TrophyRewardData* row) { trophyRewardDict_->set(row->getTrophyId(), row); });
}

void ConfigDataModel::loadTradeData()
{
    // Keyed by role level, so getTradeData() takes a level and finds only a row for exactly that
    // level.
    loadTable<TradeData>("levyData.plist", [this](TradeData* row) { tradeDict_->set(row->getRoleLevel(), row); });
}

void ConfigDataModel::loadWordData()
{
    loadTable<DrawCardWordData>("gainCardWordData.plist",
                                [this](DrawCardWordData* row) { wordDict_->set(row->getId(), row); });
}

void ConfigDataModel::loadGuideSceneData()
{
    loadTable<GuideSceneData>("guideSceneData.plist",
                              [this](GuideSceneData* row) { guideSceneDict_->set(row->getSceneId(), row); });
}

void ConfigDataModel::loadGuideTalkData()
{
    std::size_t dropped = 0;
    loadTable<GuideTalkData>("guideTalkData.plist", [this, &dropped](GuideTalkData* row) {
        // A talk is stored only in its scene's list, so one that names an unknown scene is counted
        // and then freed.
        auto* scene = rowAt<GuideSceneData>(guideSceneDict_.get(), row->getSceneId());
        if (scene == nullptr) {
            ++dropped;
            return;
        }
        scene->getTalkList()->push(row);
    });
    if (dropped != 0) {
        eng::log("config: guideTalkData.plist: %zu talks name a missing scene; dropped", dropped);
    }
}

void ConfigDataModel::loadSysRewardData()
{
    loadTable<SysRewardData>("sysRewardData.plist",
                             [this](SysRewardData* row) { sysRewardDict_->set(row->getSysType(), row); });
}

void ConfigDataModel::loadGuildLevData()
{
    loadTable<GuildLevData>("guildLevData.plist",
                            [this](GuildLevData* row) { guildLevDict_->set(row->getLev(), row); });
}

void ConfigDataModel::loadGuildScaleData()
{
    loadTable<GuildScaleData>("guildScaleData.plist",
                              [this](GuildScaleData* row) { guildScaleDict_->set(row->getScaleLev(), row); });
}

void ConfigDataModel::loadTowerData()
{
    loadTable<TowerData>("towerData.plist", [this](TowerData* row) {
        // The map serves lookups by tower id; the list keeps the towers in file order.
        towerDict_->set(row->getTowerId(), row);
        towerArr_->push(row);
    });
}

void ConfigDataModel::loadTowerPassData()
{
    std::size_t dangling = 0;
    loadTable<TowerPassData>("towerPassData.plist", [this, &dangling](TowerPassData* row) {
        // Filed before the tower is looked up, so getTowerPassData() finds the pass even when no
        // tower takes it into its list.
        towerPassDict_->set(row->getPassId(), row);
        auto* tower = rowAt<TowerData>(towerDict_.get(), row->getTowerId());
        if (tower == nullptr) {
            ++dangling;
            return;
        }
        tower->getTowerPassList()->push(row);
    });
    if (dangling != 0) {
        eng::log("config: towerPassData.plist: %zu passes name a missing tower; in no tower's list", dangling);
    }
}

void ConfigDataModel::loadApplyTrophyData()
{
    loadTable<ApplyTrophyData>("applyTrophyData.plist",
                               [this](ApplyTrophyData* row) { applyTrophyDict_->set(row->getApplyTrophyId(), row); });
}

void ConfigDataModel::loadGuildTechData()
{
    loadTable<GuildTechData>("guildTechData.plist",
                             [this](GuildTechData* row) { guildTechDict_->set(row->getTechId(), row); });
}

void ConfigDataModel::loadGuildTechLevData()
{
    loadTable<GuildTechLevData>("guildTechLevData.plist", [this](GuildTechLevData* row) {
        // The key is the tech id followed directly by the level: tech 3 at level 12 is filed as
        // "312". getGuildTechLevData() does not build this key, so its callers must pass it in the
        // same form.
        guildTechLevDict_->set(eng::formatString("%d%d", row->getTechId(), row->getLev()), row);
    });
}

void ConfigDataModel::loadSignRewardData()
{
    loadTable<SignRewardData>("signRewardData.plist",
                              [this](SignRewardData* row) { signRewardDict_->set(row->getSignDays(), row); });
}

void ConfigDataModel::loadBossEnhanceData()
{
    // Keyed by the row's mp value. A lookup needs that exact value; nothing here rounds to the
    // nearest row.
    loadTable<BossEnhanceData>("bossEnhanceData.plist",
                               [this](BossEnhanceData* row) { bossEnhanceDict_->set(row->getMp(), row); });
}

void ConfigDataModel::loadRewardBoxData()
{
    loadTable<RewardBoxData>("rewardBoxData.plist",
                             [this](RewardBoxData* row) { rewardBoxDict_->set(row->getRewardBoxId(), row); });
}

void ConfigDataModel::loadCardSplitData()
{
    // Keyed by the card id, not by the recipe's own id, so getCardSplitData() can go straight from
    // a card to its recipe.
    loadTable<CardSplitData>("cardSplitData.plist",
                             [this](CardSplitData* row) { cardSplitDict_->set(row->getCardId(), row); });
}

void ConfigDataModel::loadSkillData()
{
    loadTable<SkillData>("skillData.plist", [this](SkillData* row) {
        // One skill row is filed under two keys: its skill id, and its book and level as text.
        // Book 7 at level 3 becomes "7_3", the key that getSkillBookData() builds.
        skillDict_->set(row->getSkillId(), row);
        skillBookDict_->set(eng::formatString("%d_%d", row->getBookId(), row->getSkillLevel()), row);
    });
}

void ConfigDataModel::loadCardSkillData()
{
    std::size_t dangling = 0;
    loadTable<CardSkillData>("cardSkillData.plist", [this, &dangling](CardSkillData* row) {
        auto* card = rowAt<CardData>(cardDict_.get(), row->getCardId());
        // Without its card the row has no list to go into, so it is counted and freed, never half
        // linked.
        if (card == nullptr) {
            ++dangling;
            return;
        }
        row->setCardData(card);
        // Null when the skill id is unknown. The row still goes into the card's list, so readers
        // of that list have to check the skill pointer.
        row->setSkillData(rowAt<SkillData>(skillDict_.get(), row->getSkillId()));
        card->getCardSkillList()->push(row);
    });
    if (dangling != 0) {
        eng::log("config: cardSkillData.plist: %zu rows name a missing card; skipped", dangling);
    }
}

void ConfigDataModel::loadEquipData()
{
    loadTable<EquipData>("equipData.plist", [this](EquipData* row) { equipDict_->set(row->getEquipId(), row); });
}

void ConfigDataModel::loadEquipLevelupData()
{
    loadTable<EquipLevelupData>("equipLevelupData.plist", [this](EquipLevelupData* row) {
        // Equip id, star and level joined by underscores: item 12 with star 3 at level 40 is
        // "12_3_40". getEquipLevelupData() builds the same text, so the two formats must be
        // changed together.
        equipLevelupDict_->set(
            eng::formatString("%d_%d_%d", row->getEquipId(), row->getEquipStar(), row->getEquipLev()), row);
    });
}

void ConfigDataModel::loadEquipSkillData()
{
    loadTable<EquipSkillData>("equipSkillData.plist", [this](EquipSkillData* row) {
        // Same scheme with two parts, skill id and opening star. getEquipSkillData() has to use
        // the identical format.
        equipSkillDict_->set(eng::formatString("%d_%d", row->getEquipSkillId(), row->getOpenStar()), row);
    });
}

void ConfigDataModel::loadEquipStarData()
{
    loadTable<EquipStarData>("equipStarData.plist",
                             [this](EquipStarData* row) { equipStarDict_->set(row->getEquipStar(), row); });
}

void ConfigDataModel::loadFiveEnhanceData()
{
    loadTable<FiveEnhanceData>("fiveEnhanceData.plist",
                               [this](FiveEnhanceData* row) { fiveEnhanceDict_->set(row->getId(), row); });
}

// ------------------------------------------------------------ text tables

void ConfigDataModel::loadText()
{
    const char* const files[] = {"Text.plist", "AlertDoc.plist", "TextCcb.plist"};
    void (ConfigDataModel::*setters[])(eng::Map*) = {&ConfigDataModel::setTextDict, &ConfigDataModel::setAlertDict,
                                                     &ConfigDataModel::setTextCcbDict};
    // The file names and the setters are parallel arrays: entry i of one belongs to entry i of the
    // other, so a new text table needs an entry in both and a higher limit here.
    for (int i = 0; i < 3; ++i) {
        (this->*setters[i])(nullptr);
        eng::Map* table = eng::plist::readMap(MyFileUtils::wrapPlistFullpathThreadSafe(files[i]));
        if (table == nullptr) {
            // Keep an empty table: every lookup then falls back as for a missing key.
            eng::log("config: text table %s is missing or its root is not a dictionary", files[i]);
            table = eng::Map::create();
        }
        (this->*setters[i])(table);
    }
}

void ConfigDataModel::loadTextSNS()
{
    setTextSNSDict(nullptr);
    eng::Map* table = eng::plist::readMap(MyFileUtils::wrapPlistFullpathThreadSafe("TextSNS.plist"));
    if (table == nullptr) {
        eng::log("config: text table TextSNS.plist is missing or its root is not a dictionary");
        table = eng::Map::create();
    }
    // Has to be set before the loop below, because getTextSNS() reads from this table.
    setTextSNSDict(table);

    eng::List* texts = eng::List::create();
    // An empty entry at index 0, so that index 1 holds "sns_01" and index 8 holds "sns_08", and
    // the text's number is its index.
    texts->push(eng::Text::create());
    // The spaces at both ends keep the hashtag apart from the words around it once it replaces the
    // mark.
    const std::string hashtag = eng::formatString(" #%s ", kGameTitle);
    for (int i = 1; i <= 8; ++i) {
        // A missing text comes back as its own key, so the list still gets all nine entries and
        // the later indexes do not shift.
        std::string text = getTextSNS(eng::formatString("sns_%02d", i));
        texts->push(eng::Text::create(eng::text::replaceFirst(std::move(text), "<name>", hashtag)));
    }
    setTwitterTextList(texts);
}

void ConfigDataModel::loadCellData()
{
    auto fill = [this](const char* dictKey, const char* const* keys, std::size_t n, eng::List* cells) {
        // Null if the text table is absent, has no such entry or holds something other than a
        // dictionary there. The cells are still made, so a menu keeps its full number of rows.
        auto* names = textDict_ ? dynamic_cast<eng::Map*>(textDict_->get(dictKey)) : nullptr;
        for (std::size_t i = 0; i < n; ++i) {
            // A cell the menu dictionary does not name gets an empty name.
            CellInfo* cell = CellInfo::create();
            cell->initWithKeyAndName(keys[i], names ? names->text(keys[i]) : std::string());
            cells->push(cell);
        }
    };
    // The settings menu gets four cells and the shop menu eight. The counts come from the arrays
    // themselves, so adding a key is enough to add a cell.
    fill("config_item_dict", kConfigCellKeys, std::size(kConfigCellKeys), configCellDataArr_.get());
    fill("shop_dict", kShopCellKeys, std::size(kShopCellKeys), shopCellDataArr_.get());
}

// Gives the fallback for a null table, a missing key and an entry that is not a text alike. The
// result is a copy, so it stays valid after the table is replaced.
std::string ConfigDataModel::lookup(const eng::Map* table, const std::string& key, const std::string& fallback)
{
    const auto* text = table ? dynamic_cast<const eng::Text*>(table->get(key)) : nullptr;
    return text ? text->str() : fallback;
}

// Falls back to the key itself, so a missing text shows up as its key instead of as a blank.
std::string ConfigDataModel::getText(const std::string& key) const
{
    return lookup(textDict_.get(), key, key);
}

std::string ConfigDataModel::getAlertInfo(const std::string& key) const
{
    return lookup(alertDict_.get(), key, key);
}

// Unlike the other text getters, this one gives an empty string for a missing key, so the caller
// can tell that there is no text.
std::string ConfigDataModel::getTextCcb(const std::string& key) const
{
    return lookup(textCcbDict_.get(), key, std::string());
}

std::string ConfigDataModel::getTextSNS(const std::string& key) const
{
    return lookup(textSNSDict_.get(), key, key);
}

// Null when the key is missing or its entry is not a list. The list getters below pass that null
// on, so their callers must check before going through the entries.
eng::List* ConfigDataModel::textList(const char* key) const
{
    return textDict_ ? dynamic_cast<eng::List*>(textDict_->get(key)) : nullptr;
}

eng::List* ConfigDataModel::getBindList() const
{
    return textList("bind_item");
}
eng::List* ConfigDataModel::getEvolveList() const
{
    return textList("evolve_item");
}
eng::List* ConfigDataModel::getEvolveDescList() const
{
    return textList("evolve_desc_item");
}
eng::List* ConfigDataModel::getPropList() const
{
    return textList("prop_item");
}
eng::List* ConfigDataModel::getPropDescList() const
{
    return textList("prop_desc_item");
}
eng::List* ConfigDataModel::getPay2List() const
{
    return textList("pay2_list");
}
eng::List* ConfigDataModel::getHomeBtnNameList() const
{
    return textList("home_btn_name_item");
}
eng::List* ConfigDataModel::getHomeBtnDescList() const
{
    return textList("home_btn_desc_item");
}

// ---------------------------------------------------------------- lookups

CardData* ConfigDataModel::getCardData(int id) const
{
    // Null for an id without a row, and for any id before the table has loaded. The getters below
    // share this rule, so callers check the result first.
    return rowAt<CardData>(cardDict_.get(), id);
}
SkillData* ConfigDataModel::getSkillData(int id) const
{
    return rowAt<SkillData>(skillDict_.get(), id);
}
SkillBookData* ConfigDataModel::getSkillBookDataFromData(int id) const
{
    return rowAt<SkillBookData>(skillBookDataDict_.get(), id);
}
AttackEffectData* ConfigDataModel::getEffectData(int id) const
{
    return rowAt<AttackEffectData>(attackEffectDict_.get(), id);
}
// Searches the technology types, not the technologies; getTechMainData() returns the technology
// itself.
TechTypeData* ConfigDataModel::getTechData(int id) const
{
    return rowAt<TechTypeData>(techTypeDict_.get(), id);
}
TechData* ConfigDataModel::getTechMainData(int id) const
{
    return rowAt<TechData>(techMainDict_.get(), id);
}
StageData* ConfigDataModel::getStageData(int id) const
{
    return rowAt<StageData>(stageDict_.get(), id);
}
LevelExpData* ConfigDataModel::getLevelExpData(int level) const
{
    return rowAt<LevelExpData>(levelExpDict_.get(), level);
}
// An id with no talks gives null, not an empty list.
eng::List* ConfigDataModel::getTalkDataList(int id) const
{
    return rowAt<eng::List>(talkDict_.get(), id);
}
eng::List* ConfigDataModel::getShopItemList(int id) const
{
    return rowAt<eng::List>(shopDict_.get(), id);
}
ShopItemData* ConfigDataModel::getShopItemData(int id) const
{
    return rowAt<ShopItemData>(shopItemDict_.get(), id);
}
FbData* ConfigDataModel::getFbData(int id) const
{
    return rowAt<FbData>(fbDict_.get(), id);
}
FbMonsterData* ConfigDataModel::getFbMonsterData(int id) const
{
    return rowAt<FbMonsterData>(fbMonsterDict_.get(), id);
}
MonsterData* ConfigDataModel::getMonsterData(int id) const
{
    return rowAt<MonsterData>(monsterDict_.get(), id);
}
ConstantData* ConfigDataModel::getConstantData(int id) const
{
    return rowAt<ConstantData>(constantDict_.get(), id);
}
VipData* ConfigDataModel::getVipData(int level) const
{
    return rowAt<VipData>(vipDict_.get(), level);
}
LoginRewardData* ConfigDataModel::getLoginRewardData(int days) const
{
    return rowAt<LoginRewardData>(loginRewardDict_.get(), days);
}
TrophyRewardData* ConfigDataModel::getTrophyRewardData(int id) const
{
    return rowAt<TrophyRewardData>(trophyRewardDict_.get(), id);
}
TradeData* ConfigDataModel::getTradeData(int level) const
{
    return rowAt<TradeData>(tradeDict_.get(), level);
}
DrawCardWordData* ConfigDataModel::getWordData(int id) const
{
    return rowAt<DrawCardWordData>(wordDict_.get(), id);
}
GuideSceneData* ConfigDataModel::getGuideScene(int id) const
{
    return rowAt<GuideSceneData>(guideSceneDict_.get(), id);
}
TowerData* ConfigDataModel::getTowerData(int id) const
{
    return rowAt<TowerData>(towerDict_.get(), id);
}
TowerPassData* ConfigDataModel::getTowerPassData(int id) const
{
    return rowAt<TowerPassData>(towerPassDict_.get(), id);
}
ApplyTrophyData* ConfigDataModel::getApplyTrophyData(int id) const
{
    return rowAt<ApplyTrophyData>(applyTrophyDict_.get(), id);
}
GuildTechData* ConfigDataModel::getGuildTechData(int id) const
{
    return rowAt<GuildTechData>(guildTechDict_.get(), id);
}
SignRewardData* ConfigDataModel::getSignRewardData(int days) const
{
    return rowAt<SignRewardData>(signRewardDict_.get(), days);
}
BossEnhanceData* ConfigDataModel::getBossEnhanceData(int mp) const
{
    return rowAt<BossEnhanceData>(bossEnhanceDict_.get(), mp);
}
EquipData* ConfigDataModel::getEquipData(int id) const
{
    return rowAt<EquipData>(equipDict_.get(), id);
}
EquipStarData* ConfigDataModel::getEquipStarData(int star) const
{
    return rowAt<EquipStarData>(equipStarDict_.get(), star);
}
FiveEnhanceData* ConfigDataModel::getFiveEnhanceData(int id) const
{
    return rowAt<FiveEnhanceData>(fiveEnhanceDict_.get(), id);
}
RewardBoxData* ConfigDataModel::getRewardBoxData(int id) const
{
    return rowAt<RewardBoxData>(rewardBoxDict_.get(), id);
}
CardSplitData* ConfigDataModel::getCardSplitData(int cardId) const
{
    return rowAt<CardSplitData>(cardSplitDict_.get(), cardId);
}
HelpData* ConfigDataModel::getHelpData(int id) const
{
    return rowAt<HelpData>(helpDataDict_.get(), id);
}
LevelData* ConfigDataModel::getTeachLevelData(int id) const
{
    return rowAt<LevelData>(teachLevelDict_.get(), id);
}
SuperGuideData* ConfigDataModel::getSuperGuideData(int id) const
{
    return rowAt<SuperGuideData>(superGuideDict_.get(), id);
}
NanbanPropData* ConfigDataModel::getNanbanPropData(int id) const
{
    return rowAt<NanbanPropData>(nanbanPropDict_.get(), id);
}
NanbanMonsterData* ConfigDataModel::getNanbanMonsterData(int id) const
{
    return rowAt<NanbanMonsterData>(nanbanMonsterDict_.get(), id);
}
DeifyData* ConfigDataModel::getDeifyData(int id) const
{
    return rowAt<DeifyData>(deifyDict_.get(), id);
}

// The key is the text that the level row made for itself at loading, not the bare level id.
LevelData* ConfigDataModel::getLevelData(const std::string& key) const
{
    return rowAt<LevelData>(levelDict_.get(), key);
}
TechSkillData* ConfigDataModel::getTechSkillData(const std::string& key) const
{
    return rowAt<TechSkillData>(techSkillDict_.get(), key);
}
TechTypeAddData* ConfigDataModel::getTechTypeAddData(const std::string& key) const
{
    return rowAt<TechTypeAddData>(techTypeAddDict_.get(), key);
}
GuildTechLevData* ConfigDataModel::getGuildTechLevData(const std::string& key) const
{
    return rowAt<GuildTechLevData>(guildTechLevDict_.get(), key);
}
SkillLearnData* ConfigDataModel::getSkillLearnData(const std::string& key) const
{
    return rowAt<SkillLearnData>(skillLearnDict_.get(), key);
}
// Finds the skill that a book gives at a level. The key is built here, so it has to keep the
// format used in loadSkillData().
SkillData* ConfigDataModel::getSkillBookData(int bookId, int level) const
{
    return rowAt<SkillData>(skillBookDict_.get(), eng::formatString("%d_%d", bookId, level));
}
EquipLevelupData* ConfigDataModel::getEquipLevelupData(int equipId, int star, int level) const
{
    return rowAt<EquipLevelupData>(equipLevelupDict_.get(), eng::formatString("%d_%d_%d", equipId, star, level));
}
EquipSkillData* ConfigDataModel::getEquipSkillData(int equipSkillId, int openStar) const
{
    return rowAt<EquipSkillData>(equipSkillDict_.get(), eng::formatString("%d_%d", equipSkillId, openStar));
}

CardLevelupData* ConfigDataModel::getCardLevelupData(int cardId, int level) const
{
    // An unknown card gives no inner map, so that is checked before the level is looked up in it.
    auto* levels = rowAt<eng::Map>(cardLevelupDict_.get(), cardId);
    return levels ? rowAt<CardLevelupData>(levels, level) : nullptr;
}

// Gives the level from which a group may hold more than `count` cards. If level 5 is the first to
// allow 4 cards, a count of 3 gives 5. The result is 0 when no level allows more than `count`.
int ConfigDataModel::getCardCountUnlockLevel(int count) const
{
    auto* level = rowAt<eng::Int>(cardCountDict_.get(), count);
    return level ? level->intValue() : 0;
}

// Price of a purchase by its count within a price group. -1 means that there is no price: the
// group is unknown or empty, or no step covers the count.
int ConfigDataModel::getVipPrice(int groupId, int count) const
{
    auto* steps = rowAt<eng::List>(vipPriceDict_.get(), groupId);
    if (steps == nullptr || steps->empty()) {
        return -1;
    }
    // A count of 0 skips the ranges and takes the first step, which is the cheapest because the
    // list is sorted by price.
    if (count == 0) {
        return static_cast<VipPriceData*>(steps->front())->getPrice();
    }
    for (eng::Object* entry : *steps) {
        auto* step = static_cast<VipPriceData*>(entry);
        // Both ends belong to the range. With 1 to 2 at price 10 and 3 to 5 at price 20, a count
        // of 2 costs 10, 3 costs 20 and 6 finds nothing. If ranges overlap, the cheaper step wins,
        // as it comes first.
        if (step->getCntMin() <= count && count <= step->getCntMax()) {
            return step->getPrice();
        }
    }
    return -1;
}

std::string ConfigDataModel::getRandomTips() const
{
    // Before the tips are loaded, or after reset(), a fixed text stands in. The check also keeps
    // the remainder below from dividing by zero.
    if (tipsArr_->empty()) {
        return getText("text_info_99");
    }
    // The remainder brings the random number into the list's range: 17 with 5 tips picks index 2.
    const auto pick = static_cast<std::size_t>(eng::random::lrand48()) % tipsArr_->size();
    eng::Text* tip = static_cast<TipsData*>(tipsArr_->at(pick))->getTip();
    return tip ? tip->str() : std::string();
}

std::string ConfigDataModel::getSysRewardDesc(int sysType) const
{
    auto* row = rowAt<SysRewardData>(sysRewardDict_.get(), sysType);
    // A missing row and a row without a description both give an empty string, so the caller
    // cannot tell them apart.
    return row && row->getDesc() ? row->getDesc()->str() : std::string();
}
