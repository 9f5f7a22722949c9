#pragma once
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"

class ActiveReward;

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

/// One row of the event list ("eventNode.ccbi", 320 x 85): the event's
/// banner, name and description. Reference-counted; owned by its table cell.
class EventNode : public eng::Node, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    static EventNode* create() { return eng::make<EventNode>(); }
    bool init() { return eng::Node::init(); }

    /// The banner "banner_%02d.png" of the event's picture with its name and
    /// description; without that picture the row keeps what it showed. Both
    /// labels coloured and outlined by the picture number.
    void showEvent(ActiveReward* event);

    /// Reports each member the layout lacks (the member stays null).
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    virtual eng::TextLabel* getNameLabel() const { return _nameLabel; }
    virtual void setNameLabel(eng::TextLabel* value) { _nameLabel = value; }
    virtual eng::TextLabel* getDescLabel() const { return _descLabel; }
    virtual void setDescLabel(eng::TextLabel* value) { _descLabel = value; }
    virtual eng::TextLabel* getTimeLabel() const { return _timeLabel; }
    virtual void setTimeLabel(eng::TextLabel* value) { _timeLabel = value; }
    virtual eng::Sprite* getBanner() const { return _banner; }
    virtual void setBanner(eng::Sprite* value) { _banner = value; }

    // Layout members: nodes below this row, owned by it.
    eng::TextLabel* _nameLabel = nullptr;
    eng::TextLabel* _descLabel = nullptr;
    eng::TextLabel* _timeLabel = nullptr;
    eng::Sprite* _banner = nullptr;
};

using EventNodeLoader = eng::NodeLoaderFor<EventNode>;
