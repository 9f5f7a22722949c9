/*
 * Holds the game's config rows in maps and lists and answers typed lookups by integer or string
 * key. A load starts with startLoadPiece, goes on through repeated loadPiece calls, each running
 * one step, and is closed by finishLoadPiece; reset makes another load possible. The steps fill
 * containers that the lookups and property getters read, so a row asked for before its step has
 * run is not there yet. Rows come out as raw pointers borrowed from the containers, so one taken
 * before a reset must not be used after it.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Object.h"

// Row types are only named as pointers here, so a declaration is enough, and a caller that reads a
// row's fields must include that row's own header. TalkData is absent because its rows leave the
// class only inside an eng::List, whose type does not show what the elements are.
class ApplyTrophyData;
class AttackEffectData;
class BossEnhanceData;
class CardData;
class CardLevelupData;
class CardSplitData;
class ConstantData;
class DeifyData;
class DrawCardWordData;
class EquipData;
class EquipLevelupData;
class EquipSkillData;
class EquipStarData;
class FbData;
class FbMonsterData;
class FiveEnhanceData;
class GuideSceneData;
class GuildTechData;
class GuildTechLevData;
class HelpData;
class LevelData;
class LevelExpData;
class LoginRewardData;
class MonsterData;
class NanbanMonsterData;
class NanbanPropData;
class RewardBoxData;
class ShopItemData;
class SignRewardData;
class SkillBookData;
class SkillData;
class SkillLearnData;
class StageData;
class SuperGuideData;
class TechData;
class TechSkillData;
class TechTypeAddData;
class TechTypeData;
class TowerData;
class TowerPassData;
class TradeData;
class TrophyRewardData;
class VipData;

/// The game's static data: the config tables of "confData.zip" read one step
/// per frame, the text tables, and every lookup over them. A process-wide
/// singleton, created on first use and never destroyed. Main thread only.
class ConfigDataModel : public eng::Object {
public:
    /// The model; created on the first call.
    static ConfigDataModel* shareConfigDataModel();
    bool init();

    // Loading.
    /// Reloads the text tables, drops patched tables of a patch that is no
    /// longer installed, and unpacks the archive. Once per load, before the
    /// first loadPiece.
    void startLoadPiece();
    /// Runs the next step and posts "got1001", or "got1002" after the last
    /// one. Does nothing once the load is done (until reset).
    void loadPiece();
    /// Builds the menu cell lists, deletes the unpacked tables, marks the load done.
    void finishLoadPiece();
    /// Empties every record container so that the next load starts afresh.
    void reset();

    // Text tables.
    void loadText();
    void loadTextSNS();
    void loadCellData();
    /// The text of a key, or the key itself.
    std::string getText(const std::string& key) const;
    /// The alert text of a key, or the key itself (a literal message passes through).
    std::string getAlertInfo(const std::string& key) const;
    /// The layout label text of a "ccb_" key, or the empty text.
    std::string getTextCcb(const std::string& key) const;
    /// The share text of a key, or the key itself.
    std::string getTextSNS(const std::string& key) const;
    /// The text arrays of "Text.plist"; null when absent or not an array.
    eng::List* getBindList() const;
    eng::List* getEvolveList() const;
    eng::List* getEvolveDescList() const;
    eng::List* getPropList() const;
    eng::List* getPropDescList() const;
    eng::List* getPay2List() const;
    eng::List* getHomeBtnNameList() const;
    eng::List* getHomeBtnDescList() const;

    // Rows by integer key; null when the table holds no row for the key.
    CardData* getCardData(int cardId) const;
    // Takes the skill's own id. To get from a book and a skill level to a SkillData, call
    // getSkillBookData instead.
    SkillData* getSkillData(int skillId) const;
    // Gives the row of the book itself, whereas getSkillBookData gives a SkillData for the book at
    // one level.
    SkillBookData* getSkillBookDataFromData(int bookId) const;
    AttackEffectData* getEffectData(int effectId) const;
    /// A technology type row (by type id), not a technology.
    TechTypeData* getTechData(int typeId) const;
    // Takes a technology id, while getTechData takes a type id. Both are plain ints, so the
    // compiler cannot catch one passed for the other; the result is then null or an unrelated row.
    TechData* getTechMainData(int techId) const;
    StageData* getStageData(int stageId) const;
    LevelExpData* getLevelExpData(int level) const;
    /// The level's TalkData rows in file order, or null.
    eng::List* getTalkDataList(int levelId) const;
    /// The shop's ShopItemData rows in file order, or null.
    eng::List* getShopItemList(int shopId) const;
    // Takes the id of a single item, not a shop id; getShopItemList is the lookup that goes by
    // shop.
    ShopItemData* getShopItemData(int shopItemSeqId) const;
    FbData* getFbData(int fbId) const;
    // These rows live in a map apart from the one for getMonsterData, so an id that is found here
    // need not be found there.
    FbMonsterData* getFbMonsterData(int monster) const;
    MonsterData* getMonsterData(int monsterId) const;
    ConstantData* getConstantData(int constantId) const;
    VipData* getVipData(int vipLevel) const;
    // An exact match on the day count: if the table stops at day 7, day 8 gives null, so a caller
    // that wants to go on with the last reward has to clamp the number itself. getSignRewardData
    // works the same way.
    LoginRewardData* getLoginRewardData(int loginDays) const;
    TrophyRewardData* getTrophyRewardData(int trophyId) const;
    TradeData* getTradeData(int roleLevel) const;
    DrawCardWordData* getWordData(int id) const;
    GuideSceneData* getGuideScene(int sceneId) const;
    TowerData* getTowerData(int towerId) const;
    TowerPassData* getTowerPassData(int passId) const;
    ApplyTrophyData* getApplyTrophyData(int id) const;
    // Goes by tech id alone, so it holds what does not depend on the level; figures for one level
    // come from getGuildTechLevData.
    GuildTechData* getGuildTechData(int techId) const;
    SignRewardData* getSignRewardData(int signDays) const;
    // There is no search for the nearest row: with rows for 10 and 20, an mp of 15 gives null.
    BossEnhanceData* getBossEnhanceData(int mp) const;
    EquipData* getEquipData(int equipId) const;
    // Keyed by star alone, so one row serves all equipment of that star. Figures for a particular
    // piece come from getEquipLevelupData, which takes the equip id as well.
    EquipStarData* getEquipStarData(int star) const;
    FiveEnhanceData* getFiveEnhanceData(int id) const;
    RewardBoxData* getRewardBoxData(int rewardBoxId) const;
    /// Keyed by the card id the fragments make, not by the fragment id.
    CardSplitData* getCardSplitData(int cardId) const;
    // Tables that no config file fills: always null.
    HelpData* getHelpData(int id) const;
    LevelData* getTeachLevelData(int id) const;
    SuperGuideData* getSuperGuideData(int id) const;
    NanbanPropData* getNanbanPropData(int id) const;
    NanbanMonsterData* getNanbanMonsterData(int id) const;
    DeifyData* getDeifyData(int id) const;

    // Rows by string key: the caller builds the first four keys.
    /// "%d%d" of level id and star.
    LevelData* getLevelData(const std::string& key) const;
    /// "B%dK%d" of big type id and tech kind.
    TechSkillData* getTechSkillData(const std::string& key) const;
    /// "B%dK%dL%d" of big type id, tech kind and level.
    TechTypeAddData* getTechTypeAddData(const std::string& key) const;
    /// "%d%d" of tech id and level.
    GuildTechLevData* getGuildTechLevData(const std::string& key) const;
    /// Always null: the table is never filled.
    SkillLearnData* getSkillLearnData(const std::string& key) const;
    /// The SkillData of a book at a skill level.
    SkillData* getSkillBookData(int bookId, int level) const;
    // This lookup and getEquipSkillData put their string key together themselves, so callers pass
    // plain numbers and need not know the format. The order of the arguments matters: star and
    // level are both ints, and swapping them compiles but finds another row or none.
    EquipLevelupData* getEquipLevelupData(int equipId, int star, int level) const;
    // The opening star is part of the key, so the same skill id with stars 3 and 4 means two
    // separate rows, and a star without a row gives null.
    EquipSkillData* getEquipSkillData(int equipSkillId, int openStar) const;

    // Derived lookups.
    CardLevelupData* getCardLevelupData(int cardId, int level) const;
    /// The player level from which a card group holds more than `count`
    /// cards; 0 when the level table never unlocks it.
    int getCardCountUnlockLevel(int count) const;
    /// The price of the count-th purchase in a price group (0: the cheapest
    /// step); -1 when no step holds the count or the group has none.
    int getVipPrice(int groupId, int count) const;
    /// A loading tip picked at random, or the text of "text_info_99".
    std::string getRandomTips() const;
    /// The description of a system reward; empty when the type has no row.
    std::string getSysRewardDesc(int sysType) const;

    // Properties, in declaration order.
    virtual eng::Map* getTextDict() const { return textDict_.get(); }
    // As with the other container properties, the setter swaps the whole container and the getter
    // lends a raw pointer from the eng::Ref. Once a container is replaced, the model no longer
    // keeps the old one for anyone still holding its pointer, so fetch it again rather than store
    // it.
    virtual void setTextDict(eng::Map* value) { textDict_ = value; }
    virtual eng::Map* getAlertDict() const { return alertDict_.get(); }
    virtual void setAlertDict(eng::Map* value) { alertDict_ = value; }
    virtual eng::Map* getTextCcbDict() const { return textCcbDict_.get(); }
    virtual void setTextCcbDict(eng::Map* value) { textCcbDict_ = value; }
    virtual eng::Map* getTextSNSDict() const { return textSNSDict_.get(); }
    virtual void setTextSNSDict(eng::Map* value) { textSNSDict_ = value; }
    virtual eng::List* getTwitterTextList() const { return twitterTextList_.get(); }
    virtual void setTwitterTextList(eng::List* value) { twitterTextList_ = value; }
    virtual eng::List* getTipsArr() const { return tipsArr_.get(); }
    virtual void setTipsArr(eng::List* value) { tipsArr_ = value; }
    virtual eng::Map* getCardDict() const { return cardDict_.get(); }
    virtual void setCardDict(eng::Map* value) { cardDict_ = value; }
    virtual eng::List* getCardBookArr() const { return cardBookArr_.get(); }
    virtual void setCardBookArr(eng::List* value) { cardBookArr_ = value; }
    virtual eng::Map* getAttackEffectDict() const { return attackEffectDict_.get(); }
    virtual void setAttackEffectDict(eng::Map* value) { attackEffectDict_ = value; }
    virtual eng::Map* getCardSkillDict() const { return cardSkillDict_.get(); }
    virtual void setCardSkillDict(eng::Map* value) { cardSkillDict_ = value; }
    virtual eng::Map* getSkillDict() const { return skillDict_.get(); }
    virtual void setSkillDict(eng::Map* value) { skillDict_ = value; }
    virtual eng::Map* getSkillLearnDict() const { return skillLearnDict_.get(); }
    virtual void setSkillLearnDict(eng::Map* value) { skillLearnDict_ = value; }
    virtual eng::Map* getSkillBookDataDict() const { return skillBookDataDict_.get(); }
    virtual void setSkillBookDataDict(eng::Map* value) { skillBookDataDict_ = value; }
    virtual eng::Map* getSkillBookDict() const { return skillBookDict_.get(); }
    virtual void setSkillBookDict(eng::Map* value) { skillBookDict_ = value; }
    virtual eng::Map* getTechTypeDict() const { return techTypeDict_.get(); }
    virtual void setTechTypeDict(eng::Map* value) { techTypeDict_ = value; }
    virtual eng::Map* getTechTypeAddDict() const { return techTypeAddDict_.get(); }
    virtual void setTechTypeAddDict(eng::Map* value) { techTypeAddDict_ = value; }
    virtual eng::Map* getTechSkillDict() const { return techSkillDict_.get(); }
    virtual void setTechSkillDict(eng::Map* value) { techSkillDict_ = value; }
    virtual eng::Map* getTechMainDict() const { return techMainDict_.get(); }
    virtual void setTechMainDict(eng::Map* value) { techMainDict_ = value; }
    virtual eng::Map* getStageDict() const { return stageDict_.get(); }
    virtual void setStageDict(eng::Map* value) { stageDict_ = value; }
    virtual eng::Map* getLevelDict() const { return levelDict_.get(); }
    virtual void setLevelDict(eng::Map* value) { levelDict_ = value; }
    virtual eng::Map* getLevelExpDict() const { return levelExpDict_.get(); }
    virtual void setLevelExpDict(eng::Map* value) { levelExpDict_ = value; }
    virtual eng::Map* getCardCountDict() const { return cardCountDict_.get(); }
    virtual void setCardCountDict(eng::Map* value) { cardCountDict_ = value; }
    virtual eng::Map* getCardLevelupDict() const { return cardLevelupDict_.get(); }
    virtual void setCardLevelupDict(eng::Map* value) { cardLevelupDict_ = value; }
    virtual eng::Map* getTalkDict() const { return talkDict_.get(); }
    virtual void setTalkDict(eng::Map* value) { talkDict_ = value; }
    virtual eng::Map* getShopDict() const { return shopDict_.get(); }
    virtual void setShopDict(eng::Map* value) { shopDict_ = value; }
    virtual eng::Map* getShopItemDict() const { return shopItemDict_.get(); }
    virtual void setShopItemDict(eng::Map* value) { shopItemDict_ = value; }
    virtual eng::Map* getFbDict() const { return fbDict_.get(); }
    virtual void setFbDict(eng::Map* value) { fbDict_ = value; }
    virtual eng::Map* getFbMonsterDict() const { return fbMonsterDict_.get(); }
    virtual void setFbMonsterDict(eng::Map* value) { fbMonsterDict_ = value; }
    virtual eng::Map* getMonsterDict() const { return monsterDict_.get(); }
    virtual void setMonsterDict(eng::Map* value) { monsterDict_ = value; }
    virtual eng::Map* getConstantDict() const { return constantDict_.get(); }
    virtual void setConstantDict(eng::Map* value) { constantDict_ = value; }
    virtual eng::Map* getVipDict() const { return vipDict_.get(); }
    virtual void setVipDict(eng::Map* value) { vipDict_ = value; }
    virtual eng::List* getVipArr() const { return vipArr_.get(); }
    virtual void setVipArr(eng::List* value) { vipArr_ = value; }
    virtual eng::Map* getVipPriceDict() const { return vipPriceDict_.get(); }
    virtual void setVipPriceDict(eng::Map* value) { vipPriceDict_ = value; }
    virtual eng::Map* getLoginRewardDict() const { return loginRewardDict_.get(); }
    virtual void setLoginRewardDict(eng::Map* value) { loginRewardDict_ = value; }
    virtual eng::Map* getTrophyRewardDict() const { return trophyRewardDict_.get(); }
    virtual void setTrophyRewardDict(eng::Map* value) { trophyRewardDict_ = value; }
    virtual eng::Map* getTradeDict() const { return tradeDict_.get(); }
    virtual void setTradeDict(eng::Map* value) { tradeDict_ = value; }
    virtual eng::Map* getWordDict() const { return wordDict_.get(); }
    virtual void setWordDict(eng::Map* value) { wordDict_ = value; }
    virtual eng::Map* getGuideSceneDict() const { return guideSceneDict_.get(); }
    virtual void setGuideSceneDict(eng::Map* value) { guideSceneDict_ = value; }
    virtual eng::Map* getSysRewardDict() const { return sysRewardDict_.get(); }
    virtual void setSysRewardDict(eng::Map* value) { sysRewardDict_ = value; }
    virtual eng::Map* getGuildLevDict() const { return guildLevDict_.get(); }
    virtual void setGuildLevDict(eng::Map* value) { guildLevDict_ = value; }
    virtual eng::Map* getGuildScaleDict() const { return guildScaleDict_.get(); }
    virtual void setGuildScaleDict(eng::Map* value) { guildScaleDict_ = value; }
    virtual eng::Map* getTowerDict() const { return towerDict_.get(); }
    virtual void setTowerDict(eng::Map* value) { towerDict_ = value; }
    virtual eng::List* getTowerArr() const { return towerArr_.get(); }
    virtual void setTowerArr(eng::List* value) { towerArr_ = value; }
    virtual eng::Map* getTowerPassDict() const { return towerPassDict_.get(); }
    virtual void setTowerPassDict(eng::Map* value) { towerPassDict_ = value; }
    virtual eng::List* getTechListAll() const { return techListAll_.get(); }
    virtual void setTechListAll(eng::List* value) { techListAll_ = value; }
    virtual eng::Map* getApplyTrophyDict() const { return applyTrophyDict_.get(); }
    virtual void setApplyTrophyDict(eng::Map* value) { applyTrophyDict_ = value; }
    virtual eng::Map* getActiveDict() const { return activeDict_.get(); }
    virtual void setActiveDict(eng::Map* value) { activeDict_ = value; }
    virtual eng::Map* getGuildTechDict() const { return guildTechDict_.get(); }
    virtual void setGuildTechDict(eng::Map* value) { guildTechDict_ = value; }
    virtual eng::Map* getGuildTechLevDict() const { return guildTechLevDict_.get(); }
    virtual void setGuildTechLevDict(eng::Map* value) { guildTechLevDict_ = value; }
    virtual eng::Map* getSignRewardDict() const { return signRewardDict_.get(); }
    virtual void setSignRewardDict(eng::Map* value) { signRewardDict_ = value; }
    virtual eng::Map* getBossEnhanceDict() const { return bossEnhanceDict_.get(); }
    virtual void setBossEnhanceDict(eng::Map* value) { bossEnhanceDict_ = value; }
    virtual eng::Map* getHelpDataDict() const { return helpDataDict_.get(); }
    virtual void setHelpDataDict(eng::Map* value) { helpDataDict_ = value; }
    virtual eng::Map* getRewardBoxDict() const { return rewardBoxDict_.get(); }
    virtual void setRewardBoxDict(eng::Map* value) { rewardBoxDict_ = value; }
    virtual eng::Map* getCardSplitDict() const { return cardSplitDict_.get(); }
    virtual void setCardSplitDict(eng::Map* value) { cardSplitDict_ = value; }
    virtual eng::Map* getTeachLevelDict() const { return teachLevelDict_.get(); }
    virtual void setTeachLevelDict(eng::Map* value) { teachLevelDict_ = value; }
    virtual eng::Map* getSuperGuideDict() const { return superGuideDict_.get(); }
    virtual void setSuperGuideDict(eng::Map* value) { superGuideDict_ = value; }
    virtual eng::List* getConfigCellDataArr() const { return configCellDataArr_.get(); }
    virtual void setConfigCellDataArr(eng::List* value) { configCellDataArr_ = value; }
    virtual eng::List* getShopCellDataArr() const { return shopCellDataArr_.get(); }
    virtual void setShopCellDataArr(eng::List* value) { shopCellDataArr_ = value; }
    virtual eng::Map* getEquipDict() const { return equipDict_.get(); }
    virtual void setEquipDict(eng::Map* value) { equipDict_ = value; }
    virtual eng::Map* getEquipLevelupDict() const { return equipLevelupDict_.get(); }
    virtual void setEquipLevelupDict(eng::Map* value) { equipLevelupDict_ = value; }
    virtual eng::Map* getEquipSkillDict() const { return equipSkillDict_.get(); }
    virtual void setEquipSkillDict(eng::Map* value) { equipSkillDict_ = value; }
    virtual eng::Map* getEquipStarDict() const { return equipStarDict_.get(); }
    virtual void setEquipStarDict(eng::Map* value) { equipStarDict_ = value; }
    virtual eng::Map* getFiveEnhanceDict() const { return fiveEnhanceDict_.get(); }
    virtual void setFiveEnhanceDict(eng::Map* value) { fiveEnhanceDict_ = value; }
    virtual bool getIsLoadingDone() const { return isLoadingDone_; }
    // Changes the flag and nothing else. Setting it to true by hand makes loadPiece do nothing,
    // yet the cell lists are not built and the unpacked tables stay on disk, which is the work of
    // finishLoadPiece. Setting it to false does not empty the containers as reset does.
    virtual void setIsLoadingDone(bool value) { isLoadingDone_ = value; }
    virtual int getLoadingCount() const { return loadingCount_; }
    virtual void setLoadingCount(int value) { loadingCount_ = value; }
    virtual int getLoadingProgress() const { return loadingProgress_; }
    // Stored as given, with no check against the loading count.
    virtual void setLoadingProgress(int value) { loadingProgress_ = value; }
    virtual eng::List* getFileList() const { return fileList_.get(); }
    virtual void setFileList(eng::List* value) { fileList_ = value; }
    virtual eng::Map* getNanbanPropDict() const { return nanbanPropDict_.get(); }
    virtual void setNanbanPropDict(eng::Map* value) { nanbanPropDict_ = value; }
    virtual eng::Map* getNanbanMonsterDict() const { return nanbanMonsterDict_.get(); }
    virtual void setNanbanMonsterDict(eng::Map* value) { nanbanMonsterDict_ = value; }
    virtual eng::Map* getDeifyDict() const { return deifyDict_.get(); }
    virtual void setDeifyDict(eng::Map* value) { deifyDict_ = value; }

private:
    // The step numbers fix an order that the data depends on: step 14 leaves the stage ids that
    // step 15 reads, and step 16 leaves the level keys that step 17 reads. A step added or moved
    // must keep each pair in that order.
    void runStep(int step);
    template <class T, class FileRow>
    void loadTable(const char* file, FileRow fileRow);
    eng::List* textList(const char* key) const;
    // Static, so it works only on the table passed in. The fallback lets one helper serve both
    // kinds of text getter: with the key as fallback, an unknown "abc" comes back as "abc" and
    // shows up on screen, while an empty fallback shows nothing. The result is a copy, so it stays
    // valid when the text tables are reloaded.
    static std::string lookup(const eng::Map* table, const std::string& key, const std::string& fallback);

    // The loaders take no arguments and return nothing: their results go into members, and a
    // failure is not reported through the call. A caller notices a table without rows only by the
    // nulls its lookups give.
    void loadCardData();
    void loadTipsData();
    void loadCardLevelupData();
    void loadMonsterData();
    void loadAttackEffectData();
    void loadSkillBookData();
    void loadTechData();
    void loadTechLevelupData();
    void loadTechTypeData();
    void loadTechSkillData();
    // Has to store rows under exactly the key that callers of getTechTypeAddData build,
    // "B%dK%dL%d". That key is formed outside this class, so a new format means changing the call
    // sites too.
    void loadTechTypeAddData();
    void loadStageData();
    // Second half of the stage load. It works from stageOrder_, so it must run after loadStageData
    // has read the whole table.
    void linkStages();
    void loadLevelData();
    void loadTeachLevelData();
    // Does for levels what linkStages does for stages, and likewise depends on the step before it,
    // which leaves the keys in levelOrder_.
    void linkLevels();
    void loadLevelExpData();
    // Several file rows may share one level id, so they are gathered into a list per level.
    // getTalkDataList promises file order, which means rows are to be appended as they are read,
    // not sorted or put in front.
    void loadTalkData();
    void loadShopData();
    void loadFbData();
    void loadFbMonsterData();
    void loadConstantData();
    void loadVipData();
    void loadVipPriceData();
    void loadLoginRewardData();
    void loadTrophyData();
    void loadTradeData();
    void loadWordData();
    void loadGuideSceneData();
    void loadGuideTalkData();
    void loadSysRewardData();
    void loadGuildLevData();
    void loadGuildScaleData();
    void loadTowerData();
    void loadTowerPassData();
    void loadApplyTrophyData();
    void loadGuildTechData();
    void loadGuildTechLevData();
    void loadSignRewardData();
    void loadBossEnhanceData();
    void loadRewardBoxData();
    void loadCardSplitData();
    void loadSkillData();
    void loadCardSkillData();
    void loadEquipData();
    void loadEquipLevelupData();
    void loadEquipSkillData();
    void loadEquipStarData();
    void loadFiveEnhanceData();

    // The text tables are kept apart from the config records. startLoadPiece reloads them before
    // the first step, so texts can already be shown while the records are still being read.
    eng::Ref<eng::Map> textDict_;
    eng::Ref<eng::Map> alertDict_;
    eng::Ref<eng::Map> textCcbDict_;
    eng::Ref<eng::Map> textSNSDict_;
    eng::Ref<eng::List> twitterTextList_;
    eng::Ref<eng::List> tipsArr_;
    eng::Ref<eng::Map> cardDict_;
    eng::Ref<eng::List> cardBookArr_;
    eng::Ref<eng::Map> attackEffectDict_;
    eng::Ref<eng::Map> cardSkillDict_;
    eng::Ref<eng::Map> skillDict_;
    eng::Ref<eng::Map> skillLearnDict_;
    eng::Ref<eng::Map> skillBookDataDict_;
    eng::Ref<eng::Map> skillBookDict_;
    eng::Ref<eng::Map> techTypeDict_;
    // Big type 1, tech kind 2 and level 3 make the key "B1K2L3". The letters keep the numbers
    // apart: types and kinds 1, 12 and 11, 2 give "B1K12" and "B11K2", which would both be "112"
    // without them.
    eng::Ref<eng::Map> techTypeAddDict_;
    eng::Ref<eng::Map> techSkillDict_;
    eng::Ref<eng::Map> techMainDict_;
    eng::Ref<eng::Map> stageDict_;
    // Level 101 at star 2 is stored under the string "1012", so there is one row for each star of
    // a level, and the level id alone does not find any of them.
    eng::Ref<eng::Map> levelDict_;
    eng::Ref<eng::Map> levelExpDict_;
    eng::Ref<eng::Map> cardCountDict_;
    eng::Ref<eng::Map> cardLevelupDict_;
    eng::Ref<eng::Map> talkDict_;
    eng::Ref<eng::Map> shopDict_;
    eng::Ref<eng::Map> shopItemDict_;
    eng::Ref<eng::Map> fbDict_;
    eng::Ref<eng::Map> fbMonsterDict_;
    eng::Ref<eng::Map> monsterDict_;
    eng::Ref<eng::Map> constantDict_;
    eng::Ref<eng::Map> vipDict_;
    eng::Ref<eng::List> vipArr_;
    // Prices are held in steps, so the cost of several purchases is a sum of getVipPrice calls:
    // the 3rd to the 5th need three calls, with counts 3, 4 and 5. Test each result for -1 before
    // adding it, or a missing step lowers the total.
    eng::Ref<eng::Map> vipPriceDict_;
    eng::Ref<eng::Map> loginRewardDict_;
    eng::Ref<eng::Map> trophyRewardDict_;
    eng::Ref<eng::Map> tradeDict_;
    eng::Ref<eng::Map> wordDict_;
    eng::Ref<eng::Map> guideSceneDict_;
    eng::Ref<eng::Map> sysRewardDict_;
    eng::Ref<eng::Map> guildLevDict_;
    eng::Ref<eng::Map> guildScaleDict_;
    eng::Ref<eng::Map> towerDict_;
    eng::Ref<eng::List> towerArr_;
    eng::Ref<eng::Map> towerPassDict_;
    eng::Ref<eng::List> techListAll_;
    eng::Ref<eng::Map> applyTrophyDict_;
    eng::Ref<eng::Map> activeDict_;
    eng::Ref<eng::Map> guildTechDict_;
    // Tech 4 at level 3 has the key "43": id first, then level, with nothing in between. Callers
    // build this key themselves and must keep that order.
    eng::Ref<eng::Map> guildTechLevDict_;
    eng::Ref<eng::Map> signRewardDict_;
    eng::Ref<eng::Map> bossEnhanceDict_;
    // No load step puts rows in here, nor in the teach level, super guide, nanban, deify and skill
    // learn maps. Finding one of them empty after a full load is therefore normal and no sign that
    // the load failed.
    eng::Ref<eng::Map> helpDataDict_;
    eng::Ref<eng::Map> rewardBoxDict_;
    eng::Ref<eng::Map> cardSplitDict_;
    eng::Ref<eng::Map> teachLevelDict_;
    eng::Ref<eng::Map> superGuideDict_;
    // The menu cell lists are built when the load is finished, not by a table step, so they are
    // not ready while loadPiece still has steps to run.
    eng::Ref<eng::List> configCellDataArr_;
    eng::Ref<eng::List> shopCellDataArr_;
    eng::Ref<eng::Map> equipDict_;
    eng::Ref<eng::Map> equipLevelupDict_;
    eng::Ref<eng::Map> equipSkillDict_;
    eng::Ref<eng::Map> equipStarDict_;
    eng::Ref<eng::Map> fiveEnhanceDict_;
    // Starts false so that the first load can run. Once true it turns loadPiece into a no-op,
    // which protects the filled containers from being loaded twice; reset is the way back.
    bool isLoadingDone_ = false;
    // The initial values matter for plain ints: without them the getters would return
    // indeterminate values until the first assignment.
    int loadingCount_ = 0;
    int loadingProgress_ = 0;
    eng::Ref<eng::List> fileList_;
    eng::Ref<eng::Map> nanbanPropDict_;
    eng::Ref<eng::Map> nanbanMonsterDict_;
    eng::Ref<eng::Map> deifyDict_;

    // Between steps 14/15 and 16/17: the stage ids and level keys in file order.
    std::vector<int> stageOrder_;
    // Holds strings where stageOrder_ holds ints, because a level row is identified by level id
    // and star together. Level 101 with three stars adds "1011", "1012" and "1013", in the order
    // the file lists them.
    std::vector<std::string> levelOrder_;
};
