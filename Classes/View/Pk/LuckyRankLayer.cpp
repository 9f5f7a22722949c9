/*
 * Fills a two-part rank board when its layout has loaded, and closes when a touch ends. Labels of
 * the layout serve as column heads: addCell hangs each value below its head, one row per list
 * entry. The lists are read from the Pk model as they stand at that moment, so they must be filled
 * before the layer is loaded.
 */
#include "View/Pk/LuckyRankLayer.h"

#include <string>

#include "engine/core/List.h"
#include "engine/core/Text.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/Pk/LuckyRank.h"
#include "models/PkModel.h"
#include "util/CcbLoaderUtil.h"
#include "util/StrokeUtil.h"
#include "util/TextValue.h"

namespace {
constexpr eng::Rgb kRankColour{255, 255, 0};
constexpr eng::Rgb kOutlineColour{0, 0, 0};
constexpr float kOutlineWidth = 1.0f;
}  // namespace

bool LuckyRankLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_title1", _title1) || bind("_title2", _title2) || bind("_t1", _t1) || bind("_t2", _t2) ||
           bind("_t3", _t3) || bind("_t4", _t4) || bind("_t5", _t5);
}

// The label joins the anchor's parent, so both positions share one coordinate space. Row 0 sits
// one kRowSpacing below the anchor, row 2 three. Without an anchor or a parent nothing is added
// and null comes back.
eng::TextLabel* LuckyRankLayer::addCell(eng::Node* anchor, int row, const std::string& text)
{
    if (anchor == nullptr || anchor->parent() == nullptr) return nullptr;
    eng::TextLabel* label = eng::TextLabel::create(text, kFont, kTextSize);
    label->setPosition(anchor->position().x, anchor->position().y - kRowSpacing * static_cast<float>(row + 1));
    anchor->parent()->add(label);
    return label;
}

void LuckyRankLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    PkModel* pk = PkModel::sharedPkModel();
    struct Column {
        eng::List* list;
        eng::Node* rank;
        eng::Node* name;
        eng::Node* prize;
    };
    // The winners show their names; the lucky ranks now have none yet.
    for (const Column& column :
         {Column{pk->getLuckyRankLastList(), _t1, _t2, _t3}, Column{pk->getLuckyRankList(), _t4, nullptr, _t5}}) {
        if (column.list == nullptr) continue;
        for (std::size_t i = 0; i < column.list->size(); ++i) {
            auto* entry = column.list->at<LuckyRank>(i);
            // The row number is the list index, so a null entry leaves a gap and the later rows
            // keep their places.
            if (entry == nullptr) continue;
            const int row = static_cast<int>(i);
            if (eng::TextLabel* rank = addCell(column.rank, row, std::to_string(entry->getRank())))
                rank->setColor(kRankColour);
            if (column.name != nullptr) (void)addCell(column.name, row, TextValue::of(entry->getName()));
            (void)addCell(column.prize, row, TextValue::of(entry->getGlod()));
        }
    }
    for (eng::TextLabel* title : {_title1, _title2}) {
        if (title != nullptr) (void)StrokeUtil::createStroke(title, kOutlineWidth, kOutlineColour);
    }
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

bool LuckyRankLayer::ccTouchBegan(eng::Touch*)
{
    return true;
}

void LuckyRankLayer::ccTouchEnded(eng::Touch*)
{
    // Touch goes off before the layer leaves its parent, so that no further touch reaches it.
    setTouchEnabled(false);
    detach(true);
}
