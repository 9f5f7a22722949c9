/*
 * Creates the vertical table a screen shows, supplies its cells and detaches it again. The screen
 * acts as data source and delegate, so it has to call release before it goes away or drops the
 * table.
 */
#include "View/ScreenList.h"

#include "engine/core/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/DeviceModel.h"

namespace {
constexpr float kWidth = 320;
constexpr float kHeight = 340;
constexpr float kTallHeight = 428;
constexpr int kTallDevice = 2;
constexpr eng::Point kPosition{0, 53};
constexpr eng::Point kLastRowExtra{0, 56};
constexpr eng::Point kFirstRowExtra{0, 10};
}  // namespace

eng::TableView* ScreenList::addTo(eng::Node* screen, eng::TableViewDataSource* source, eng::TableViewDelegate* delegate,
                                  float heightLess, int z)
{
    const bool tall = DeviceModel::sharedDeviceModel()->getDeviceId() == kTallDevice;
    // With heightLess 95 the list is 245 high, or 333 on the tall device.
    eng::TableView* list =
        eng::TableView::create(source, eng::Size(kWidth, (tall ? kTallHeight : kHeight) - heightLess));
    list->setDirection(eng::ScrollDirection::Vertical);
    list->setDelegate(delegate);
    list->setPosition(kPosition);
    list->setFillOrder(eng::FillOrder::TopDown);
    list->setMaxOffsetExtra(kLastRowExtra);
    list->setMinOffsetExtra(kFirstRowExtra);
    screen->add(list, z, kListTag);
    // Loads the rows at once, so the source must have its data ready before addTo is called.
    list->reload();
    return list;
}

eng::TableCell* ScreenList::rowCell(eng::TableView* list, const char* rowCcbi)
{
    // A reused cell still shows its former row; the caller has to set all of its content again.
    if (eng::TableCell* cell = list->reusableCell()) return cell;
    eng::TableCell* cell = eng::TableCell::create();
    if (eng::Node* row = eng::LayoutReader().read(rowCcbi)) {
        row->setPosition(0, 0);
        cell->add(row, 0, kRowTag);
    } else {
        eng::log("ScreenList: %s could not be read; the row is empty", rowCcbi);
    }
    return cell;
}

void ScreenList::release(eng::TableView* list)
{
    if (list == nullptr) return;
    // Both links are cut, as the table may outlive the screen it calls.
    list->setDelegate(nullptr);
    list->setDataSource(nullptr);
}
