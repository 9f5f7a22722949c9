/*
 * Turns a downloaded page into a list of servers, a choice among them and a popup to change it.
 * loadServerList parses the page, refills the shared list, passes the choice to the title screen
 * and reloads the table, whose callbacks read their rows from that same list. A tapped row reaches
 * the title screen by the same changeServer call and then closes the popup. The list is created
 * when the layout is loaded, so that must come before the first page.
 */
#include "View/MainMenu/ServerListLayer.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "View/MainMenu/MainMenuLayer.h"
#include "View/MainMenu/ServerNode.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Forever.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/TableCell.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Server.h"
#include "scenes/MainMenuController.h"
#include "util/AudioUtil.h"
#include "util/GameConstants.h"

namespace {

// Carriage returns count as space, so pages with either kind of line ending read alike.
constexpr std::string_view kSpace = " \t\n\r\f\v";
const char* const kHintPicture = "fenyezuoyoufangxiang.png";
constexpr float kHintStepSeconds = 0.3f;
constexpr float kHintBob = 3;

/// Whitespace-separated tokens, read one at a time. Plain value.
class Tokens {
public:
    // Only a view is kept, so the text must outlive this object and the tokens taken from it.
    explicit Tokens(std::string_view text) : text_(text) {}
    bool next(std::string_view& token)
    {
        // Each search resumes where the last token ended. In " 12 ab" the first token starts at 1
        // and ends at 3, and the next call finds "ab" from there.
        const std::size_t start = text_.find_first_not_of(kSpace, at_);
        if (start == std::string_view::npos) return false;
        std::size_t end = text_.find_first_of(kSpace, start);
        // The last token may end with the text instead of a space.
        if (end == std::string_view::npos) end = text_.size();
        token = text_.substr(start, end - start);
        at_ = end;
        return true;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

/// A whole token as a decimal 32-bit integer.
bool integer(std::string_view token, int& value)
{
    if (token.empty()) return false;
    const char* end = token.data() + token.size();
    auto [ptr, ec] = std::from_chars(token.data(), end, value);
    // Requiring the parse to reach the end rejects "80x", which from_chars alone would accept as
    // 80. A number too large for an int sets ec and fails too. The value may have been written
    // even when the result is false, so callers use it only on true.
    return ec == std::errc() && ptr == end;
}

MainMenuLayer* titleScreen()
{
    MainMenuController* title = MainMenuController::sharedMainMenuController();
    return title != nullptr ? title->getMainMenuLayer() : nullptr;
}

}  // namespace

ServerListLayer::Page ServerListLayer::parseServerList(const std::string& text, std::vector<eng::Ref<Server>>& servers,
                                                       std::string& problem)
{
    // Clearing first means that each early return below leaves the caller with an empty list.
    servers.clear();
    Tokens tokens(text);
    std::string_view token;
    int count = 0;
    if (!tokens.next(token) || !integer(token, count)) {
        problem = "the count is missing or not a number";
        return Page::Malformed;
    }
    // This test has to precede the one for negative counts, or an error page would be reported as
    // malformed.
    if (count == -1) return Page::ReportsError;
    if (count < 0) {
        problem = "the count is negative";
        return Page::Malformed;
    }
    // Entries gather here and are moved out only when the whole page has been read, so a fault in
    // a late entry never leaves a partial list.
    std::vector<eng::Ref<Server>> read;
    for (int entry = 0; entry < count; ++entry) {
        std::string_view id, name, address, port, type;
        int idValue = 0;
        int portValue = 0;
        int typeValue = 0;
        // A count larger than the page stops at the first gap: a count of 3 with two full entries
        // gives "entry 3 of 3 is incomplete". Tokens after the last counted entry are ignored.
        if (!tokens.next(id) || !tokens.next(name) || !tokens.next(address) || !tokens.next(port) ||
            !tokens.next(type)) {
            problem = "entry " + std::to_string(entry + 1) + " of " + std::to_string(count) + " is incomplete";
            return Page::Malformed;
        }
        // A name containing a space shifts the fields after it. With "7 Red Sea", "Sea" is taken
        // as the address and the real address lands in the port, where it fails this check.
        if (!integer(id, idValue) || !integer(port, portValue) || !integer(type, typeValue)) {
            problem = "entry " + std::to_string(entry + 1) + " has a field that is not a number";
            return Page::Malformed;
        }
        // Port numbers are 16 bits wide, and 0 cannot be connected to.
        if (portValue < 1 || portValue > 65535) {
            problem = "entry " + std::to_string(entry + 1) + " has port " + std::to_string(portValue);
            return Page::Malformed;
        }
        if (address.empty()) {
            problem = "entry " + std::to_string(entry + 1) + " has no address";
            return Page::Malformed;
        }
        Server* server = Server::create();
        server->setServerId(idValue);
        server->setServerName(eng::Text::create(std::string(name)));
        server->setServerIp(eng::Text::create(std::string(address)));
        server->setServerPort(portValue);
        server->setServerType(typeValue);
        read.emplace_back(server);
    }
    servers = std::move(read);
    return Page::Listed;
}

bool ServerListLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_contentNode", _contentNode);
}

void ServerListLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    serverList_ = eng::List::create();
    touchEndPoint_ = eng::Point();
    tableView_ = nullptr;
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    // Touches are passed on so that the table and the layers below still get them. Touch input is
    // switched on later, in show.
    setSwallowsTouches(false);
}

