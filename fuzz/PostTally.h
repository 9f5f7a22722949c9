#pragma once
// Counts the notifications of the given names posted while it is alive; a
// fuzz target checks with it which model notifications an answer posted.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Notifications.h"
#include "engine/core/Object.h"

/// Reference-counted; observes from create() until it is destroyed.
class PostTally : public eng::Object {
public:
    static PostTally* create(const std::vector<std::string>& names)
    {
        PostTally* tally = eng::make<PostTally>();
        for (const std::string& name : names) {
            eng::Notifications::shared().observe(tally, name, [tally, name](eng::Object*) { ++tally->counts_[name]; });
        }
        return tally;
    }
    bool init() { return true; }
    ~PostTally() override { eng::Notifications::shared().forgetAll(this); }

    /// How often `name` was posted since the last clear().
    int count(const std::string& name) const
    {
        auto found = counts_.find(name);
        return found != counts_.end() ? found->second : 0;
    }
    void clear() { counts_.clear(); }

private:
    std::map<std::string, int> counts_;
};
