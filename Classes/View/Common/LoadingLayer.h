#pragma once
#include <string>

#include "engine/core/List.h"
#include "engine/scene/Layer.h"

/// The wait overlay: it keeps a list of named waits, each ended by the
/// notification "l" + its name, and removes itself when the list is empty.
/// Reference-counted; owned by the scene it is added to (one per scene).
class LoadingLayer : public eng::Layer {
public:
    static LoadingLayer* create() { return eng::make<LoadingLayer>(); }
    bool init();
    ~LoadingLayer() override;

    /// Registers the wait `name` (an empty name registers nothing).
    void addEvent(const std::string& name);
    /// Ends the wait W ("l" + name, the observer's object): every entry equal
    /// to W goes; the waits for the battle starts (commands 232 and 221)
    /// last until the battle scene replaces this one.
    void removeMe(eng::Object* wait);

    /// The pending waits, each as "l" + name.
    virtual eng::List* getWaitingCmdList() const { return waitingCmdList_.get(); }
    virtual void setWaitingCmdList(eng::List* value) { waitingCmdList_ = value; }

private:
    eng::Ref<eng::List> waitingCmdList_;
};
