#include "View/ScreenList.h"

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
    eng::TableView* list =
        eng::TableView::create(source, eng::Size(kWidth, (tall ? kTallHeight : kHeight) - heightLess));
    list->setDirection(eng::ScrollDirection::Vertical);
    list->setDelegate(delegate);
    list->setPosition(kPosition);
    list->setFillOrder(eng::FillOrder::TopDown);
    list->setMaxOffsetExtra(kLastRowExtra);
    list->setMinOffsetExtra(kFirstRowExtra);
    screen->add(list, z, kListTag);
    list->reload();
    return list;
}

void ScreenList::release(eng::TableView* list)
{
    if (list == nullptr) return;
    list->setDelegate(nullptr);
    list->setDataSource(nullptr);
}