void ServerListLayer::rejectPage()
{
    serverList_->clear();
    if (MainMenuController* title = MainMenuController::sharedMainMenuController()) {
        title->showAlertBox(ConfigDataModel::shareConfigDataModel()->getText(kAlertInfo124).c_str(), nullptr);
    }
    // There is no table yet if the first page is the one rejected.
    if (tableView_ != nullptr) tableView_->reload();
}

void ServerListLayer::loadServerList(const std::string& text)
{
    std::vector<eng::Ref<Server>> servers;
    std::string problem;
    const Page page = parseServerList(text, servers, problem);
    // The page was parsed into a local list, so the shown list is untouched up to here. Only a
    // malformed page is logged, but both kinds are rejected alike.
    if (page != Page::Listed) {
        if (page == Page::Malformed) eng::log("ServerListLayer: the server list is malformed: %s", problem.c_str());
        rejectPage();
        return;
    }

    serverList_->clear();
    MainGameModel* session = MainGameModel::sharedMainGameModel();
    eng::Ref<Server> saved(session->getServer());
    Server* match = nullptr;
    Server* lastDefault = nullptr;
    for (const eng::Ref<Server>& server : servers) {
        serverList_->push(server.get());
        // The last hit wins in both tests. With servers 3 (type 1), 7 (type 0) and 9 (type 1), a
        // saved id of 7 picks 7, and any id not on the page picks 9.
        if (saved && server->getServerId() == saved->getServerId()) match = server.get();
        if (server->getServerType() == 1) lastDefault = server.get();
    }
    Server* choice = match != nullptr ? match : lastDefault;
    // A valid page with a count of 0 still shows the saved server as its only row. No choice is
    // made then, so changeServer is not called.
    if (servers.empty() && saved) serverList_->push(saved.get());
    if (choice != nullptr) {
        if (MainMenuLayer* screen = titleScreen()) screen->changeServer(choice);
    }

    // The table must exist before the reload and the arrows before their visibility is set. Later
    // pages reuse both.
    buildTableOnce();
    tableView_->reload();
    buildHintsOnce();
    arrowUp_->setVisible(false);
    // Four rows take 4 × 35 = 140 of the table's height of 158 and fit; a fifth makes 175 and
    // needs scrolling.
    arrowDown_->setVisible(static_cast<int>(serverList_->size()) > kRowsInView);
}

void ServerListLayer::buildTableOnce()
{
    if (tableView_ != nullptr) return;
    tableView_ = eng::TableView::create(this, eng::Size(180, 158));
    tableView_->setDelegate(this);
    tableView_->setDirection(eng::ScrollDirection::Vertical);
    tableView_->setMaxOffsetExtra(eng::Point());
    tableView_->setMinOffsetExtra(eng::Point());
    tableView_->setFillOrder(eng::FillOrder::TopDown);
    tableView_->setClipsToBounds(true);
    // The x offset is half the table's width of 180, which centres it on its parent's origin.
    tableView_->setPosition(-90, -80);
    if (_contentNode != nullptr) {
        _contentNode->add(tableView_);
    } else {
        add(tableView_);
    }
}

void ServerListLayer::buildHintsOnce()
{
    // Both arrows are made together, so one pointer stands for the pair.
    if (arrowUp_ != nullptr) return;
    auto hint = [this](float degrees, eng::Point at, int tag, float firstBob) {
        eng::Sprite* arrow = eng::Sprite::create(kHintPicture);
        if (arrow == nullptr) arrow = eng::Sprite::create();  // the hint still bobs, unseen
        arrow->setRotation(degrees);
        arrow->setScale(0.8f);
        arrow->setPosition(at);
        add(arrow, 0, tag);
        const eng::Point there(0, firstBob);
        // The four moves add up to zero, so the arrow never drifts. A first bob of 3 takes it
        // through 3, 0, -3 and back to 0 in 1.2 s; the two arrows start in opposite directions.
        arrow->run(eng::Forever::create(eng::Sequence::create(
            {eng::MoveBy::create(kHintStepSeconds, there), eng::MoveBy::create(kHintStepSeconds, -there),
             eng::MoveBy::create(kHintStepSeconds, -there), eng::MoveBy::create(kHintStepSeconds, there)})));
        return arrow;
    };
    arrowUp_ = hint(90, eng::Point(160, 213), kArrowUpTag, -kHintBob);
    arrowDown_ = hint(-90, eng::Point(160, 40), kArrowDownTag, kHintBob);
}

