#pragma once
#include <string>

#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"

class FiveTeam;
class Fives;

/// The five-player team tournament of the session: the featured players,
/// the role's team and line-up, the team list, search and applications, the
/// three rounds, the charm shop and the tournament's phase. Sends the
/// requests several screens share and reads every tournament answer that no
/// single screen reads. A singleton of the logged-in session
/// (reference-counted, created on first use, released at logout). Main
/// thread only.
class FiveMonsterModel : public eng::Object {
public:
    /// The phase before any view arrives and after the tournament ended: no
    /// tournament.
    static constexpr int kNoTournament = 7;
    /// Teams asked for by the first page of the team list.
    static constexpr int kTeamPage = 60;
    /// The team-info popup's modes.
    static constexpr int kTeamInfoNormal = 1;
    static constexpr int kTeamInfoSupport = 2;

    static FiveMonsterModel* sharedFiveMonsterModel();
    /// Drops the singleton (logout); the next sharedFiveMonsterModel() builds a fresh one.
    static void purgeFiveMonsterModel();
    bool init();
    ~FiveMonsterModel() override;

    /// Asks for the tournament view (650); the server also sends it unasked.
    void FiveView();
    /// Asks for the role's team and line-up (652).
    void FiveApplyView();
    /// Empties the team list and asks for its first page (664, from 0, 60 teams).
    void FiveTeamList();
    /// Asks for the current team's members (670, its id and join key);
    /// nothing without a current team.
    void FiveTeamInfo();
    /// Asks for the applications to the role's team (674).
    void FiveApplyList();
    /// Asks for the charm shop's list (696).
    void FiveShopList();

    /// True while the main scene shows one of the tournament's team screens
    /// (apply, card choice, creation, team room, search, search result, team
    /// list); the main screen and the shop are not among them.
    static bool isInFiveLayer();
    /// Marks the beaten teams of the knockout: a team that lost a decided
    /// match is marked a loser in every match that holds it.
    void setStatus();

    // Answers and pushes, each with its body as the server sends it.
    void doFiveView(eng::Object* object);
    void doFiveApplyView(eng::Object* object);
    void doFiveKickOther(eng::Object* object);
    void doFiveBeKick(eng::Object* object);
    void doFiveTeamApply(eng::Object* object);
    void doFiveTeamList(eng::Object* object);
    void doFiveSearchList(eng::Object* object);
    void doFiveTeamInfo(eng::Object* object);
    void doFiveApplyList(eng::Object* object);
    void doFiveApplyPass(eng::Object* object);
    void doFiveRound1(eng::Object* object);
    void doFiveRound2(eng::Object* object);
    void doFiveRound3(eng::Object* object);
    void doFiveShopList(eng::Object* object);
    void doFiveEnd(eng::Object* object);

