#include "models/DeviceModel.h"

#include "engine/platform/JavaBridge.h"
#include "util/AndroidUtils.h"

namespace {
DeviceModel* instance = nullptr;
}

DeviceModel* DeviceModel::sharedDeviceModel()
{
    if (instance == nullptr) {
        instance = new DeviceModel();
        instance->init();
    }
    return instance;
}

void DeviceModel::purgeDeviceModel()
{
    if (instance != nullptr) instance->release();
}

DeviceModel::~DeviceModel()
{
    if (instance == this) instance = nullptr;
}

eng::Text* DeviceModel::getMacAddress() const
{
    std::optional<eng::JavaValue> mac =
        eng::JavaBridge::shared().callStatic(AndroidUtils::kGameActivity, "getMac", "()Ljava/lang/String;", {});
    if (!mac) return eng::Text::create(kUnknownMac);
    return eng::Text::create(eng::JavaBridge::text(mac));
}
