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
    /// Current step of the second tutorial.
    virtual int getSuperGuideTag() const { return superGuideTag_; }
    virtual void setSuperGuideTag(int value) { superGuideTag_ = value; }

private:
    static std::string resultKey();

    bool isNextLayerShowGuide_ = false;
    int guideTag_ = 0;
    eng::Ref<ResultInfo> resultInfo_;
    int superIOGuild_ = 0;
    bool dontShowSyn_ = false;
    int superGuideTag_ = 0;
};
