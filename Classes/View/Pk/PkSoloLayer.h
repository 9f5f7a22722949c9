#pragma once
#include "View/Pk/PkFightLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The solo PK screen ("pkSoloLayer.ccbi"): the opponents of the last solo
/// list, the player's rank and challenges left, the solo cool-down
/// countdown; a row touch fights (command 402, battle kind 5) or first asks
/// to buy a challenge or clear the cool-down. The title bar leads to the
/// robbing screen and, through the own information and lucky ranks, to the
/// ranking. Tutorial picture 3 the first time; the tutorial's press
/// ("guide48") works its rob button. Reference-counted; owned by the main
/// scene while it is the current screen.
class PkSoloLayer : public PkFightLayer {
public:
    static constexpr int kHelpType = 17;
    static constexpr int kGuidePictureQX = 121;

    static PkSoloLayer* create() { return eng::make<PkSoloLayer>(); }
    bool init() { return PkFightLayer::init(); }

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// The robbing screen.
    void guideToRob(eng::Object* sender);
    /// "got29"/"got30": the ranking, on the player's own page while the
    /// rank is at most 1000, else on the first.
    void doGotRankList(eng::Object* sender);

    /// The ranking: the own information asked with the rank button's
    /// purpose. Ignored while the screen moves.
    void onClickRight() override;
    const char* textRightMenuItemLabel() override;
    int onClickHelp() override { return kHelpType; }

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;

    eng::TextLabel* getRankLabel() const { return _rankLabel; }

    eng::TextLabel* _rankLabel = nullptr;

protected:
    /// Tutorial picture 3.
    int guidePicture() const override { return 3; }
    int guidePictureQX() const override { return kGuidePictureQX; }
    int coolDownEnd() const override;
    void setCoolDownEnd(int value) override;
    int coolDownKind() const override;
    Friend* rowAt(int idx) const override;
    /// Command 402 against `player`, battle kind 5.
    void freeTouch(Friend* player) override;

private:
    int rowCount_ = 0;
    std::string rightCaption_;
};

using PkSoloLayerLoader = eng::LayerLoaderFor<PkSoloLayer>;
