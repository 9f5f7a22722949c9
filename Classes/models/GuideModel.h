#pragma once
#include <string>

#include "engine/core/Object.h"
#include "models/ResultInfo.h"

/// The tutorial progress: the current step of the guided tour (the guide
/// tag) with its save points, the teaching battles' progress, the tutorial
/// pictures seen, the last battle result the tour still has to react to,
/// and the flags by which screens hand the tutorial overlay on to the next
/// screen. The guide tag is kept in the settings ("guide_" + player id) and
/// on the server (command 39), the pictures ("GuidePic_" + player id) and
/// the pending result ("guide_result_" + player id) in the settings.
/// A singleton of the logged-in session (reference-counted, created on
/// first use after login, released at logout). Main thread only.
class GuideModel : public eng::Object {
public:
    /// Number of tutorial pictures.
    static constexpr int kGuidePicCount = 15;

    static GuideModel* sharedGuideModel();
    /// Drops the singleton (logout); the next sharedGuideModel() builds a fresh one.
    static void purgeGuideModel();
    /// The guide tag is the larger of the role's stored step (`maxGuideId`)
    /// and the saved "guide_" + player id, at least 1; the teaching
    /// progress comes from the role; the picture flags from the settings.
    /// Observes "cmd39" and "got18".
    bool init();
    ~GuideModel() override;

    /// A save point: "guide_" + player id = step (flushed), then request 39.
    /// The guide tag itself is left as it is.
    void update(int step);
    /// Kept for the screens that call it after changing the guide tag: the
    /// tag is stored only at save points.
    void saveStep() {}
    /// "cmd39": the answer's result byte is read and not used.
    void doUpdate(eng::Object* answer);
    /// "got18": a battle result the tour reacts to (a result of 2 is
    /// ignored); it raises the role's `maxLevelId` and is stored.
    void doResultInfo(eng::Object* record);
    /// The pending battle result, restored from the saved
    /// "guide_result_" + player id when none is held; null when there is
    /// none or the saved text is not three numbers.
    ResultInfo* getCurResultinfo();
    /// Drops the pending battle result, also the saved one.
    void clearCurResultinfo();
    /// Steps the guide tag back after a wait that gave up, while the
    /// tutorial overlay is up on the running scene (steps 41, 44, 46, 53,
    /// 55 and 77 stay).
    void TagReset();
    /// Reads the picture flags from "GuidePic_" + player id.
    void loadGuidePic();
    /// Writes the 15 picture flags, each "1" or "0" and a blank (flushed).
    void saveGuidePic();
    /// Request 40 with `passed`.
    void saveTeach(int passed);
    /// Sends request 244 (skip the teaching battles).
    static void sendSkipTeach();
    /// The answer to 244 (an eng::Text body) says the skip was taken: its
    /// result byte is 1. A missing byte is a refusal.
    static bool isSkipAccepted(eng::Object* answer);
    /// A teaching battle was won: no longer lost; when it was the next one
    /// not yet won, the progress advances (0→1→2→3) and is sent (request 246).
    void teachBattleWin();
    /// A teaching battle was lost.
    void teachBattleLose();

    /// Picture flag n (1 to 15); false outside that range.
    bool getIsGuidePic(int n) const;
    /// Sets picture flag n (1 to 15); ignored outside that range.
    void setIsGuidePic(int n, bool value);

