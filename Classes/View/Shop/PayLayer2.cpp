/*
 * Lists the web top-up options and takes a chosen one through confirmation, request and browser.
 * Loading copies the option texts from the config and builds the table from them. A touched row
 * stores its amount in chosenAmount_ and asks the player; the alert's OK sends that stored amount,
 * and doBuyDone opens the page named in the answer. Row texts and amounts come from separate lists
 * matched by index, so their order must agree.
 */
#include "View/Shop/PayLayer2.h"

#include <iterator>

#include "View/Config/ConfigNode.h"
#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/ui/TableCell.h"
#include "models/ConfigDataModel.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "util/AndroidUtils.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"

namespace {

// A null list, an index outside it or a null entry gives an empty string, so callers need no
// checks of their own.
std::string optionText(eng::List* options, int index)
{
    auto* text = options != nullptr && index >= 0 && static_cast<std::size_t>(index) < options->size()
                     ? options->at<eng::Text>(static_cast<std::size_t>(index))
                     : nullptr;
    return text != nullptr ? text->str() : std::string();
}

}  // namespace

PayLayer2::~PayLayer2()
{
    eng::Notifications::shared().forgetAll(this);
    ScreenList::release(tableView_.get());
}

void PayLayer2::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    ScreenTitle::setUp(this, ScreenText::text(kTextInfo220), "ShopLayer", "shopLayer.ccbi");
    // The entries go into a list of this screen's own, so a later change to the config's list
    // cannot put the rows out of step with optionCount_. Without a config list the table is empty.
    options_ = eng::List::create();
    if (eng::List* texts = ConfigDataModel::shareConfigDataModel()->getPay2List()) {
        for (std::size_t i = 0; i < texts->size(); ++i) options_->push(texts->at(i));
    }
    // Set before the table is built, because the table asks this object for its row count.
    optionCount_ = static_cast<int>(options_->size());
    tableView_ = ScreenList::addTo(this, this, this, 0, -1);
    SlideInLayer::onNodeLoaded(node, loader);
    observeCommand(this, kCmdTopUpPage, &PayLayer2::doBuyDone);
}

int PayLayer2::numberOfCellsInTableView(eng::TableView*)
{
    return optionCount_;
}

eng::Size PayLayer2::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* PayLayer2::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "configNode.ccbi");
    if (auto* row = dynamic_cast<ConfigNode*>(cell->childByTag(ScreenList::kRowTag)))
        (void)row->initWithType1(optionText(options_.get(), idx));
    return cell;
}

void PayLayer2::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    if (getIsMoving() || cell == nullptr) return;
    const int index = cell->index();
    // There are 13 amounts, so indexes 0 to 12 pass; in a longer list the row at index 13 does
    // nothing.
    if (index < 0 || index >= static_cast<int>(std::size(kTopUpAmounts))) return;
    // Kept in a member because onClickAlertOK receives no argument. Touching index 2, for example,
    // stores 150.
    chosenAmount_ = kTopUpAmounts[index];
    const std::string message = ScreenText::text(kTextInfo221) + optionText(options_.get(), index) + "?";
    if (auto* scene = BaseController::running()) scene->showAlertBox(message.c_str(), 2, this);
}

void PayLayer2::onClickAlertOK()
{
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeInt(body, chosenAmount_);
    SocketClient::shareSocketClient()->sendData(kCmdTopUpPage, body);
}

void PayLayer2::doBuyDone(eng::Object* answer)
{
    auto* text = dynamic_cast<eng::Text*>(answer);
    if (text == nullptr) return;
    eng::Ref<eng::Text> copy(text->clone());
    unsigned char result = 0;
    std::string page;
    if (!ParseUtil::readByte(*copy, result) || result == 0) return;
    if (!ParseUtil::readString(*copy, page)) {
        eng::log("PayLayer2: top-up answer cut short, no page opened");
        return;
    }
    // The page takes a payment: never over a plain connection.
    if (page.compare(0, 8, "https://") != 0) {
        eng::log("PayLayer2: the top-up page is not https, not opened");
        return;
    }
    AndroidUtils::sharedAndroidUtils()->openUrl(page);
}
