/*
 * Lists the settings entries and turns a tap into an action chosen by the entry's key, not by its
 * position. Some keys change the layer or open a page at once, while two need a second step. The
 * card catalogue sends a request, and doCardBookList opens the layer when the answer has filled
 * the session's lit cards. Logout raises an alert with this layer as its delegate and goes on in
 * onClickAlertOK.
 */
#include "View/Config/ConfigLayer.h"

#include <string>

#include "View/Config/ConfigNode.h"
#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "engine/core/Map.h"
#include "engine/core/Notifications.h"
#include "engine/platform/ChannelSdk.h"
#include "engine/ui/TableCell.h"
#include "models/CellInfo.h"
#include "models/ConfigDataModel.h"
#include "models/DailyModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "util/AndroidUtils.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/LJUserDelegate.h"
#include "util/ParseUtil.h"
#include "util/ReadList.h"
#include "util/TextValue.h"

namespace {
constexpr eng::Size kRowSize{320, 55};
constexpr int kWebBoxConfig4 = -3;
constexpr int kWebBoxConfig6 = -2;
}  // namespace

ConfigLayer::~ConfigLayer()
{
    // Ends the observer of the catalogue answer, which could otherwise arrive after the layer is
    // gone.
    eng::Notifications::shared().forgetAll(this);
    ScreenList::release(table_);
}

void ConfigLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    setTouchEnabled(true);
    ScreenTitle::setUp(this, ConfigDataModel::shareConfigDataModel()->getText(kTitleConfig), "HomeLayer",
                       "homeLayer.ccbi");
    // A list of the layer's own, so it exists, though empty, even when the configuration has no
    // cells; it must be filled before the table asks for its rows.
    rows_ = eng::List::create();
    if (eng::List* cells = ConfigDataModel::shareConfigDataModel()->getConfigCellDataArr()) {
        for (eng::Object* cell : *cells) rows_->push(cell);
    }
    table_ = ScreenList::addTo(this, this, this);
    setTouchEnabled(false);
    loadLayerWithAction();
    // Registered when the screen loads, so the handler is in place before a row tap can send the
    // request.
    observeCommand(this, kCmdCardBook, &ConfigLayer::doCardBookList);
}

int ConfigLayer::numberOfCellsInTableView(eng::TableView*)
{
    return static_cast<int>(rows_->size());
}

eng::Size ConfigLayer::cellSizeForTable(eng::TableView*)
{
    return kRowSize;
}

eng::TableCell* ConfigLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "configNode.ccbi");
    auto* row = dynamic_cast<ConfigNode*>(cell->childByTag(ScreenList::kRowTag));
    auto* info = rows_->at<CellInfo>(static_cast<std::size_t>(idx));
    // A missing name is written as empty text; skipping the call would leave the row with whatever
    // caption it had.
    if (row != nullptr && info != nullptr)
        row->initWithType1(info->getCellName() != nullptr ? info->getCellName()->str() : "");
    return cell;
}

void ConfigLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    if (getIsMoving() || cell == nullptr) return;
    // The cell's index leads back to the entry in rows_, which must therefore keep the order the
    // rows were built in.
    auto* info = rows_->at<CellInfo>(static_cast<std::size_t>(cell->index()));
    if (info != nullptr && info->getCellKey() != nullptr) touchRow(info->getCellKey()->str());
}

// Keys are compared whole, and one that matches no branch does nothing, so a new settings entry
// needs its own branch here.
void ConfigLayer::touchRow(const std::string& key)
{
    if (key == "config_0") {
        changeLayerWithAction("ConfigSoundLayer", "configSoundLayer.ccbi");
    } else if (key == "config_1") {
        Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
        std::string body;
        // Without a player the request still goes out, with an empty string in place of the id.
        ParseUtil::writeString(body, role != nullptr ? TextValue::of(role->getPlayerId()) : std::string());
        SocketClient::shareSocketClient()->sendData(kCmdCardBook, body);
    } else if (key == "config_2") {
        changeLayerWithAction("ConfigBindLayer", "configBindLayer.ccbi");
    } else if (key == "config_3") {
        if (auto* scene = BaseController::running()) {
            // OK comes back through onClickAlertOK; Cancel has no effect because this class keeps
            // the delegate's empty default.
            scene->showAlertBox("alert_info_21", 2, this);
        }
    } else if (key == "config_4") {
        AndroidUtils::sharedAndroidUtils()->openWebbox(kWebBoxConfig4);
    } else if (key == "config_6") {
        AndroidUtils::sharedAndroidUtils()->openWebbox(kWebBoxConfig6);
    } else if (key == "config_7") {
        if (MainGameController* main = MainGameController::sharedMainGameController()) main->changeLayerToTeach();
    }
}

void ConfigLayer::doCardBookList(eng::Object* answer)
{
    auto* body = dynamic_cast<eng::Text*>(answer);
    if (body == nullptr) return;
    MainGameModel* session = MainGameModel::sharedMainGameModel();
    eng::Map* lit = session->getLightCardDict();
    // The first answer of a session creates the map and hands it over; later answers refill the
    // same one.
    if (lit == nullptr) {
        lit = eng::Map::create();
        session->setLightCardDict(lit);
    }
    // Cleared before reading, so ids from an earlier answer do not stay lit.
    lit->clear();
    // A cut list keeps the cards read before it; the catalogue opens either way.
    (void)readList(*body, "ConfigLayer: answer 108", [lit](eng::Text& b) {
        int cardId = 0;
        if (!ParseUtil::readInt(b, cardId)) return false;
        // CardBookNode only asks whether the id is present, so the text stored with it carries no
        // meaning there, and a repeated id changes nothing.
        lit->set(cardId, eng::Text::create("true"));
        return true;
    });
    // Comes after the reading because the catalogue's rows consult the lit cards while they build
    // their heads.
    changeLayerWithAction("ConfigCardBookLayer", "configCardBookLayer.ccbi");
}

void ConfigLayer::onClickAlertOK()
{
    LJUserDelegate* listener = LJUserDelegate::sharedLJUserDelegate();
    // Both flags are set before the SDK call, so they already hold if the logout is reported while
    // that call is still running.
    listener->setReloginOnLogout(false);
    listener->setLogoutToTitle(false);
    eng::ChannelSdk::shared().logout("");
    DailyModel::sharedDailyModel()->logoutGame(true);
}
