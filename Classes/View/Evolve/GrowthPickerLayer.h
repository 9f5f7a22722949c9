#pragma once
#include <string>

#include "View/Card/CardPickerLayer.h"
#include "View/Card/SelectDiyLayerDelegate.h"
#include "View/Evolve/GrowthPickerKind.h"
#include "View/TitleMenuDelegate.h"
#include "engine/core/List.h"
#include "engine/layout/MemberAssigner.h"

class UpgradeModel;
namespace eng {
class TextLabel;
}

/// The family of growth card pickers (hero, same-name and same-star for
/// evolve and evil; hero and material for deify): a paged list of the
/// candidates its kind allows, one card marked, and a confirm that writes
/// the mark into UpgradeModel and opens the next screen of the stage.
/// Everything that differs between members is in the kind row it is made
/// with. Reference-counted; owned by the main scene while it is the
/// current screen.
class GrowthPickerLayer : public CardPickerLayer,
                          public TitleMenuDelegate,
                          public SelectDiyLayerDelegate,
                          public eng::MemberAssigner {
public:
    explicit GrowthPickerLayer(const GrowthPickerKind& kind) : kind_(kind) {}
    ~GrowthPickerLayer() override;

    /// The hero rule of this picker's stage (level, evolve status, stars).
    static bool meetsHeroRule(const GrowthPickerKind& kind, const Card* card);

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    /// Builds the candidates, sets up the title bar and slides in.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// Confirm: the marked card goes into its slot and the next screen opens.
    void onClickRight() override;
    const char* textRightMenuItemLabel() override;
    /// Hero pickers open the card filter; sorting pickers sort by `tag`
    /// (0 cool-down, 1 level, 2 oldest first); the others do nothing.
    void menuDelegate(int tag) override;
    /// The filter changed: its cards that meet the hero rule, the mark first.
    void selectDone() override;

    const GrowthPickerKind& kind() const { return kind_; }
    Card* getChosenCard() const { return chosen_.get(); }

    eng::TextLabel* _noListLabel = nullptr;

protected:
    int rowType() const override;
    bool isMarked(Card* card) const override;
    void rowShown(Card* card, SelectUnitNode* row) override;
    void rowTouched(Card* card, SelectUnitNode* row) override;

private:
    eng::List* buildCandidates() const;
    Card* slotCard() const;
    void sortBy(int menuIndex);
    void chosenFirst();
    void setRightEnabled(bool enabled);
    void setUpTitle();
    void showEmptyNotice();
    void alertEmptyList();

    void confirmHero(UpgradeModel* model);
    void confirmSameName(UpgradeModel* model);
    void confirmDeifyHero(UpgradeModel* model);

    const GrowthPickerKind& kind_;
    eng::Ref<Card> chosen_;
    std::string rightCaption_;
};
