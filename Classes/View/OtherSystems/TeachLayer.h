#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/BaseLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/ui/TableView.h"

namespace eng {
class ProgressBar;
class Sprite;
class TextLabel;
}  // namespace eng

/// The teaching battles screen of the main scene ("teachLayer.ccbi", page
/// 21): the unlocked lessons as rows, newest on top, each started on the
/// server as a battle (command 240), and once all three are won a reward
/// row that claims the reward (242). The title bar's right button offers to
/// skip the teaching (244). The progress lives in the guide model; the
/// screen reads it when it is built and changes it only when the teaching
/// is skipped or its reward arrives. Reference-counted; owned by the main
/// scene while it is the current screen.
class TeachLayer : public BaseLayer,
                   public eng::SelectorResolver,
                   public eng::MemberAssigner,
                   public eng::NodeLoadedListener,
                   public eng::TableViewDataSource,
                   public eng::TableViewDelegate,
                   public SwordMenuDelegate,
                   public AlertBoxDelegate {
public:
    static constexpr int kLessonCount = 3;
    /// teachStep once the reward was claimed.
    static constexpr int kRewardClaimed = 4;
    /// Tag of a row's widget in its cell.
    static constexpr int kRowTag = 123;
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 55;
    static constexpr const char* kBarFrame = "qianghuajingyetiaolan.png";
    static constexpr const char* kRewardHeadFrame = "sign_r15.png";
    /// Shown when the server refuses the skip.
    static constexpr const char* kRefusedAlert = "alert_info_142";

    static TeachLayer* create() { return eng::make<TeachLayer>(); }
    /// Loads the tutorial art its layout uses.
    bool init();
    ~TeachLayer() override;

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    /// Builds the screen from the guide model's progress.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// Starts a lesson, or claims the reward.
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;

    /// The skip caption while the teaching is open, else none.
    const char* textRightMenuItemLabel() override;
    /// The skip alert.
    void onClickRight() override;
    /// The skip: command 244.
    void onClickAlertOK() override;

    /// "cmd244": a skip the server took ends the teaching and goes to the
    /// hub; a refused one shows an alert.
    void doPassed(eng::Object* answer);
    /// "cmd242": the next reward list is the teaching reward.
    void doClaimAnswered(eng::Object* answer);
    /// "got4": the teaching reward, when it follows answer 242.
    void doGotRewardList(eng::Object* rewards);

    int getRowCount() const { return rowCount_; }
    eng::TableView* getTableView() const { return tableView_; }
    eng::ProgressBar* getProgressBar() const { return progressBar_; }

    eng::Sprite* _bx = nullptr;
    eng::Node* _progressBarNode = nullptr;
    eng::TextLabel* _progressLabel = nullptr;

private:
    void fillRewardRow(eng::Node* row);
    void fillLessonRow(eng::Node* row, int lesson);

    int rowCount_ = 0;
    eng::TableView* tableView_ = nullptr;
    eng::ProgressBar* progressBar_ = nullptr;
    bool rewardArmed_ = false;
    std::string rightCaption_;
};

using TeachLayerLoader = eng::LayerLoaderFor<TeachLayer>;
