#pragma once
#include <string>

#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "models/Arena/ArenaCardGroup.h"

/// The arena: the one place where its commands are built and its answers
/// read. It keeps the last answer of each in its fields (in the order
/// below) and posts a notification for the screens; a 990 (asked by no
/// screen) makes it ask for the points (940), whose answer opens the arena
/// hub. The counts of matches per round are `WinNum16`, `WinNum8`,
/// `WinNum4` and `WinNum2` (of the round of 16, quarter-finals,
/// semi-finals and final). A body cut inside its fixed fields keeps the
/// fields read whole, logs once and posts nothing; one cut inside a list
/// keeps the rows before the cut and posts as usual.
/// A process-wide singleton (reference-counted, created on first use, kept
/// across logins). Main thread only.
class ArenaModel : public eng::Object {
public:
    /// Arena kinds.
    static constexpr int kFamous = 1;
    static constexpr int kGold = 2;

    static ArenaModel* sharedArenaModel();
    /// Tests only: drops the singleton; the next sharedArenaModel() builds a fresh one.
    static void purgeArenaModel();
    bool init();
    ~ArenaModel() override;

    // Requests; each sends at once.
    /// 990: the arena's state.
    void arenaView();
    /// 940: the role's points and charm.
    void arenaCharm();
    /// 906: the sign-up view; keeps `kind` in MArenaType (not sent).
    void arenaSignUpView(int kind);
    /// 901: signs up for MArenaType with the team's cards in slot order.
    void arenaSignUp();
    /// 915: saves the team's cards in slot order; with an empty team sends
    /// nothing and shows "alert_info_81".
    void doArenaChangeUpdate();
    /// 910: the first 60 chart rows of MArenaType (of kind 1 unless it is 1 or 2).
    void arenaChartsView();
    /// 920: the detail of the player `roleId`.
    void arenaRoundDetailView(const std::string& roleId);
    /// 930: converts the convertible points into charm.
    void arenaCharmConvert();
    /// 941: the reward texts.
    void arenaRewardView();
    /// 970: the knockout of `kind`, sent without the player id.
    void arenaRoundView(int kind);
    /// 1970: the role's arena rows.
    void arenaReportView();

    // Answers (the body is the notification's object).
    /// 990: the state and featured players; then asks 940.
    void doArenaView(eng::Object* object);
    /// 940: the points; the charm goes to FiveMonsterModel. Posts kPostArenaView.
    void doArenaCharm(eng::Object* object);
    /// 930: as 940; posts kPostArenaCharmConverted with the charm (0 unless above 0).
    void doArenaCharmConvert(eng::Object* object);
    /// 906: results, sign-up and the team (cleared when not signed up).
    /// Posts kPostArenaSignUpView.
    void doArenaSignUp(eng::Object* object);
    /// 901: result 1 signs up for MArenaType and posts kPostArenaSignedUp;
    /// any other result changes nothing.
    void doCardSave(eng::Object* object);
    /// 910: replaces the charts; posts kPostArenaCharts.
    void doArenaCharts(eng::Object* object);
    /// 920: replaces the opponent's detail; posts kPostArenaRoundDetail.
    void doArenaRoundDetail(eng::Object* object);
    /// 970: replaces the knockout and its counts and posts kPostArenaRounds;
    /// with no match keeps both and shows "alert_info_134".
    void doArenaRound(eng::Object* object);
    /// 941: the reward texts by kind; posts kPostArenaRewards. A block of
    /// another kind stops the reading and posts nothing.
    void doArenaRewardView(eng::Object* object);
    /// 1970: appends the rows; posts kPostArenaReportRows.
    void doArenaReport(eng::Object* object);

