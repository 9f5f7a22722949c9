/*
 * Keeps the device singleton and asks the game activity for the MAC address. Nothing is cached, so
 * each getMacAddress() call goes through the Java bridge again and builds a new text.
 */
#include "models/DeviceModel.h"

#include "engine/platform/JavaBridge.h"
#include "models/ModelRegistry.h"
#include "util/AndroidUtils.h"

namespace {
DeviceModel* instance = nullptr;
}

DeviceModel* DeviceModel::sharedDeviceModel()
{
    if (instance == nullptr) {
        instance = new DeviceModel();
        instance->init();
        ModelRegistry::shared().enlist("DeviceModel", ModelRegistry::Lifetime::Process, &DeviceModel::purgeDeviceModel);
    }
    return instance;
}

void DeviceModel::purgeDeviceModel()
{
    ModelRegistry::retire(instance);
}

DeviceModel::~DeviceModel()
{
    if (instance == this) instance = nullptr;
}

eng::Text* DeviceModel::getMacAddress() const
{
    std::optional<eng::JavaValue> mac =
        eng::JavaBridge::shared().callStatic(AndroidUtils::kGameActivity, "getMac", "()Ljava/lang/String;", {});
    // The fallback covers only a call that gave no value; a value that did arrive is converted as
    // it is.
    if (!mac) return eng::Text::create(kUnknownMac);
    return eng::Text::create(eng::JavaBridge::text(mac));
}
