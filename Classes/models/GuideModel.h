#pragma once
#include <string>

#include "engine/core/Object.h"
#include "models/ResultInfo.h"

/// The tutorial progress: the current step of the guided tour (the guide
/// tag), the last battle result the tour still has to react to, and the
/// flags by which screens hand the tutorial overlay on to the next screen.
/// A singleton of the logged-in session (reference-counted, created on
/// first use after login, released at logout). Main thread only.
class GuideModel : public eng::Object {
public:
    /// The tutorial pictures.
    static constexpr int kGuidePicCount = 15;

    static GuideModel* sharedGuideModel();
    /// Drops the singleton (logout); the next sharedGuideModel() builds a fresh one.
    static void purgeGuideModel();
    /// The guide tag: the larger of the role's stored step (`maxGuideId`)
    /// and the saved "guide_" + player id, at least 1.
    bool init();
    ~GuideModel() override;

    /// The pending battle result, restored from the saved
    /// "guide_result_" + player id when none is held; null when there is none.
    ResultInfo* getCurResultinfo();
    /// Drops the pending battle result, also the saved one.
    void clearCurResultinfo();
    /// Steps the guide tag back after a wait that gave up, while the
    /// tutorial overlay is up on the running scene (steps 41, 44, 46, 53,
    /// 55 and 77 stay).
    void TagReset();
    /// A teaching battle was won: no longer lost; when it was the next one
    /// not yet won, the progress advances (0→1→2→3) and is sent (command
    /// 246, `str playerId | i32 teachStep`).
    void teachBattleWin();
    /// A teaching battle was lost.
    void teachBattleLose();

    /// The tutorial overlay stays up, or is put up again, across the next
    /// screen switch.
    virtual bool getIsNextLayerShowGuide() const { return isNextLayerShowGuide_; }
    virtual void setIsNextLayerShowGuide(bool value) { isNextLayerShowGuide_ = value; }
    virtual int getGuideTag() const { return guideTag_; }
    virtual void setGuideTag(int value) { guideTag_ = value; }
    virtual ResultInfo* getResultInfo() const { return resultInfo_.get(); }
    virtual void setResultInfo(ResultInfo* value) { resultInfo_ = value; }
    /// A switch several screens test before they run tutorial code.
    virtual int getSuperIOGuild() const { return superIOGuild_; }
    virtual void setSuperIOGuild(int value) { superIOGuild_ = value; }
    /// When set, the share box is not offered.
    virtual bool getDontShowSyn() const { return dontShowSyn_; }
    virtual void setDontShowSyn(bool value) { dontShowSyn_ = value; }
    /// Lets the sign-in board open while the tutorial overlay is up; the
    /// board clears it.
    virtual bool getWillShowSign() const { return willShowSign_; }
    virtual void setWillShowSign(bool value) { willShowSign_ = value; }
    /// Teaching battles won: 0 to 3; 4 once the reward was claimed. From
    /// the role's record at first.
    virtual int getTeachStep() const { return teachStep_; }
    virtual void setTeachStep(int value) { teachStep_ = value; }
    /// The teaching battle being fought is the next one not yet won.
    virtual bool getIsNextLevel() const { return isNextLevel_; }
    virtual void setIsNextLevel(bool value) { isNextLevel_ = value; }
    /// The last teaching battle was lost.
    virtual bool getIsBattleLose() const { return isBattleLose_; }
    virtual void setIsBattleLose(bool value) { isBattleLose_ = value; }
    /// Current step of the second tutorial.
    virtual int getSuperGuideTag() const { return superGuideTag_; }
    virtual void setSuperGuideTag(int value) { superGuideTag_ = value; }

    /// Hub-icon animations of features unlocked by a first level clear;
    /// the campaign's level pass sets them.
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

    /// Tutorial picture n (1-15) was shown; false for any other n.
    bool getIsGuidePic(int n) const { return n >= 1 && n <= kGuidePicCount && isGuidePic_[n - 1]; }
    void setIsGuidePic(int n, bool value)
    {
        if (n >= 1 && n <= kGuidePicCount) isGuidePic_[n - 1] = value;
    }
    virtual bool getIsGuidePic1() const { return isGuidePic_[0]; }
    virtual void setIsGuidePic1(bool value) { isGuidePic_[0] = value; }
    virtual bool getIsGuidePic2() const { return isGuidePic_[1]; }
    virtual void setIsGuidePic2(bool value) { isGuidePic_[1] = value; }
    virtual bool getIsGuidePic3() const { return isGuidePic_[2]; }
    virtual void setIsGuidePic3(bool value) { isGuidePic_[2] = value; }
    virtual bool getIsGuidePic4() const { return isGuidePic_[3]; }
    virtual void setIsGuidePic4(bool value) { isGuidePic_[3] = value; }
    virtual bool getIsGuidePic5() const { return isGuidePic_[4]; }
    virtual void setIsGuidePic5(bool value) { isGuidePic_[4] = value; }
    virtual bool getIsGuidePic6() const { return isGuidePic_[5]; }
    virtual void setIsGuidePic6(bool value) { isGuidePic_[5] = value; }
    virtual bool getIsGuidePic7() const { return isGuidePic_[6]; }
    virtual void setIsGuidePic7(bool value) { isGuidePic_[6] = value; }
    virtual bool getIsGuidePic8() const { return isGuidePic_[7]; }
    virtual void setIsGuidePic8(bool value) { isGuidePic_[7] = value; }
    virtual bool getIsGuidePic9() const { return isGuidePic_[8]; }
    virtual void setIsGuidePic9(bool value) { isGuidePic_[8] = value; }
    virtual bool getIsGuidePic10() const { return isGuidePic_[9]; }
    virtual void setIsGuidePic10(bool value) { isGuidePic_[9] = value; }
    virtual bool getIsGuidePic11() const { return isGuidePic_[10]; }
    virtual void setIsGuidePic11(bool value) { isGuidePic_[10] = value; }
    virtual bool getIsGuidePic12() const { return isGuidePic_[11]; }
    virtual void setIsGuidePic12(bool value) { isGuidePic_[11] = value; }
    virtual bool getIsGuidePic13() const { return isGuidePic_[12]; }
    virtual void setIsGuidePic13(bool value) { isGuidePic_[12] = value; }
    virtual bool getIsGuidePic14() const { return isGuidePic_[13]; }
    virtual void setIsGuidePic14(bool value) { isGuidePic_[13] = value; }
    virtual bool getIsGuidePic15() const { return isGuidePic_[14]; }
    virtual void setIsGuidePic15(bool value) { isGuidePic_[14] = value; }

private:
    static std::string resultKey();

    bool isNextLayerShowGuide_ = false;
    int guideTag_ = 0;
    eng::Ref<ResultInfo> resultInfo_;
    int superIOGuild_ = 0;
    bool dontShowSyn_ = false;
    int superGuideTag_ = 0;
    bool willShowSign_ = false;
    int teachStep_ = 0;
    bool isNextLevel_ = false;
    bool isBattleLose_ = false;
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
    bool isGuidePic_[kGuidePicCount] = {};
};
