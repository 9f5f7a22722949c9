#pragma once
#include "engine/core/Object.h"

/// The tutorial progress, as far as the session side needs it: the current
/// step of the guided tour. A singleton of the logged-in session
/// (reference-counted, created on first use after login, released at
/// logout). Main thread only.
class GuideModel : public eng::Object {
public:
    static GuideModel* sharedGuideModel();
    /// Drops the singleton (logout); the next sharedGuideModel() builds a fresh one.
    static void purgeGuideModel();
    /// The guide tag: the larger of the role's stored step (`maxGuideId`)
    /// and the saved "guide_" + player id, at least 1.
    bool init();
    ~GuideModel() override;

    virtual int getGuideTag() const { return guideTag_; }
    virtual void setGuideTag(int value) { guideTag_ = value; }

private:
    int guideTag_ = 0;
};
