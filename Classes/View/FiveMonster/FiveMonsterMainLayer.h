#pragma once
#include <string>

#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"

namespace eng {
class TextLabel;
}

/// The tournament's entry screen ("fiveMonsterMainLayer.ccbi"), a content
/// screen of the main scene that slides in. With no featured players it
/// hides their block and its menu, shows the notice that there are none
/// and, the first time, tutorial picture 13; with featured players the
/// notice is hidden and the first time shows picture 14.
/// Reference-counted; owned by the main scene while it is the current
/// screen.
class FiveMonsterMainLayer : public SlideInLayer, public eng::MemberAssigner {
public:
    static constexpr int kPictureWithoutPlayers = 13;
    static constexpr int kPictureWithPlayers = 14;

    static FiveMonsterMainLayer* create() { return eng::make<FiveMonsterMainLayer>(); }

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    /// Shows the featured block or the notice, then slides in.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    eng::Node* _fivesNode = nullptr;
    eng::Node* _menu1Node = nullptr;
    eng::TextLabel* _fiveInfoLabel = nullptr;

protected:
    /// 13 without featured players, 14 with.
    int guidePicture() const override;
};

using FiveMonsterMainLayerLoader = eng::LayerLoaderFor<FiveMonsterMainLayer>;
