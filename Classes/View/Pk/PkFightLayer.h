#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/ui/TableView.h"

namespace eng {
class TextLabel;
}  // namespace eng

class Friend;

/// What the solo PK and the robbing screens share: the challenges-left and
/// cool-down labels, the list of players under the title bar, the cool-down
/// countdown ticking once a second, the row touch that asks to buy a
/// challenge (none left) or to clear the cool-down (still running) before a
/// fight, and the answers to those two purchases (410, 412). Subclasses say
/// which cool-down they count down and what a free touch does.
/// Reference-counted; owned by the main scene while it is the current
/// screen.
class PkFightLayer : public SlideInLayer,
                     public eng::MemberAssigner,
                     public eng::TableViewDataSource,
                     public eng::TableViewDelegate,
                     public SwordMenuDelegate,
                     public AlertBoxDelegate {
public:
    /// What the open alert asks.
    static constexpr int kAlertNone = 0;
    static constexpr int kAlertRob = 1;
    static constexpr int kAlertBuy = 2;
    static constexpr int kAlertClear = 3;
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 55;
    /// The list leaves this much of the screen's height to the labels.
    static constexpr float kLabelsHeight = 45;
    static constexpr float kCountdownStepSeconds = 1.0f;

    ~PkFightLayer() override;

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    /// Recounts the cool-down; the label shows it in red as "mm:ss", or
    /// "00:00" in black once it has run out, and then the step stops.
    void updateFreePkCountDown(float dt);
    /// Answer 410: on success the new challenge count is held and shown.
    void doGotNewCnt(eng::Object* body);
    /// Answer 412: on success the cool-down's new end is held and the
    /// countdown recounted; the running step shows it.
    void doGotNewCD(eng::Object* body);

    /// Clears the campaign's selections, then buys a challenge (kind 2) or
    /// clears this screen's cool-down (kind 3); a subclass adds its own kinds.
    void onClickAlertOK() override;

    eng::Size cellSizeForTable(eng::TableView* table) override;
    /// The row's player becomes the social model's current friend, then
    /// the buy alert, the clear alert or the subclass's free touch. Ignored
    /// while the screen moves.
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;

    /// Asks what a touch on `player` asks for; a free touch fights at once.
    void touchPlayer(Friend* player);

    int getCountDown() const { return countDown_; }
    int getAlertKind() const { return alertKind_; }
    eng::TableView* getTableView() const { return tableView_.get(); }
    eng::TextLabel* getCntLabel() const { return _cntLabel; }
    eng::TextLabel* getTimeLabel() const { return _timeLabel; }

    /// The buy alert's text: "text_info_45" with the price of one challenge.
    static std::string buyText();
    /// The clear alert's text: "text_info_46" with the price of clearing
    /// `seconds` of cool-down (every started minute costs the same).
    static std::string clearText(int seconds);

    // Layout members: children of this screen, owned by it.
    eng::TextLabel* _cntLabel = nullptr;
    eng::TextLabel* _timeLabel = nullptr;

protected:
    /// After the subclass's own labels: the list, the tutorial hooks, the
    /// countdown, the answers observed, the slide in.
    void loadFightScreen(eng::Node* node, eng::NodeLoader* loader);
    /// Shows the two-button alert of `kind` with `text`.
    void ask(int kind, const std::string& text);

    /// The server time at which this screen's cool-down ends.
    virtual int coolDownEnd() const = 0;
    virtual void setCoolDownEnd(int value) = 0;
    /// The cool-down kind command 412 clears from this screen.
    virtual int coolDownKind() const = 0;
    /// The edition's tutorial-picture number of this screen.
    virtual int guidePictureQX() const = 0;
    /// The player of row `idx`, or null.
    virtual Friend* rowAt(int idx) const = 0;
    /// A touch with a challenge left and no cool-down.
    virtual void freeTouch(Friend* player) = 0;

private:
    void recount();

    int countDown_ = 0;
    int alertKind_ = kAlertNone;
    // A child; read through a weak link in case it went first.
    eng::WeakRef<eng::TableView> tableView_;
};
