/*
 * Lays the card book out as table rows of heads and passes a tap on to the row it hit. The cards
 * are copied and sorted before the table is added, because the table's callbacks read cards_. The
 * table reports only the touched cell, so the layer records the touch position itself in
 * lastTouch_, and tableCellTouched hands that point to the row's CardBookNode, which finds the
 * head.
 */
#include "View/Config/ConfigCardBookLayer.h"

#include "View/Config/CardBookNode.h"
#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "engine/input/Touch.h"
#include "engine/ui/TableCell.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"

namespace {
constexpr eng::Size kRowSize{320, 60};
}  // namespace

ConfigCardBookLayer::~ConfigCardBookLayer()
{
    ScreenList::release(table_);
}

void ConfigCardBookLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    setTouchMode(eng::TouchMode::OneByOne);
    // The layer has to see the touch before the table does, so that lastTouch_ is current when
    // tableCellTouched runs; not swallowing it lets the table receive it as well.
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    // The configuration's array is shared with every other reader: the
    // catalogue sorts its own copy.
    cards_ = eng::List::create();
    if (eng::List* book = config->getCardBookArr()) {
        for (eng::Object* card : *book) cards_->push(card);
    }
    // The casts are unchecked, so the card book must hold nothing but CardData.
    cards_->sort([](eng::Object* a, eng::Object* b) {
        return static_cast<CardData*>(a)->getCardOrder() < static_cast<CardData*>(b)->getCardOrder();
    });
    ScreenTitle::setUp(this, config->getText(kTitleCardBook), "ConfigLayer", "configLayer.ccbi");
    table_ = ScreenList::addTo(this, this, this);
    loadLayerWithAction();
}

int ConfigCardBookLayer::numberOfCellsInTableView(eng::TableView*)
{
    const int count = static_cast<int>(cards_->size());
    // Rounds up so that a partly filled last row counts: 11 cards give (11 + 4) / 5 = 3 rows, and
    // 0 cards give 0.
    return (count + CardBookNode::kHeadsPerRow - 1) / CardBookNode::kHeadsPerRow;
}

eng::Size ConfigCardBookLayer::cellSizeForTable(eng::TableView*)
{
    return kRowSize;
}

eng::TableCell* ConfigCardBookLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = table->reusableCell();
    // Only a new cell gets a node; a reused one still carries its own under kRowTag, and
    // initWithCardArr replaces the old heads.
    if (cell == nullptr) {
        cell = eng::TableCell::create();
        cell->add(CardBookNode::create(), 0, ScreenList::kRowTag);
    }
    eng::List* row = eng::List::create();
    const std::size_t first = static_cast<std::size_t>(idx) * CardBookNode::kHeadsPerRow;
    // The second bound cuts the last row short: with 11 cards, row 2 starts at 10 and takes a
    // single card.
    for (std::size_t k = first; k < first + CardBookNode::kHeadsPerRow && k < cards_->size(); ++k) {
        row->push(cards_->at(k));
    }
    if (auto* node = dynamic_cast<CardBookNode*>(cell->childByTag(ScreenList::kRowTag)))
        (void)node->initWithCardArr(row);
    return cell;
}

void ConfigCardBookLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    // Taps are ignored while the layer is moving.
    if (getIsMoving() || cell == nullptr) return;
    if (auto* node = dynamic_cast<CardBookNode*>(cell->childByTag(ScreenList::kRowTag))) node->click(lastTouch_);
}

bool ConfigCardBookLayer::ccTouchBegan(eng::Touch* touch)
{
    // One-by-one touches deliver their end only to a layer that claimed the beginning, so true is
    // needed for ccTouchEnded to run.
    lastTouch_ = touch->location();
    return true;
}

void ConfigCardBookLayer::ccTouchEnded(eng::Touch* touch)
{
    lastTouch_ = touch->location();
}
