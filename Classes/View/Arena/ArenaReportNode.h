#pragma once
#include <string>

#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/scene/Layer.h"

namespace eng {
class TextLabel;
}  // namespace eng

class ArenaReport;

/// One row of the arena reports ("arenaReportNode.ccbi", 320 x 55): won or
/// lost, the round and stage, score, rank and the match's hours.
/// Reference-counted; owned by its table cell.
class ArenaReportNode : public eng::Layer, public eng::MemberAssigner {
public:
    static constexpr const char* kLayout = "arenaReportNode.ccbi";
    /// The stages with a name of their own, 0 to 5.
    static constexpr int kLastNamedStage = 5;

    static ArenaReportNode* create() { return eng::make<ArenaReportNode>(); }
    bool init() { return eng::Layer::init(); }

    /// Shows `report`; a stage outside 0 to 5 leaves the round label as it
    /// was. Nothing changes for no report.
    void initWithData(ArenaReport* report);

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    eng::Node* _reportNode = nullptr;
    eng::Node* _promoteNode = nullptr;
    eng::TextLabel* _winLabel = nullptr;
    eng::TextLabel* _rankLabel = nullptr;
    eng::TextLabel* _timeLabel = nullptr;
    eng::TextLabel* _roundLabel = nullptr;
    eng::TextLabel* _scoreLabel = nullptr;
    eng::TextLabel* _promoteLabel = nullptr;
};

using ArenaReportNodeLoader = eng::LayerLoaderFor<ArenaReportNode>;