    /// The role's tournament line-up of Card (answer 652).
    virtual eng::List* getMyCards() const { return myCards_.get(); }
    virtual void setMyCards(eng::List* value) { myCards_ = value; }
    /// The featured players (Fives), in the server's order (answer 650).
    virtual eng::List* getFives() const { return fives_.get(); }
    virtual void setFives(eng::List* value) { fives_ = value; }
    /// The role's team members (Fives).
    virtual eng::List* getTeamMate() const { return teamMate_.get(); }
    virtual void setTeamMate(eng::List* value) { teamMate_ = value; }
    /// The search result: no team or one (answer 668).
    virtual eng::List* getTeamSearchList() const { return teamSearchList_.get(); }
    virtual void setTeamSearchList(eng::List* value) { teamSearchList_ = value; }
    /// The applications to the role's team (Fives, answer 674).
    virtual eng::List* getApplyList() const { return applyList_.get(); }
    virtual void setApplyList(eng::List* value) { applyList_ = value; }
    /// The loaded team list: FiveTeam keyed 0, 1, 2, … in arrival order.
    virtual eng::Map* getTeamDict() const { return teamDict_.get(); }
    virtual void setTeamDict(eng::Map* value) { teamDict_ = value; }
    /// Teams loaded, which is also the next free key of the team list.
    virtual int getMaxTeamCnt() const { return maxTeamCnt_; }
    virtual void setMaxTeamCnt(int value) { maxTeamCnt_ = value; }
    /// The worship gains the role can collect.
    virtual int getXyCost() const { return xyCost_; }
    virtual void setXyCost(int value) { xyCost_ = value; }
    virtual int getEverydayCost() const { return everydayCost_; }
    virtual void setEverydayCost(int value) { everydayCost_ = value; }
    /// Daily worships left.
    virtual int getLastCnt() const { return lastCnt_; }
    virtual void setLastCnt(int value) { lastCnt_ = value; }
    /// The role's charm, the charm shop's currency (also set by the arena's
    /// points answers 940 and 930).
    virtual int getCharm() const { return charm_; }
    virtual void setCharm(int value) { charm_ = value; }
    /// The role's highest charm.
    virtual int getMaxCharm() const { return maxCharm_; }
    virtual void setMaxCharm(int value) { maxCharm_ = value; }
    virtual bool getHasSignUp() const { return hasSignUp_; }
    virtual void setHasSignUp(bool value) { hasSignUp_ = value; }
    /// True: the daily-worship button starts disabled.
    virtual bool getHasWorship() const { return hasWorship_; }
    virtual void setHasWorship(bool value) { hasWorship_ = value; }
    /// The server second from which the role's daily worship is possible again.
    virtual int getTimeToWorship() const { return timeToWorship_; }
    virtual void setTimeToWorship(int value) { timeToWorship_ = value; }
    /// The phase: 2 or less sign-up, 3 to 6 under way, 7 or more none.
    virtual int getFiveMatchStatus() const { return fiveMatchStatus_; }
    virtual void setFiveMatchStatus(int value) { fiveMatchStatus_ = value; }
    virtual int getBestStatus() const { return bestStatus_; }
    virtual void setBestStatus(int value) { bestStatus_ = value; }
    virtual int getLastStatus() const { return lastStatus_; }
    virtual void setLastStatus(int value) { lastStatus_ = value; }
    /// The role's team id; 0 (with an empty key) is no team.
    virtual int getTeamID() const { return teamId_; }
    virtual void setTeamID(int value) { teamId_ = value; }
    virtual eng::Text* getTeamKey() const { return teamKey_.get(); }
    virtual void setTeamKey(eng::Text* value) { teamKey_ = value; }
    /// The player id of the role's team leader.
    virtual eng::Text* getLeaderId() const { return leaderId_.get(); }
    virtual void setLeaderId(eng::Text* value) { leaderId_ = value; }
    /// The team whose info popup is shown; set by the screens before 670 or 671.
    virtual FiveTeam* getCurTeam() const { return curTeam_.get(); }
    virtual void setCurTeam(FiveTeam* value);
    /// The applicant shown.
    virtual Fives* getCurFive() const { return curFive_.get(); }
    virtual void setCurFive(Fives* value);
    virtual int getTeamRank() const { return teamRank_; }
    virtual void setTeamRank(int value) { teamRank_ = value; }
    /// The role's team's standing per round (FiveRoundInfo, push 680).
    virtual eng::List* getRoundList() const { return roundList_.get(); }
    virtual void setRoundList(eng::List* value) { roundList_ = value; }
    /// The first and second winners of push 680 (members only).
    virtual FiveTeam* getFirstTeam() const { return firstTeam_.get(); }
    virtual void setFirstTeam(FiveTeam* value);
    virtual FiveTeam* getSecondTeam() const { return secondTeam_.get(); }
    virtual void setSecondTeam(FiveTeam* value);
    /// The second round's teams, by group, then by score from the highest.
    virtual eng::List* getRound2TeamList() const { return round2TeamList_.get(); }
    virtual void setRound2TeamList(eng::List* value) { round2TeamList_ = value; }
    /// The knockout's matches (FiveBattleInfo) in match order (push 684).
    virtual eng::List* getRound3eamList() const { return round3TeamList_.get(); }
    virtual void setRound3eamList(eng::List* value) { round3TeamList_ = value; }
    /// The role voted for a team in this round.
    virtual bool getHasSupport() const { return hasSupport_; }
    virtual void setHasSupport(bool value) { hasSupport_ = value; }
    /// kTeamInfoNormal or kTeamInfoSupport (vote).
    virtual int getTeamInfoMode() const { return teamInfoMode_; }
    virtual void setTeamInfoMode(int value) { teamInfoMode_ = value; }
    /// The charm shop's goods (MysteryShopItem, answer 696).
    virtual eng::List* getShopList() const { return shopList_.get(); }
    virtual void setShopList(eng::List* value) { shopList_ = value; }
    /// The tournament's start (server seconds), from the hub's home answer.
    virtual int getFiveStartTime() const { return fiveStartTime_; }
    virtual void setFiveStartTime(int value) { fiveStartTime_ = value; }

