#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

namespace eng {
class List;
}  // namespace eng

/// The trophy screen ("trophyListLayer.ccbi"), a content screen of the main
/// scene that slides in. Its page is the friend model's trophy type: 3 the
/// level missions, 1 the daily tasks, otherwise the trophies. The tutorial
/// ("guide53") claims the first entry of a trophy page (command 301, `str
/// playerId | i32 trophyId`; answer `u8 result`, 0 refused).
/// Reference-counted; owned by the main scene while it is the current screen.
class TrophyListLayer : public SlideInLayer {
public:
    static constexpr int kDailyPage = 1;
    static constexpr int kLevelMissionPage = 3;

    static TrophyListLayer* create() { return eng::make<TrophyListLayer>(); }
    ~TrophyListLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// "guide53": claims the first entry of the trophy or level-mission page
    /// when it is claimable; anything else sends nothing.
    void guideSelect(eng::Object* sender = nullptr);
    /// Answer 301: a granted claim marks the trophy claimed and merges the
    /// lists again.
    void doGetReward(eng::Object* answer);

    /// The entries the page shows (the model's list of the page).
    eng::List* shownList() const;

private:
    /// The trophy of the claim in flight; 0 for none.
    int claimedId_ = 0;
};

using TrophyListLayerLoader = eng::LayerLoaderFor<TrophyListLayer>;