    /// The tutorial overlay stays up, or is put up again, across the next
    /// screen switch.
    virtual bool getIsNextLayerShowGuide() const { return isNextLayerShowGuide_; }
    virtual void setIsNextLayerShowGuide(bool value) { isNextLayerShowGuide_ = value; }
    /// The next restart of the overlay shows nothing.
    virtual bool getIsNextLayerShowNothing() const { return isNextLayerShowNothing_; }
    virtual void setIsNextLayerShowNothing(bool value) { isNextLayerShowNothing_ = value; }
    /// The current step of the guided tour (1 and up).
    virtual int getGuideTag() const { return guideTag_; }
    virtual void setGuideTag(int value) { guideTag_ = value; }
    /// The sign-in popup may open while the overlay is up.
    virtual bool getWillShowSign() const { return willShowSign_; }
    virtual void setWillShowSign(bool value) { willShowSign_ = value; }
    /// The last battle result the tour has to react to (retained), or null.
    virtual ResultInfo* getResultInfo() const { return resultInfo_.get(); }
    virtual void setResultInfo(ResultInfo* value) { resultInfo_ = value; }
    /// The second tutorial variant's switch; nothing sets it, so it stays 0.
    virtual int getSuperIOGuild() const { return superIOGuild_; }
    virtual void setSuperIOGuild(int value) { superIOGuild_ = value; }
    /// Teaching battles won: 0 to 3; 4 once the teaching reward was claimed.
    virtual int getTeachStep() const { return teachStep_; }
    virtual void setTeachStep(int value) { teachStep_ = value; }
    /// The teaching battles were skipped or finished.
    virtual bool getTeachPassed() const { return teachPassed_; }
    virtual void setTeachPassed(bool value) { teachPassed_ = value; }
    /// Read by the battle screen; nothing sets it.
    virtual int getBattleHead() const { return battleHead_; }
    virtual void setBattleHead(int value) { battleHead_ = value; }
    /// When set, the share box is not offered.
    virtual bool getDontShowSyn() const { return dontShowSyn_; }
    virtual void setDontShowSyn(bool value) { dontShowSyn_ = value; }
    /// The teaching battle being fought is the next one not yet won.
    virtual bool getIsNextLevel() const { return isNextLevel_; }
    virtual void setIsNextLevel(bool value) { isNextLevel_ = value; }
    /// Current step of the second tutorial.
    virtual int getSuperGuideTag() const { return superGuideTag_; }
    virtual void setSuperGuideTag(int value) { superGuideTag_ = value; }
    /// The last teaching battle was lost.
    virtual bool getIsBattleLose() const { return isBattleLose_; }
    virtual void setIsBattleLose(bool value) { isBattleLose_ = value; }

    /// Tutorial picture n was shown.
    virtual bool getIsGuidePic1() const { return guidePic_[0]; }
    virtual void setIsGuidePic1(bool value) { guidePic_[0] = value; }
    virtual bool getIsGuidePic2() const { return guidePic_[1]; }
    virtual void setIsGuidePic2(bool value) { guidePic_[1] = value; }
    virtual bool getIsGuidePic3() const { return guidePic_[2]; }
    virtual void setIsGuidePic3(bool value) { guidePic_[2] = value; }
    virtual bool getIsGuidePic4() const { return guidePic_[3]; }
    virtual void setIsGuidePic4(bool value) { guidePic_[3] = value; }
    virtual bool getIsGuidePic5() const { return guidePic_[4]; }
    virtual void setIsGuidePic5(bool value) { guidePic_[4] = value; }
    virtual bool getIsGuidePic6() const { return guidePic_[5]; }
    virtual void setIsGuidePic6(bool value) { guidePic_[5] = value; }
    virtual bool getIsGuidePic7() const { return guidePic_[6]; }
    virtual void setIsGuidePic7(bool value) { guidePic_[6] = value; }
    virtual bool getIsGuidePic8() const { return guidePic_[7]; }
    virtual void setIsGuidePic8(bool value) { guidePic_[7] = value; }
    virtual bool getIsGuidePic9() const { return guidePic_[8]; }
    virtual void setIsGuidePic9(bool value) { guidePic_[8] = value; }
    virtual bool getIsGuidePic10() const { return guidePic_[9]; }
    virtual void setIsGuidePic10(bool value) { guidePic_[9] = value; }
    virtual bool getIsGuidePic11() const { return guidePic_[10]; }
    virtual void setIsGuidePic11(bool value) { guidePic_[10] = value; }
    virtual bool getIsGuidePic12() const { return guidePic_[11]; }
    virtual void setIsGuidePic12(bool value) { guidePic_[11] = value; }
    virtual bool getIsGuidePic13() const { return guidePic_[12]; }
    virtual void setIsGuidePic13(bool value) { guidePic_[12] = value; }
    virtual bool getIsGuidePic14() const { return guidePic_[13]; }
    virtual void setIsGuidePic14(bool value) { guidePic_[13] = value; }
    virtual bool getIsGuidePic15() const { return guidePic_[14]; }
    virtual void setIsGuidePic15(bool value) { guidePic_[14] = value; }