    // Team info and applications (FiveMonsterModelTeamInfo.cpp). The server
    // repeats every leader check; the client's only spare it a refusal.
    /// Applies to join the current team (672, its id); nothing without one.
    void FiveApplyTeam();
    /// Votes for the current team (686, its id); nothing without one.
    void FiveSupportTeam();
    /// Leaves the role's team (654).
    void FiveLeaveTeam();
    /// Removes the member `roleId` from the role's team (656).
    void FiveKickMate(const std::string& roleId);
    /// Decides the application of `roleId` (676): 1 accept, 0 refuse.
    void FiveDecideApply(const std::string& roleId, bool accept);
    /// True when the role leads its team: its player id is the leader's and
    /// neither is empty.
    bool isLeader() const;
    /// True when `member` is the role itself.
    static bool isSelf(const Fives* member);
    /// The leave was accepted: no team, no key, no leader, no members.
    void forgetTeam();
    /// Drops the first member of the role's team with `roleId`; false when
    /// there is none.
    bool removeMate(const std::string& roleId);
    /// The current applicant was decided: when `accepted` it joins the
    /// role's team; it leaves the applications and stops being current.
    /// Nothing without a current applicant.
    void settleApplicant(bool accepted);

private:
    eng::Ref<eng::List> myCards_;
    eng::Ref<eng::List> fives_;
    eng::Ref<eng::List> teamMate_;
    eng::Ref<eng::List> teamSearchList_;
    eng::Ref<eng::List> applyList_;
    eng::Ref<eng::Map> teamDict_;
    int maxTeamCnt_ = 0;
    int xyCost_ = 0;
    int everydayCost_ = 0;
    int lastCnt_ = 0;
    int charm_ = 0;
    int maxCharm_ = 0;
    bool hasSignUp_ = false;
    bool hasWorship_ = false;
    int timeToWorship_ = 0;
    int fiveMatchStatus_ = kNoTournament;
    int bestStatus_ = 0;
    int lastStatus_ = 0;
    int teamId_ = 0;
    eng::Ref<eng::Text> teamKey_;
    eng::Ref<eng::Text> leaderId_;
    eng::Ref<FiveTeam> curTeam_;
    eng::Ref<Fives> curFive_;
    int teamRank_ = 0;
    eng::Ref<eng::List> roundList_;
    eng::Ref<FiveTeam> firstTeam_;
    eng::Ref<FiveTeam> secondTeam_;
    eng::Ref<eng::List> round2TeamList_;
    eng::Ref<eng::List> round3TeamList_;
    bool hasSupport_ = false;
    int teamInfoMode_ = kTeamInfoNormal;
    eng::Ref<eng::List> shopList_;
    int fiveStartTime_ = 0;
};