void ServerListLayer::show()
{
    setVisible(true);
    if (_contentNode != nullptr) {
        _contentNode->setVisible(true);
        // Reopening during a hide cancels the rest of that sequence. Otherwise its finishHide
        // would make the reopened popup vanish.
        _contentNode->stopActions();
        _contentNode->run(eng::ScaleTo::create(kShowSeconds, 1));
    }
    setTouchEnabled(true);
}

void ServerListLayer::hide()
{
    // With no content node there is nothing to shrink, so the closing steps run at once.
    if (_contentNode == nullptr) {
        finishHide();
        return;
    }
    _contentNode->stopActions();
    // finishHide runs only after the shrink, because hiding the layer first would cut the
    // animation off.
    _contentNode->run(eng::Sequence::create(
        {eng::ScaleTo::create(kShowSeconds, 0), eng::CallFunc::create([this] { finishHide(); })}));
}

void ServerListLayer::finishHide()
{
    setVisible(false);
    if (_contentNode != nullptr) _contentNode->setVisible(false);
    if (MainMenuLayer* screen = titleScreen()) screen->showOpNode();
}

int ServerListLayer::numberOfCellsInTableView(eng::TableView*)
{
    return serverList_ ? static_cast<int>(serverList_->size()) : 0;
}

eng::Size ServerListLayer::cellSizeForTable(eng::TableView*)
{
    // The row height of 35 is also written into the arrow test in scrollViewDidScroll; the two
    // must change together.
    return eng::Size(180, 35);
}

eng::TableCell* ServerListLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    // A recycled cell already carries its row node, so the layout is read only for new cells. If
    // that read fails, the cell is returned blank.
    eng::TableCell* cell = table->reusableCell();
    if (cell == nullptr) {
        cell = eng::TableCell::create();
        if (auto* row = eng::LayoutReader().readAs<ServerNode>("serverNode.ccbi")) {
            row->setPosition(0, 0);
            cell->add(row, 0, kRowTag);
        }
    }
    // New and recycled cells both pass through here, since a recycled row still shows the server
    // of its earlier index.
    if (auto* row = dynamic_cast<ServerNode*>(cell->childByTag(kRowTag))) {
        row->showInfo(serverList_->at<Server>(static_cast<std::size_t>(idx)));
    }
    return cell;
}

void ServerListLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    // Closing the popup does not switch its touches off, so taps on a hidden one are turned away
    // here.
    if (!isVisible() || cell == nullptr) return;
    Server* server = serverList_->at<Server>(static_cast<std::size_t>(cell->index()));
    if (server == nullptr) return;
    AudioUtil::sharedAudioUtil()->playTouchSound();
    MainGameModel::sharedMainGameModel()->setIsFirst(true);
    // The reference keeps the server alive through changeServer even if the list should let go of
    // it meanwhile.
    eng::Ref<Server> keep(server);
    if (MainMenuLayer* screen = titleScreen()) screen->changeServer(server);
    hide();
}

void ServerListLayer::scrollViewDidScroll(eng::ScrollView* view)
{
    if (arrowUp_ == nullptr || arrowDown_ == nullptr || view == nullptr) return;
    const int y = static_cast<int>(view->offset().y);
    const int n = serverList_ ? static_cast<int>(serverList_->size()) : 0;
    // The offset is 158 - 35n at the top and 0 at the bottom. Ten rows start at -192, which is not
    // above 160 - 350 = -190, so the upper arrow stays hidden until the list has moved a little
    // over 2 points. The lower one goes once the offset reaches 0.
    arrowUp_->setVisible(y > 160 - 35 * n);
    arrowDown_->setVisible(y < 0);
}

void ServerListLayer::scrollViewDidZoom(eng::ScrollView*) {}

bool ServerListLayer::ccTouchBegan(eng::Touch* touch)
{
    touchStartPoint_ = touch->location();
    // The flag is cleared for each new touch, and true is returned so that the move and end of
    // this touch are delivered.
    touchMoved_ = false;
    return true;
}

void ServerListLayer::ccTouchMoved(eng::Touch* touch)
{
    const eng::Point at = touch->location();
    // The cast drops fractions, so 25.9 points still count as a tap and 26 as a drag. The flag is
    // never cleared within a touch: moving back to the start does not undo a drag.
    const int dx = static_cast<int>(at.x - touchStartPoint_.x);
    const int dy = static_cast<int>(at.y - touchStartPoint_.y);
    if (std::abs(dx) > kDragThreshold || std::abs(dy) > kDragThreshold) touchMoved_ = true;
}

void ServerListLayer::ccTouchEnded(eng::Touch* touch)
{
    if (!isVisible() || touchMoved_) return;
    touchEndPoint_ = touch->location();
    const eng::Point p = touchEndPoint_;
    // The box is fixed in the coordinates of the touch and its edges count as outside: a tap at
    // (71, 100) keeps the popup open, one at (70, 100) closes it.
    if (p.x > 70 && p.x < 250 && p.y > 36 && p.y < 216) return;
    hide();
}
