#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/Card/CardPickerLayer.h"
#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "engine/layout/LayerLoaderFor.h"

class PropsInfo;
class SelectUnitNode;

/// The target chooser of a Nanban prop ("nanbanChooseCardUsePropLayer.ccbi"):
/// the defence group's cards the model's chosen prop may work on, 20 to a
/// page, with their defence-mode figures. How the prop picks its targets
/// (the type mark) comes from its config row: 0 no row (nothing listed),
/// 1 one dead card, 2 all living cards (all chosen at load, each touch
/// toggles one), 3 one living card, 4 the role (nothing listed). The
/// title bar's right button confirms ("alert_nanban_9") and sends the use
/// (2045) on the chosen cards, or refuses with "alert_nanban_3" while none
/// is chosen for a card prop. A granted use asks for the defence view
/// (2025), lowers the prop's count and, after "alert_nanban_13", returns to
/// the props screen. Reference-counted; owned by the main scene while it
/// is the current screen.
class NanbanChooseCardUsePropLayer : public CardPickerLayer, public AlertBoxDelegate {
public:
    static constexpr int kHelpType = 0;
    /// Type marks.
    static constexpr int kNoRow = 0;
    static constexpr int kOneDeadCard = 1;
    static constexpr int kAllLivingCards = 2;
    static constexpr int kOneLivingCard = 3;
    static constexpr int kOnTheRole = 4;

    static NanbanChooseCardUsePropLayer* create() { return eng::make<NanbanChooseCardUsePropLayer>(); }
    ~NanbanChooseCardUsePropLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// The type mark of a prop: from its config row (0 without one).
    static int typeMarkOf(PropsInfo* prop);
    /// Cards in the current group first, then more stars, then lower card
    /// ids.
    void sortData();

    /// The confirmation, or "alert_nanban_3" while no card is chosen for a
    /// card prop.
    void onClickRight() override;
    const char* textRightMenuItemLabel() override;
    /// "left_info_1" and the number of cards chosen.
    const char* textLeftInfoLabel() override;
    int onClickHelp() override { return kHelpType; }

    /// After a granted use: the props screen. Otherwise the use on the
    /// chosen cards (2045).
    void onClickAlertOK() override;
    /// "got_nanban_7": the defence view asked for, the count lowered, the
    /// confirm button off, the success alert.
    void gotUsePropSuccess(eng::Object* posted = nullptr);

    /// The cards the prop will be used on.
    eng::List* getChosenList() const { return chosen_.get(); }
    /// The cards listed.
    virtual eng::List* getTempCardList() const { return getCards(); }
    virtual void setTempCardList(eng::List* value) { setCards(value); }
    virtual int getTypeMark() const { return typeMark_; }
    virtual void setTypeMark(int value) { typeMark_ = value; }
    /// The row chosen last in the single-choice marks, or null.
    virtual SelectUnitNode* getLastChooseNode() const { return lastChooseNode_.get(); }
    virtual void setLastChooseNode(SelectUnitNode* value) { lastChooseNode_ = value; }
    /// A use was granted while this screen was shown.
    bool getIsSuccess() const { return isSuccess_; }

protected:
    int rowType() const override { return kRowType; }
    bool isMarked(Card* card) const override;
    /// The row shows the card's defence-mode figures.
    void rowShown(Card* card, SelectUnitNode* row) override;
    void rowTouched(Card* card, SelectUnitNode* row) override;

private:
    static constexpr int kRowType = 1;
    /// Every visible row of the current page unmarked.
    void unmarkShownRows();

    eng::Ref<eng::List> chosen_ = eng::List::create();
    int typeMark_ = kNoRow;
    // A row of the paged list, which may go first.
    eng::WeakRef<SelectUnitNode> lastChooseNode_;
    bool isSuccess_ = false;
    std::string rightCaption_;
    std::string leftInfo_;
};

using NanbanChooseCardUsePropLayerLoader = eng::LayerLoaderFor<NanbanChooseCardUsePropLayer>;
