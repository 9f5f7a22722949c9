/*
 * Shows the guild list in pages and leads on to a guild's popup, the own guild or its creation,
 * the search and the role's applications. Rows are not stored here: rankAt turns a table and row
 * into a rank, and both drawing and touches look that rank up in the model's dictionary.
 * loadNextPage asks the model for more guilds, and doGotGuildList then brings total_ and the
 * tables up to date.
 */
#include "View/Guild/GuildListLayer.h"

#include "View/Guild/GuildInfoLayer.h"
#include "View/Guild/GuildUnitNode.h"
#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/Map.h"
#include "engine/core/Notifications.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/TableCell.h"
#include "models/ConfigDataModel.h"
#include "models/Guild/GuildInfo.h"
#include "models/GuildModel.h"
#include "models/ModelPosts.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"
#include "util/TripleTableView.h"

namespace {

using ScreenText::text;

constexpr int kPage = TripleTableView::kUnitsPerPage;
constexpr float kRowWidth = 320;
constexpr float kRowHeight = 55;

GuildModel* guilds()
{
    return GuildModel::sharedGuildModel();
}

}  // namespace

GuildListLayer::~GuildListLayer()
{
    eng::Notifications::shared().forgetAll(this);
    if (list_ != nullptr) {
        for (int tag : {TripleTableView::kPrevTableTag, TripleTableView::kCurTableTag, TripleTableView::kNextTableTag})
            ScreenList::release(list_->tableWithTag(tag));
    }
}

bool GuildListLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_noListLabel", _noListLabel);
}

int GuildListLayer::heldCount() const
{
    return static_cast<int>(guilds()->getGuildListDict()->size());
}

void GuildListLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    // The top button opens the search.
    if (TitleLayer* bar = ScreenTitle::bar()) {
        bar->setTitleInfo(eng::Text::create(text(kTitleGuildList)), eng::Text::create(text(kTitleGuildSearch)),
                          nullptr);
        bar->setBackMenu("HomeLayer", "homeLayer.ccbi");
        bar->setButton("FindGuildLayer", "findGuildLayer.ccbi");
        // The delegate is set before updateSwordMenu, so that the refreshed captions come from
        // this screen.
        bar->setSwordMenuDelegate(this);
        bar->updateSwordMenu();
    }
    total_ = heldCount();
    if (_noListLabel != nullptr && total_ > 0) _noListLabel->setVisible(false);
    list_ = TripleTableView::create();
    list_->setDelegate(this);
    // total_, list_ and the delegate are all in place by now, because the row counts this screen
    // gives the tables depend on total_ and on the page list_ is at.
    list_->prepareTableView(total_);
    add(list_, 0, kPagedTableTag);
    list_->setTitlePageVisible(false);
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &GuildListLayer::doGotGuildList, kPostGuildList);
    centre.observe(this, &GuildListLayer::doGotMyApplyList, kPostGuildMyApplyList);
    centre.observe(this, &GuildListLayer::doGotMyGuild, kPostMyGuild);
    SlideInLayer::onNodeLoaded(node, loader);
}

void GuildListLayer::loadNextPage(int)
{
    const int p = list_ != nullptr ? list_->getPageCount() : 1;
    GuildModel* model = guilds();
    // The model keeps the highest page already asked for. It is raised before the request goes
    // out, so further calls for the same page send nothing.
    if (model->getMaxPage() >= p) return;
    model->setMaxPage(p);
    // The request runs ahead of the page shown: if a page held 10 guilds, page 1 would pass 20 and
    // 10.
    model->requestGuildList(kPage * (p + 1), kPage);
}

void GuildListLayer::doGotGuildList(eng::Object*)
{
    total_ = heldCount();
    if (list_ != nullptr) list_->updateTotalUnitCount(total_);
    if (_noListLabel != nullptr) _noListLabel->setVisible(total_ == 0);
}

void GuildListLayer::doGotMyApplyList(eng::Object*)
{
    changeLayerWithAction("GuildMyApplyedLayer", "guildMyApplyedLayer.ccbi");
}

