#pragma once
#include <optional>
#include <string>

#include "View/BaseLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableView.h"

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

/// The account binding ("configBindLayer.ccbi"): an unbound role sees the
/// binding items of the text tables; a bound one sees which account it
/// is bound to. Answer 31 reports a binding. No row of the settings list
/// leads here. It slides in. Reference-counted; owned by the main scene
/// while it is the current screen.
class ConfigBindLayer : public BaseLayer,
                        public SwordMenuDelegate,
                        public eng::MemberAssigner,
                        public eng::TableViewDataSource,
                        public eng::TableViewDelegate,
                        public eng::NodeLoadedListener {
public:
    static ConfigBindLayer* create() { return eng::make<ConfigBindLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~ConfigBindLayer() override;

    /// Answer 31: on result 1 the role takes the pending bind type (it
    /// keeps its own when none was set) and the alert `alert_info_18`
    /// shows; any other result changes nothing.
    void doBind(eng::Object* answer);
    /// A platform login's notice; the binding has nothing to do for it.
    void doPlatformLogin(eng::Object* sender);
    /// The bind type a coming answer 31 records.
    void setPendingBindType(int type) { pendingBindType_ = type; }

    /// The title bar has no right button here.
    void onClickRight() override {}
    const char* textRightMenuItemLabel() override { return nullptr; }

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;

    eng::TableView* tableView() const { return table_; }
    int getBindType() const { return bindType_; }

    eng::TextLabel* _bindInfo = nullptr;
    eng::Node* _bindNode = nullptr;
    eng::Sprite* _snsIcon = nullptr;

private:
    void showBoundAccount();

    eng::TableView* table_ = nullptr;
    eng::Ref<eng::List> rows_;
    int bindType_ = 0;
    std::optional<int> pendingBindType_;
};

using ConfigBindLayerLoader = eng::LayerLoaderFor<ConfigBindLayer>;
