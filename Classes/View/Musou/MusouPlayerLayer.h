#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/core/Map.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"

namespace eng {
class Sprite;
class TextLabel;
class Touch;
}  // namespace eng

/// The three positions of a cleared tower ("musouPlayerLayer.ccbi"), one
/// MusouPlayerNode row each with its holder's speed, reward and time left.
/// Touching a row takes a free position (470 at once) or attacks a held one
/// in the tower scene, after asking when the player would give up a better
/// position. A content screen of the main scene that slides in, with
/// tutorial picture 6 the first time; Return leads to the tower list.
/// Reference-counted; owned by the main scene while it is the current screen.
class MusouPlayerLayer : public SlideInLayer,
                         public eng::MemberAssigner,
                         public SwordMenuDelegate,
                         public AlertBoxDelegate {
public:
    static constexpr int kPositions = 3;
    static constexpr float kRowStep = 55;

    static MusouPlayerLayer* create() { return eng::make<MusouPlayerLayer>(); }
    bool init() { return SlideInLayer::init(); }
    ~MusouPlayerLayer() override;

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// Every touch begins, so that its end can pick a row.
    bool ccTouchBegan(eng::Touch* touch) override;
    /// The row under the touch is chosen (see processAttackMusou).
    void ccTouchEnded(eng::Touch* touch) override;

    /// Rebuilds the three rows and their labels from playerDict.
    void readyOccupyPosInfo();
    /// Takes or attacks selectedPos: 470 for a free one, a refusal alert,
    /// or the tower scene in occupy mode.
    void processAttackMusou();
    /// The better-position question was confirmed.
    void onClickAlertOK() override;
    /// "got34": the rows are rebuilt from the model.
    void doGotTowerAttackOccupy(eng::Object* sender);

    void onClickRight() override {}
    /// No right button.
    const char* textRightMenuItemLabel() override { return nullptr; }

    int getSelectedPos() const { return selectedPos; }

    // Layout members: children of this screen.
    eng::Node* _playerNode = nullptr;
    eng::TextLabel* _infoLabel = nullptr;
    eng::TextLabel* _speedLabel1 = nullptr;
    eng::TextLabel* _speedLabel2 = nullptr;
    eng::TextLabel* _speedLabel3 = nullptr;
    eng::Sprite* _sprite1 = nullptr;
    eng::Sprite* _sprite2 = nullptr;
    eng::Sprite* _sprite3 = nullptr;
    eng::TextLabel* _lastLabel1 = nullptr;
    eng::TextLabel* _lastLabel2 = nullptr;
    eng::TextLabel* _lastLabel3 = nullptr;

protected:
    /// Tutorial picture 6.
    int guidePicture() const override { return 6; }

private:
    void showHolderLabels(int position);

    // The model's dictionary; not owned.
    eng::Map* playerDict = nullptr;
    int selectedPos = 0;
};

using MusouPlayerLayerLoader = eng::LayerLoaderFor<MusouPlayerLayer>;
