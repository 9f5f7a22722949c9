#pragma once
#include <string>

#include "View/Card/CardPickerLayer.h"
#include "View/TitleMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"

namespace eng {
class TextLabel;
}

/// The deputy list ("deputyLayer.ccbi"): the cards that may hold deputies,
/// as the last deputy view (answer 3002) gave them, each with its deputy
/// marks; one is chosen and the right button opens the deputy picker for
/// it. Three sorts in the title menu (cool-down, level, oldest first).
/// Reference-counted; owned by the main scene while it is the current
/// screen.
class DeputyLayer : public CardPickerLayer, public TitleMenuDelegate, public eng::MemberAssigner {
public:
    static DeputyLayer* create() { return eng::make<DeputyLayer>(); }
    ~DeputyLayer() override;

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    /// Lists the model's cards lowest level first and slides in.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// The chosen card becomes the model's `deifyCard`; the picker opens.
    void onClickRight() override;
    const char* textRightMenuItemLabel() override;
    /// Sorts by `tag` (0 cool-down, 1 level, 2 oldest first), the choice first.
    void menuDelegate(int tag) override;

    Card* getChosenCard() const { return chosen_.get(); }

    eng::TextLabel* _noListLabel = nullptr;

protected:
    int rowType() const override;
    bool isMarked(Card* card) const override;
    void rowShown(Card* card, SelectUnitNode* row) override;
    void rowTouched(Card* card, SelectUnitNode* row) override;

private:
    void setRightEnabled(bool enabled);

    eng::Ref<Card> chosen_;
    std::string rightCaption_;
};

using DeputyLayerLoader = eng::LayerLoaderFor<DeputyLayer>;
