#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/Arena/ArenaPagedLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/core/Object.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "models/Nanban/PropsInfo.h"

class NanbanSelectOnePropNode;

/// The Nanban props screen ("nanbanPropsLayer.ccbi"): the props the role
/// owns (the model's props list as it was when the screen loaded), 20 to a
/// page, one of which can be chosen on its row's bar; a touch on a row's
/// picture opens the prop's preview. The title bar's left button asks for
/// the props shop (2015), its right one uses the chosen prop: on the role
/// after a confirmation (2045 with no card), on cards through the target
/// chooser. A granted use asks for the defence view (2025), lowers the
/// prop's count and, after "alert_nanban_13", lists the props anew.
/// Reference-counted; owned by the main scene while it is the current
/// screen.
class NanbanPropsLayer : public ArenaPagedLayer,
                         public eng::MemberAssigner,
                         public SwordMenuDelegate,
                         public AlertBoxDelegate {
public:
    static constexpr int kHelpType = 1;
    /// Where the preview popup sits on the current screen.
    static constexpr int kPreviewZ = 1001;
    static constexpr int kPreviewTag = 1001;

    static NanbanPropsLayer* create() { return eng::make<NanbanPropsLayer>(); }
    ~NanbanPropsLayer() override;

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// The notice shown exactly when no prop is owned; the use button
    /// enabled exactly when one is.
    void setupView();
    /// The shop (2015), unless sliding.
    void onClickLeft() override;
    /// The use of the chosen prop, unless sliding.
    void onClickRight() override;
    const char* textLeftMenuItemLabel() override;
    const char* textRightMenuItemLabel() override;
    int onClickHelp() override { return kHelpType; }

    /// Props held only: nothing is asked for.
    void loadNextPage(int /*side*/) override {}
    /// A tap on a row of the current page: on the bar the single choice,
    /// on the picture the preview; ignored while the screen slides.
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;

    /// After a granted use: the props anew. Otherwise the confirmed use on
    /// the role.
    void onClickAlertOK() override;

    /// "got_nanban_2": the shop.
    void doGotNanbanShopView(eng::Object* posted = nullptr);
    /// "got_nanban_7": the defence view asked for, the count lowered, the
    /// success alert.
    void gotUsePropSuccess(eng::Object* posted = nullptr);

    /// The row showing the chosen prop, or null (also while that prop is
    /// on another page).
    virtual NanbanSelectOnePropNode* getCurrentChooseNode() const { return currentChooseNode_.get(); }
    virtual void setCurrentChooseNode(NanbanSelectOnePropNode* value) { currentChooseNode_ = value; }
    /// A use was granted while this screen was shown.
    virtual bool getIsSuccess() const { return isSuccess_; }
    virtual void setIsSuccess(bool value) { isSuccess_ = value; }

    // Layout member: a child of this screen, owned by it.
    eng::Node* _noPropsNotice = nullptr;

protected:
    const char* rowLayout() const override;
    void fillRow(eng::Node* row, int index) override;

private:
    // A row of the paged list, which may go first.
    eng::WeakRef<NanbanSelectOnePropNode> currentChooseNode_;
    // The prop of the chosen row, held while the screen is shown.
    eng::Ref<PropsInfo> chosenProp_;
    bool isSuccess_ = false;
    std::string leftCaption_;
    std::string rightCaption_;
};

using NanbanPropsLayerLoader = eng::LayerLoaderFor<NanbanPropsLayer>;