void GuildListLayer::doGotMyGuild(eng::Object*)
{
    // The left caption depends on whether the role has a guild, so the menu is refreshed when that
    // guild arrives.
    if (TitleLayer* bar = ScreenTitle::bar()) bar->updateSwordMenu();
}

void GuildListLayer::onClickLeft()
{
    if (getIsMoving()) return;
    if (guilds()->getMyGuild() != nullptr) {
        // GuildInfoLayer loads as a popup while a current guild is set, and openPopup sets one for
        // each guild tapped here. Clearing it makes the layout load as the own guild's screen.
        guilds()->setCurGuild(nullptr);
        changeLayerWithAction("GuildInfoLayer", "guildInfoLayer.ccbi");
        return;
    }
    changeLayerWithAction("GuildCreatLayer", "guildCreatLayer.ccbi");
}

void GuildListLayer::onClickRight()
{
    if (getIsMoving()) return;
    // True means the applications have been asked for, and doGotMyApplyList opens their screen on
    // arrival; when they are held it opens now.
    if (!guilds()->lazyMyApplyList()) changeLayerWithAction("GuildMyApplyedLayer", "guildMyApplyedLayer.ccbi");
}

const char* GuildListLayer::textLeftMenuItemLabel()
{
    leftCaption_ = text(guilds()->getMyGuild() != nullptr ? kTitleMyGuild : kTitleGuildCreate);
    return leftCaption_.c_str();
}

const char* GuildListLayer::textRightMenuItemLabel()
{
    rightCaption_ = text(kTitleGuildMyApplyList);
    return rightCaption_.c_str();
}

int GuildListLayer::rankAt(eng::TableView* table, int idx) const
{
    const int page = list_ != nullptr ? list_->getPageCount() : 1;
    // Ranks start at 1, and the table's tag counts as its distance in pages from the current
    // table. If a page held 10 guilds, row 4 of the table one tag above the current one at page 3
    // would be 10 * (3 + 1 - 1) + 4 + 1 = 35.
    return kPage * (page + table->tag() - TripleTableView::kCurTableTag - 1) + idx + 1;
}

int GuildListLayer::numberOfCellsInTableView(eng::TableView* table)
{
    const int q = (list_ != nullptr ? list_->getPageCount() : 1) + table->tag() - TripleTableView::kCurTableTag;
    // Full pages get kPage rows and the last one the remainder. With 10 to a page and 23 guilds,
    // page 2 has 10 rows, page 3 has 23 - 20 = 3, and page 4 comes to -7, which the return turns
    // into 0.
    const int rows = q <= total_ / kPage ? kPage : total_ - kPage * (q - 1);
    return rows < 0 ? 0 : rows;
}

eng::Size GuildListLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* GuildListLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "guildUnitNode.ccbi");
    auto* row = dynamic_cast<GuildUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    // A rank not held is never drawn with data: the row keeps what it showed.
    GuildInfo* guild = guilds()->getGuildListDict()->get<GuildInfo>(rankAt(table, idx));
    if (row != nullptr && guild != nullptr) row->initWithGuildInfo(guild);
    return cell;
}

void GuildListLayer::tableCellTouched(eng::TableView* table, eng::TableCell* cell)
{
    if (getIsMoving() || cell == nullptr) return;
    GuildInfo* guild = guilds()->getGuildListDict()->get<GuildInfo>(rankAt(table, cell->index()));
    if (guild != nullptr) (void)GuildInfoLayer::openPopup(guild, false);
}

void GuildListLayer::ccTouchesBegan(const eng::TouchSet& touches)
{
    if (list_ != nullptr) list_->ccTouchesBegan(touches);
}

void GuildListLayer::ccTouchesMoved(const eng::TouchSet& touches)
{
    if (list_ != nullptr) list_->ccTouchesMoved(touches);
}

void GuildListLayer::ccTouchesEnded(const eng::TouchSet& touches)
{
    // While the screen slides, only the end of a touch is held back from the list; beginnings and
    // moves still reach it.
    if (list_ != nullptr && !getIsMoving()) list_->ccTouchesEnded(touches);
}
