#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/BaseLayer.h"
#include "View/SwordMenuDelegate.h"
#include "View/TitleMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

class NanbanAlternativeGroupNode;
class NanbanCardGroupNode;

/// The Nanban group screen ("nanbanConfigLayer.ccbi"): the battle grid and
/// the group grid over the model's group. The title bar's right button
/// leaves for the defence view (2025), its drop-down for the owned props
/// (2020); either way a changed group is first saved (2001) after a
/// confirmation, an unchanged one not at all. Before the first save the
/// left button opens the card chooser. Reference-counted; owned by the main
/// scene while it is the current screen.
class NanbanConfigLayer : public BaseLayer,
                          public eng::MemberAssigner,
                          public eng::SelectorResolver,
                          public eng::NodeLoadedListener,
                          public SwordMenuDelegate,
                          public TitleMenuDelegate,
                          public AlertBoxDelegate {
public:
    static constexpr int kHelpType = 1;
    /// Where the screen goes once the group is saved or found unchanged.
    enum MarkPost { kStay = 1, kToDefense = 2, kToProps = 3, kToChooser = 4 };

    static NanbanConfigLayer* create() { return eng::make<NanbanConfigLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~NanbanConfigLayer() override;

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// Goes on at once when nothing is to be saved; otherwise asks whether
    /// to save ("alert_nanban_14" over a saved group, "alert_nanban_15" for
    /// the first save).
    void saveCardData();
    /// Takes the battle cards that left the group out of the battle list and
    /// puts the group in its stored order: battle cards first.
    void removeNotExistCard();
    /// The request of where the screen goes: the defence view or the props.
    void doGotNanbanSaveCardsView();

    void menuDelegate(int tag) override;
    const char* textLeftMenuItemLabel() override;
    const char* textRightMenuItemLabel() override;
    int onClickHelp() override { return kHelpType; }
    /// The card chooser, before the first save only.
    void onClickLeft() override;
    /// Towards the defence view.
    void onClickRight() override;
    /// The save confirmed: 2001.
    void onClickAlertOK() override;
    /// Going on without saving.
    void onClickAlertCancel() override;

    [[nodiscard]] int getMarkPostType() const { return markPostType_; }
    void setMarkPostType(int value) { markPostType_ = value; }
    NanbanCardGroupNode* getCardGroupNode() const { return cardGroupNode_; }
    NanbanAlternativeGroupNode* getAlternativeGroupNode() const { return alternativeGroupNode_; }

    // Layout members: children of this screen, owned by it.
    eng::Node* _cardPlacesHolder = nullptr;
    eng::Node* _allCardPlacesHolder = nullptr;

private:
    void doGotProps(eng::Object* posted);
    void doGotDefense(eng::Object* posted);
    void doGotSaved(eng::Object* posted);

    // Children of the holders; the node tree owns them.
    NanbanCardGroupNode* cardGroupNode_ = nullptr;
    NanbanAlternativeGroupNode* alternativeGroupNode_ = nullptr;
    int markPostType_ = kStay;
    std::string leftCaption_;
    std::string rightCaption_;
};

using NanbanConfigLayerLoader = eng::LayerLoaderFor<NanbanConfigLayer>;