    /// Hub-icon animations of features unlocked by a first level clear;
    /// the campaign's level pass sets them and nothing reads them.
    virtual bool getHomeIconAction103() const { return homeIconAction103_; }
    virtual void setHomeIconAction103(bool value) { homeIconAction103_ = value; }
    virtual bool getHomeIconAction105() const { return homeIconAction105_; }
    virtual void setHomeIconAction105(bool value) { homeIconAction105_ = value; }
    virtual bool getHomeIconAction106_1() const { return homeIconAction106_1_; }
    virtual void setHomeIconAction106_1(bool value) { homeIconAction106_1_ = value; }
    virtual bool getHomeIconAction106_2() const { return homeIconAction106_2_; }
    virtual void setHomeIconAction106_2(bool value) { homeIconAction106_2_ = value; }
    virtual bool getHomeIconAction201_1() const { return homeIconAction201_1_; }
    virtual void setHomeIconAction201_1(bool value) { homeIconAction201_1_ = value; }
    virtual bool getHomeIconAction201_2() const { return homeIconAction201_2_; }
    virtual void setHomeIconAction201_2(bool value) { homeIconAction201_2_ = value; }
    virtual bool getHomeIconAction203() const { return homeIconAction203_; }
    virtual void setHomeIconAction203(bool value) { homeIconAction203_ = value; }
    virtual bool getHomeIconAction205_1() const { return homeIconAction205_1_; }
    virtual void setHomeIconAction205_1(bool value) { homeIconAction205_1_ = value; }
    virtual bool getHomeIconAction205_2() const { return homeIconAction205_2_; }
    virtual void setHomeIconAction205_2(bool value) { homeIconAction205_2_ = value; }
    virtual bool getHomeIconAction206() const { return homeIconAction206_; }
    virtual void setHomeIconAction206(bool value) { homeIconAction206_ = value; }
    virtual bool getHomeIconAction207() const { return homeIconAction207_; }
    virtual void setHomeIconAction207(bool value) { homeIconAction207_ = value; }

    /// The settings keys of the player `playerId`.
    static std::string guideKey(const std::string& playerId) { return "guide_" + playerId; }
    static std::string resultKey(const std::string& playerId) { return "guide_result_" + playerId; }
    static std::string picKey(const std::string& playerId) { return "GuidePic_" + playerId; }

private:
    bool isNextLayerShowGuide_ = false;
    bool isNextLayerShowNothing_ = false;
    int guideTag_ = 0;
    bool willShowSign_ = false;
    eng::Ref<ResultInfo> resultInfo_;
    int superIOGuild_ = 0;
    int teachStep_ = 0;
    bool teachPassed_ = false;
    int battleHead_ = 0;
    bool dontShowSyn_ = false;
    bool isNextLevel_ = false;
    int superGuideTag_ = 0;
    bool isBattleLose_ = false;
    bool guidePic_[kGuidePicCount] = {};
    bool homeIconAction103_ = false;
    bool homeIconAction105_ = false;
    bool homeIconAction106_1_ = false;
    bool homeIconAction106_2_ = false;
    bool homeIconAction201_1_ = false;
    bool homeIconAction201_2_ = false;
    bool homeIconAction203_ = false;
    bool homeIconAction205_1_ = false;
    bool homeIconAction205_2_ = false;
    bool homeIconAction206_ = false;
    bool homeIconAction207_ = false;
};