    /// The kind signed up for (kFamous, kGold).
    virtual int getArenaType() const { return arenaType_; }
    virtual void setArenaType(int value) { arenaType_ = value; }
    /// 1 when signed up for the current arena.
    virtual int getIsSignUp() const { return isSignUp_; }
    virtual void setIsSignUp(int value) { isSignUp_ = value; }
    /// The arena's stage, 0 … 7.
    virtual int getStage() const { return stage_; }
    virtual void setStage(int value) { stage_ = value; }
    /// Server seconds when the next stage begins; 0 not announced.
    virtual long long getNextStageTime() const { return nextStageTime_; }
    virtual void setNextStageTime(long long value) { nextStageTime_ = value; }
    /// The first featured player; no answer fills Score1.
    virtual eng::Text* getRoleId1() const { return roleId1_.get(); }
    virtual void setRoleId1(eng::Text* value) { roleId1_ = value; }
    virtual int getScore1() const { return score1_; }
    virtual void setScore1(int value) { score1_ = value; }
    virtual int getType1() const { return type1_; }
    virtual void setType1(int value) { type1_ = value; }
    /// Picture number; 0 none.
    virtual int getRoleHead1() const { return roleHead1_; }
    virtual void setRoleHead1(int value) { roleHead1_ = value; }
    virtual eng::Text* getRoleName1() const { return roleName1_.get(); }
    virtual void setRoleName1(eng::Text* value) { roleName1_ = value; }
    virtual int getRoleLevel1() const { return roleLevel1_; }
    virtual void setRoleLevel1(int value) { roleLevel1_ = value; }
    /// The second featured player; no answer fills Score2.
    virtual eng::Text* getRoleId2() const { return roleId2_.get(); }
    virtual void setRoleId2(eng::Text* value) { roleId2_ = value; }
    virtual int getScore2() const { return score2_; }
    virtual void setScore2(int value) { score2_ = value; }
    virtual int getType2() const { return type2_; }
    virtual void setType2(int value) { type2_ = value; }
    virtual int getRoleHead2() const { return roleHead2_; }
    virtual void setRoleHead2(int value) { roleHead2_ = value; }
    virtual eng::Text* getRoleName2() const { return roleName2_.get(); }
    virtual void setRoleName2(eng::Text* value) { roleName2_ = value; }
    virtual int getRoleLevel2() const { return roleLevel2_; }
    virtual void setRoleLevel2(int value) { roleLevel2_ = value; }
    /// The kind the player is looking at (set by arenaSignUpView).
    virtual int getMArenaType() const { return mArenaType_; }
    virtual void setMArenaType(int value) { mArenaType_ = value; }
    /// The role's arena team; never null.
    virtual ArenaCardGroup* getArenaCardGroup() const { return arenaCardGroup_.get(); }
    virtual void setArenaCardGroup(ArenaCardGroup* value) { arenaCardGroup_ = value; }
    /// The role's best and previous results in each kind.
    virtual int getHistoryBestFamous() const { return historyBestFamous_; }
    virtual void setHistoryBestFamous(int value) { historyBestFamous_ = value; }
    virtual int getHistoryBestGold() const { return historyBestGold_; }
    virtual void setHistoryBestGold(int value) { historyBestGold_ = value; }
    virtual int getPreScoreFamous() const { return preScoreFamous_; }
    virtual void setPreScoreFamous(int value) { preScoreFamous_ = value; }
    virtual int getPreScoreGold() const { return preScoreGold_; }
    virtual void setPreScoreGold(int value) { preScoreGold_ = value; }
    /// Chart rows (ArenaRank).
    virtual eng::List* getArenaCharts() const { return arenaCharts_.get(); }
    virtual void setArenaCharts(eng::List* value) { arenaCharts_ = value; }
    /// The role's own chart score and rank.
    virtual int getMSocre() const { return mSocre_; }
    virtual void setMSocre(int value) { mSocre_ = value; }
    virtual int getMRank() const { return mRank_; }
    virtual void setMRank(int value) { mRank_ = value; }
    /// The role's arena rows (ArenaReport), appended by every 1970.
    virtual eng::List* getArenaReports() const { return arenaReports_.get(); }
    virtual void setArenaReports(eng::List* value) { arenaReports_ = value; }
    /// The knockout's matches (ArenaBattleInfo).
    virtual eng::List* getRoundTeamList() const { return roundTeamList_.get(); }
    virtual void setRoundTeamList(eng::List* value) { roundTeamList_ = value; }
    /// Matches in the list of each round: of 16, quarter-finals, semi-finals, final.
    virtual int getWinNum16() const { return winNum16_; }
    virtual void setWinNum16(int value) { winNum16_ = value; }
    virtual int getWinNum8() const { return winNum8_; }
    virtual void setWinNum8(int value) { winNum8_ = value; }
    virtual int getWinNum4() const { return winNum4_; }
    virtual void setWinNum4(int value) { winNum4_ = value; }
    virtual int getWinNum2() const { return winNum2_; }
    virtual void setWinNum2(int value) { winNum2_ = value; }
    /// The role's current and total arena points, and the points that may
    /// be converted into charm now (offered only above 0).
    virtual int getCurScore() const { return curScore_; }
    virtual void setCurScore(int value) { curScore_ = value; }
    virtual int getTotalScore() const { return totalScore_; }
    virtual void setTotalScore(int value) { totalScore_ = value; }
    virtual int getConvtCharm() const { return convtCharm_; }
    virtual void setConvtCharm(int value) { convtCharm_ = value; }
    /// No answer fills it: the charm is FiveMonsterModel's.
    virtual int getCurCharm() const { return curCharm_; }
    virtual void setCurCharm(int value) { curCharm_ = value; }
    /// The opponent last asked for (answer 920).
    virtual int getDetailLevel() const { return detailLevel_; }
    virtual void setDetailLevel(int value) { detailLevel_ = value; }
    virtual int getTechLevel1() const { return techLevel1_; }
    virtual void setTechLevel1(int value) { techLevel1_ = value; }
    virtual int getTechLevel2() const { return techLevel2_; }
    virtual void setTechLevel2(int value) { techLevel2_ = value; }
    virtual int getTechLevel3() const { return techLevel3_; }
    virtual void setTechLevel3(int value) { techLevel3_ = value; }
    virtual int getTechLevel4() const { return techLevel4_; }
    virtual void setTechLevel4(int value) { techLevel4_ = value; }
    virtual int getDetailPic() const { return detailPic_; }
    virtual void setDetailPic(int value) { detailPic_ = value; }
    virtual eng::Text* getDetailName() const { return detailName_.get(); }
    virtual void setDetailName(eng::Text* value) { detailName_ = value; }
    /// That opponent's team (Card).
    virtual eng::List* getDetailCardList() const { return detailCardList_.get(); }
    virtual void setDetailCardList(eng::List* value) { detailCardList_ = value; }
    /// Reward texts of ranks 1 to 3 of each kind; empty until answer 941.
    virtual eng::Text* getFamousOneReward() const { return famousOneReward_.get(); }
    virtual void setFamousOneReward(eng::Text* value) { famousOneReward_ = value; }
    virtual eng::Text* getFamousTwoReward() const { return famousTwoReward_.get(); }
    virtual void setFamousTwoReward(eng::Text* value) { famousTwoReward_ = value; }
    virtual eng::Text* getFamousThirdReward() const { return famousThirdReward_.get(); }
    virtual void setFamousThirdReward(eng::Text* value) { famousThirdReward_ = value; }
    virtual eng::Text* getGoldOneReward() const { return goldOneReward_.get(); }
    virtual void setGoldOneReward(eng::Text* value) { goldOneReward_ = value; }
    virtual eng::Text* getGoldTwoReward() const { return goldTwoReward_.get(); }
    virtual void setGoldTwoReward(eng::Text* value) { goldTwoReward_ = value; }
    virtual eng::Text* getGoldThirdReward() const { return goldThirdReward_.get(); }
    virtual void setGoldThirdReward(eng::Text* value) { goldThirdReward_ = value; }

private:
    [[nodiscard]] bool readPoints(eng::Text& body, int& charm);
    void sendTeam(short command, bool withKind);

