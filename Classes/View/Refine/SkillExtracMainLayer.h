#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/BaseLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/ui/TableView.h"
#include "models/CardSkillData.h"

class Card;
class SkillData;

namespace eng {
class MenuItem;
class TextLabel;
}  // namespace eng

/// The skill extraction screen ("skillExtracMainLayer.ccbi"): the first
/// card of the refinery queue (a copy taken on load), its skills, and for
/// the chosen skill the price and chance of extracting it into books. The
/// right button asks for confirmation and sends 136 (one answer per
/// request); a success spends the card everywhere and moves on to the next
/// queued card, the left button skips the card. The card slot opens the
/// queue picker. Tutorial picture 10 the first time it opens without a card,
/// 11 with one. Reference-counted; owned by the main scene while it is the
/// current screen.
class SkillExtracMainLayer : public BaseLayer,
                             public eng::NodeLoadedListener,
                             public eng::SelectorResolver,
                             public eng::MemberAssigner,
                             public eng::TableViewDataSource,
                             public eng::TableViewDelegate,
                             public SwordMenuDelegate,
                             public AlertBoxDelegate {
public:
    static constexpr int kNoCardPicture = 10;
    static constexpr int kCardPicture = 11;
    /// The edition's own tutorial pictures without and with a card.
    static constexpr int kNoCardEditionPicture = 53;
    static constexpr int kCardEditionPicture = 54;
    static constexpr int kHelpTopic = 25;
    static constexpr int kTitleEntry = 4;
    static constexpr int kCardHeadTag = 321;
    /// The skill list leaves this much of the screen's list height to the panel.
    static constexpr float kListHeightLess = 95;
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 55;
    static constexpr const char* kAddPicture = "blueAddBtn.png";
    static constexpr float kAddY = -1.5f;
    static constexpr float kAddBlinkSeconds = 2.0f;

    static SkillExtracMainLayer* create() { return eng::make<SkillExtracMainLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~SkillExtracMainLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;

    /// The card slot: the queue picker.
    void onClickHero(eng::Object* sender);
    /// The current card's detail popup.
    void onClickInfo(eng::Object* sender);

    /// The first queued card becomes the current one, with its skills.
    void setupView();
    /// No card: the panel hidden, the slot holding the add button only.
    void doReset();
    /// Answer 136: `u8 | u8 | i32 | i32`; only the first answer to this
    /// screen's request counts, and only with both bytes not 0.
    void doSplitDone(eng::Object* answer);

    // Title bar.
    /// Skips the current card.
    void onClickLeft() override;
    /// The confirmation of extracting the chosen skill.
    void onClickRight() override;
    int onClickHelp() override { return kHelpTopic; }
    const char* textLeftMenuItemLabel() override;
    const char* textRightMenuItemLabel() override;
    /// The confirmation's OK: request 136.
    void onClickAlertOK() override;

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// Chooses or forgets the touched skill (a skill not yet open: nothing).
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;

    /// The queue, the current card (null: none) and its skills.
    eng::List* getQueue() const { return queue_.get(); }
    Card* getCard() const;
    int getSkillCount() const { return skillCount_; }
    CardSkillData* getChosen() const { return chosen_.get(); }
    eng::TableView* getTableView() const { return tableView_.get(); }
    /// 1 while this screen waits for its answer 136, else 0.
    int getTmpQuestion() const { return tmpQuestion_; }

    /// Whether skill `idx` of the current card has not opened at its level yet.
    bool isLocked(int idx) const;
    /// The name row `idx` shows: a skill not yet open adds the level it opens at.
    std::string rowName(int idx) const;
    /// The skill row of `skill`'s book and level: its price, chance and yield.
    static SkillData* rowOf(CardSkillData* skill);
    /// The confirmation text for extracting `skill` from `card`.
    static std::string confirmation(Card* card, CardSkillData* skill);

    eng::Node* _node = nullptr;
    eng::MenuItem* _infoBtn = nullptr;
    eng::Node* _infoNode = nullptr;
    eng::TextLabel* _useMoney = nullptr;
    eng::TextLabel* _percentLabel = nullptr;

private:
    CardSkillData* skillAt(int idx) const;
    /// A new skill list in place of the old one.
    void replaceList();
    void addBlinkingAdd();
    static void enableTitle(bool right, bool left);
    static std::string bookNameOf(CardSkillData* skill);

    eng::Ref<eng::List> queue_;
    eng::Ref<eng::List> skills_;
    int skillCount_ = 0;
    eng::WeakRef<eng::TableView> tableView_;
    eng::Ref<CardSkillData> chosen_;
    int tmpQuestion_ = 0;
    std::string leftCaption_;
    std::string rightCaption_;
};

using SkillExtracMainLayerLoader = eng::LayerLoaderFor<SkillExtracMainLayer>;
