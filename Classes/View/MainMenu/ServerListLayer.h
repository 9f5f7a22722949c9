#pragma once
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"
#include "engine/ui/TableView.h"

namespace eng {
class Sprite;
}
class Server;

/// The server list: the parser of the downloaded page, the rule that picks
/// the server to connect to, and the popup, read from
/// "serverListLayer.ccbi", in which the player picks another one. Whatever
/// is picked goes to the title screen (MainMenuLayer::changeServer). The
/// page is text, read as whitespace-separated tokens: a count (-1: the page
/// reports an error), then per server its id, name, address, port and type.
/// A page that does not keep to that form is treated as one that reports
/// an error: nothing is chosen or connected and the saved choice stays.
/// Reference-counted; owned by the title scene. Main thread only.
class ServerListLayer : public eng::Layer,
                        public eng::MemberAssigner,
                        public eng::SelectorResolver,
                        public eng::NodeLoadedListener,
                        public eng::TableViewDataSource,
                        public eng::TableViewDelegate {
public:
    /// What a page says.
    enum class Page { Listed, ReportsError, Malformed };

    static constexpr int kTouchPriority = -1;
    static constexpr float kShowSeconds = 0.1f;
    static constexpr int kArrowUpTag = 1001;
    static constexpr int kArrowDownTag = 1002;
    static constexpr int kRowTag = 123;
    static constexpr float kDragThreshold = 25;
    /// More rows than this make the lower scroll hint show.
    static constexpr int kRowsInView = 4;

    static ServerListLayer* create() { return eng::make<ServerListLayer>(); }
    bool init() { return eng::Layer::init(); }

    /// Reads a page into `servers` (page order). Listed: the servers; else
    /// `servers` is empty and, for Malformed, `problem` says why.
    static Page parseServerList(const std::string& text, std::vector<eng::Ref<Server>>& servers, std::string& problem);

    /// Takes a downloaded page: fills the list, picks the server (the saved
    /// one when the page lists it, with the page's address, else the last
    /// of type 1) and hands it to the title screen, builds or refreshes the
    /// table. A page reporting an error, or a malformed one, shows
    /// "alert_info_124" and empties the list.
    void loadServerList(const std::string& text);
    /// Opens the popup (0.1 s).
    void show();
    /// Closes it (0.1 s); then it is hidden and the title screen's buttons
    /// come back.
    void hide();
    void finishHide();

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// Picks the row's server (only while the popup is shown).
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;
    /// The scroll hints follow the offset.
    void scrollViewDidScroll(eng::ScrollView* view) override;
    void scrollViewDidZoom(eng::ScrollView* view) override;

    /// Closing by a touch outside the box that did not drag.
    bool ccTouchBegan(eng::Touch* touch) override;
    void ccTouchMoved(eng::Touch* touch) override;
    void ccTouchEnded(eng::Touch* touch) override;

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// The servers of the last page, in page order.
    eng::List* getServerList() const { return serverList_.get(); }
    eng::TableView* getTableView() const { return tableView_; }
    eng::Sprite* getArrowUp() const { return arrowUp_; }
    eng::Sprite* getArrowDown() const { return arrowDown_; }

    eng::Node* _contentNode = nullptr;

private:
    void buildTableOnce();
    void buildHintsOnce();
    /// Empties the list and the table after a page that lists nothing usable.
    void rejectPage();

    eng::Ref<eng::List> serverList_;
    eng::TableView* tableView_ = nullptr;  // child of _contentNode
    eng::Point touchEndPoint_;
    eng::Sprite* arrowUp_ = nullptr;  // children of this layer
    eng::Sprite* arrowDown_ = nullptr;
    eng::Point touchStartPoint_;
    bool touchMoved_ = false;
};

using ServerListLayerLoader = eng::LayerLoaderFor<ServerListLayer>;