    int arenaType_ = 0;
    int isSignUp_ = 0;
    int stage_ = 0;
    long long nextStageTime_ = 0;
    eng::Ref<eng::Text> roleId1_;
    int score1_ = 0;
    int type1_ = 0;
    int roleHead1_ = 0;
    eng::Ref<eng::Text> roleName1_;
    int roleLevel1_ = 0;
    eng::Ref<eng::Text> roleId2_;
    int score2_ = 0;
    int type2_ = 0;
    int roleHead2_ = 0;
    eng::Ref<eng::Text> roleName2_;
    int roleLevel2_ = 0;
    int mArenaType_ = 0;
    eng::Ref<ArenaCardGroup> arenaCardGroup_;
    int historyBestFamous_ = 0;
    int historyBestGold_ = 0;
    int preScoreFamous_ = 0;
    int preScoreGold_ = 0;
    eng::Ref<eng::List> arenaCharts_;
    int mSocre_ = 0;
    int mRank_ = 0;
    eng::Ref<eng::List> arenaReports_;
    eng::Ref<eng::List> roundTeamList_;
    int winNum16_ = 0;
    int winNum8_ = 0;
    int winNum4_ = 0;
    int winNum2_ = 0;
    int curScore_ = 0;
    int totalScore_ = 0;
    int convtCharm_ = 0;
    int curCharm_ = 0;
    int detailLevel_ = 0;
    int techLevel1_ = 0;
    int techLevel2_ = 0;
    int techLevel3_ = 0;
    int techLevel4_ = 0;
    int detailPic_ = 0;
    eng::Ref<eng::Text> detailName_;
    eng::Ref<eng::List> detailCardList_;
    eng::Ref<eng::Text> famousOneReward_;
    eng::Ref<eng::Text> famousTwoReward_;
    eng::Ref<eng::Text> famousThirdReward_;
    eng::Ref<eng::Text> goldOneReward_;
    eng::Ref<eng::Text> goldTwoReward_;
    eng::Ref<eng::Text> goldThirdReward_;
};
