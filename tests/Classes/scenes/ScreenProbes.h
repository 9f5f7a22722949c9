#pragma once
// Stand-in screens for the main scene's tests: every layout file the main
// scene opens by name is written into a private layout folder (first on the
// search paths) as a probe screen that remembers the file it was read from,
// so a test sees which file a page or a switch opened whatever the shipped
// screen behind it does.
#include <string>
#include <vector>

#include "View/BaseLayer.h"
#include "engine/layout/CustomValue.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "support/Layouts.h"

namespace eng::test {

/// A screen read from a probe layout: it knows its file and slides in.
class ScreenProbe : public BaseLayer, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    static ScreenProbe* create() { return eng::make<ScreenProbe>(); }
    bool init() { return BaseLayer::init(); }

    bool onAssignCCBMemberVariable(eng::Object*, const std::string&, eng::Node*) override { return false; }
    bool onAssignCCBCustomProperty(eng::Object*, const std::string& name, const eng::CustomValue& value) override
    {
        if (name != "file" || !std::holds_alternative<std::string>(value)) return false;
        file = std::get<std::string>(value);
        return true;
    }
    void onNodeLoaded(eng::Node*, eng::NodeLoader*) override { loadLayerWithAction(); }

    std::string file;
};

/// The files of the screens and popups the main scene opens by name.
inline const std::vector<std::string>& probedScreens()
{
    static const std::vector<std::string> files = {
        "cardGroupLayer.ccbi",     "stageLayer.ccbi",         "nightmareStageLayer.ccbi",
        "shopLayer.ccbi",          "socialLayer.ccbi",        "allRewardLayer.ccbi",
        "teachLayer.ccbi",         "upgradeMainLayer.ccbi",   "techMainLayer.ccbi",
        "configLayer.ccbi",        "battleReadyLayer.ccbi",   "myFriendsLayer.ccbi",
        "guildMemberLayer.ccbi",   "pkSoloLayer.ccbi",        "pkRobLayer.ccbi",
        "pvpReportLayer.ccbi",     "nanbanLayer.ccbi",        "shopCardLayer.ccbi",
        "musouListLayer.ccbi",     "musouPlayerLayer.ccbi",   "stageActiveLayer.ccbi",
        "dLDLayer.ccbi",           "worldBossMainLayer.ccbi", "tradeLayer.ccbi",
        "shopGoldLayer.ccbi",      "mysteryShopLayer.ccbi",   "cardLuckydrawNormalLayer.ccbi",
        "cardLuckydrawLayer.ccbi", "chooseLevelLayer.ccbi",   "findFriendLayer.ccbi",
        "signinLayer.ccbi",        "titleBtnLayer.ccbi",
    };
    return files;
}

/// A layout folder holding a probe for every screen above.
class ScreenProbes {
public:
    ScreenProbes()
    {
        eng::LoaderLibrary::shared().add("ScreenProbe", eng::LayerLoaderFor<ScreenProbe>::loader());
        for (const std::string& file : probedScreens()) {
            folder_.write(
                file,
                R"({"version": 1, "root": {"class": "Layer", "customClass": "ScreenProbe", "custom": {"file": ")" +
                    file + R"("}}})");
        }
    }

    /// The file a probe screen was read from, or "" for any other node.
    static std::string fileOf(const eng::Node* node)
    {
        auto* probe = dynamic_cast<const ScreenProbe*>(node);
        return probe != nullptr ? probe->file : std::string();
    }

private:
    LayoutFolder folder_;
};

}  // namespace eng::test
