/*
 * Declares a table row that carries the members of three report variants at once and fills only
 * from a report handed to it. Control runs in two stages: the layout load hands the row its nodes
 * by name through onAssignCCBMemberVariable, and initWithReport can then write a PvpReport into
 * them. Before the first stage the node pointers are all null, so a row has to come from its
 * layout before it can show anything. The variant is read from shared model state and not from an
 * argument, so the report type must be set before rows are filled.
 */
#pragma once
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"

namespace eng {
// Forward declarations are enough because this header only stores, returns and passes pointers.
// Code that calls into a sprite or label, or converts one to eng::Node*, has to include the full
// class header.
class Sprite;
class TextLabel;
}  // namespace eng

// Declared at global scope on purpose: inside the eng block above it would name a different type,
// eng::PvpReport.
class PvpReport;

/// A row of the PvP reports ("pkReportUnitNode.ccbi", 320 x 55) in one of
/// three variants: a common report (opponent, time and the outcome of its
/// mode: rank change, coin and chips, tower post), an arena report (stage,
/// round and result) or an arena stage banner. Which one shows follows the
/// PK model's reportType. Reference-counted; owned by its table cell.
class PkReportUnitNode : public eng::Node, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    /// Pictures of the outcome mark and of the arena rows' grounds.
    static constexpr const char* kKeepFrame = "keep.png";
    // Like the other picture names here, this is a pointer to a string literal, which lives for
    // the whole program, so it can be passed on and kept without a copy.
    static constexpr const char* kUpFrame = "up.png";
    static constexpr const char* kDownFrame = "down.png";
    // The two ground names differ only in the 1 before the extension, so they are easily swapped
    // when edited.
    static constexpr const char* kArenaGround = "changhengtiaodantiao.png";
    static constexpr const char* kBannerGround = "changhengtiaodantiao1.png";

    // The row returned here has had no layout applied by this call, so its label, sprite and node
    // members are still null.
    static PkReportUnitNode* create() { return eng::make<PkReportUnitNode>(); }
    // Adds nothing to the base. The members get their starting values from the initialisers at
    // their declarations, so a new member needs one there too.
    bool init() { return eng::Node::init(); }

    /// Shows `report` as the variant of the model's reportType. True;
    /// nothing changes for no report.
    bool initWithReport(PvpReport* report);
    /// The name of arena stage `stage` (1 to 7); empty for any other.
    static std::string getArenaLevel(int stage);
    /// "month/day   h:mm:ss" of the Unix time `time` in the local calendar.
    static std::string timeText(int time);

    // The reason for the third base class. The rob row, PkRobUnitNode, inherits only
    // MemberAssigner and has no such hook.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    // The accessor pairs from here on move a raw pointer and do nothing else. A setter neither
    // retains the new node, nor adds it as a child, nor removes the old one, so whoever stores a
    // node must keep it alive as part of this row.
    virtual eng::Node* getCommonReportNode() const { return _commonReportNode; }
    virtual void setCommonReportNode(eng::Node* value) { _commonReportNode = value; }
    virtual eng::Node* getArenaReportNode() const { return _arenaReportNode; }
    virtual void setArenaReportNode(eng::Node* value) { _arenaReportNode = value; }
    virtual eng::Node* getPromoteReportNode() const { return _promoteReportNode; }
    virtual void setPromoteReportNode(eng::Node* value) { _promoteReportNode = value; }
    virtual eng::TextLabel* getResultValueLabel1() const { return _resultValueLabel1; }
    virtual void setResultValueLabel1(eng::TextLabel* value) { _resultValueLabel1 = value; }
    virtual eng::TextLabel* getResultValueLabel2() const { return _resultValueLabel2; }
    virtual void setResultValueLabel2(eng::TextLabel* value) { _resultValueLabel2 = value; }
    virtual eng::TextLabel* getRankValueLabel() const { return _rankValueLabel; }
    virtual void setRankValueLabel(eng::TextLabel* value) { _rankValueLabel = value; }
    virtual eng::TextLabel* getTimeValueLabel() const { return _timeValueLabel; }
    virtual void setTimeValueLabel(eng::TextLabel* value) { _timeValueLabel = value; }
    virtual eng::TextLabel* getRoundValueLabel() const { return _roundValueLabel; }
    virtual void setRoundValueLabel(eng::TextLabel* value) { _roundValueLabel = value; }
    virtual eng::TextLabel* getScoreValueLabel() const { return _scoreValueLabel; }
    virtual void setScoreValueLabel(eng::TextLabel* value) { _scoreValueLabel = value; }
    virtual eng::TextLabel* getPromoteValueLabel() const { return _promoteValueLabel; }
    virtual void setPromoteValueLabel(eng::TextLabel* value) { _promoteValueLabel = value; }
    virtual eng::TextLabel* getNameLabel() const { return _nameLabel; }
    virtual void setNameLabel(eng::TextLabel* value) { _nameLabel = value; }
    virtual eng::TextLabel* getLevelLabel() const { return _levelLabel; }
    virtual void setLevelLabel(eng::TextLabel* value) { _levelLabel = value; }
    // A different member from the one behind getTimeValueLabel; setting one leaves the other as it
    // was.
    virtual eng::TextLabel* getTimeLabel() const { return _timeLabel; }
    virtual void setTimeLabel(eng::TextLabel* value) { _timeLabel = value; }
    virtual eng::TextLabel* getUpDownLabel() const { return _upDownLabel; }
    virtual void setUpDownLabel(eng::TextLabel* value) { _upDownLabel = value; }
    virtual eng::Sprite* getCardAvatar() const { return _cardAvatar; }
    virtual void setCardAvatar(eng::Sprite* value) { _cardAvatar = value; }
    virtual eng::Sprite* getUpDown() const { return _upDown; }
    virtual void setUpDown(eng::Sprite* value) { _upDown = value; }
    virtual eng::Sprite* getCoin() const { return _coin; }
    virtual void setCoin(eng::Sprite* value) { _coin = value; }
    virtual eng::Sprite* getChip() const { return _chip; }
    virtual void setChip(eng::Sprite* value) { _chip = value; }
    virtual eng::TextLabel* getRankDisplayLabel() const { return _rankDisplayLabel; }
    virtual void setRankDisplayLabel(eng::TextLabel* value) { _rankDisplayLabel = value; }
    // Independent of getScoreValueLabel. The spelling Scroe is used alike in getter, setter and
    // member, so a text search for Score does not find them.
    virtual eng::TextLabel* getScroeDisplayLabel() const { return _scroeDisplayLabel; }
    virtual void setScroeDisplayLabel(eng::TextLabel* value) { _scroeDisplayLabel = value; }
    virtual eng::Node* getHeadPlaceholder() const { return _headPlaceholder; }
    virtual void setHeadPlaceholder(eng::Node* value) { _headPlaceholder = value; }
    virtual eng::Sprite* getBg() const { return _bg; }
    virtual void setBg(eng::Sprite* value) { _bg = value; }

    // Layout members: children of this row, owned by it.
    eng::Node* _commonReportNode = nullptr;
    // The fields are public, so code can read them directly; overriding a virtual getter does not
    // change what such code sees.
    eng::Node* _arenaReportNode = nullptr;
    eng::Node* _promoteReportNode = nullptr;
    // A name that the layout does not supply leaves its member at null and not at an undefined
    // value, so a null test is meaningful before use.
    eng::TextLabel* _resultValueLabel1 = nullptr;
    eng::TextLabel* _resultValueLabel2 = nullptr;
    eng::TextLabel* _rankValueLabel = nullptr;
    eng::TextLabel* _timeValueLabel = nullptr;
    eng::TextLabel* _roundValueLabel = nullptr;
    eng::TextLabel* _scoreValueLabel = nullptr;
    eng::TextLabel* _promoteValueLabel = nullptr;
    eng::TextLabel* _nameLabel = nullptr;
    eng::TextLabel* _levelLabel = nullptr;
    eng::TextLabel* _timeLabel = nullptr;
    eng::TextLabel* _upDownLabel = nullptr;
    eng::Sprite* _cardAvatar = nullptr;
    eng::Sprite* _upDown = nullptr;
    eng::Sprite* _coin = nullptr;
    eng::Sprite* _chip = nullptr;
    eng::TextLabel* _rankDisplayLabel = nullptr;
    eng::TextLabel* _scroeDisplayLabel = nullptr;
    eng::Node* _headPlaceholder = nullptr;
    eng::Sprite* _bg = nullptr;

private:
    // Takes the report type as an argument, which showArena does not, because the common variant
    // covers several modes whose outcomes differ.
    void showCommon(PvpReport* report, int type);
    void showArena(PvpReport* report);
    void showHead(PvpReport* report);
    // Takes the picture by name as a C string, the same form as kKeepFrame, kUpFrame and
    // kDownFrame.
    void showMark(const char* frame);
};

using PkReportUnitNodeLoader = eng::NodeLoaderFor<PkReportUnitNode>;
