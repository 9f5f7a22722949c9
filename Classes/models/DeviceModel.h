#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// Device facts and the device account. A process-wide singleton
/// (reference-counted, created on first use, never released by the game).
/// Main thread only.
class DeviceModel : public eng::Object {
public:
    /// The device account when the Java side cannot tell the MAC address.
    static constexpr const char* kUnknownMac = "temp";

    static DeviceModel* sharedDeviceModel();
    /// Tests only: drops the singleton; the next sharedDeviceModel() builds a fresh one.
    static void purgeDeviceModel();
    bool init() { return true; }
    ~DeviceModel() override;

    /// The MAC address from the game activity's static `getMac`, or "temp"
    /// when the Java side lacks it. The device login's account id.
    eng::Text* getMacAddress() const;

    /// Id of the resolution entry chosen at start.
    virtual int getDeviceId() const { return deviceId_; }
    virtual void setDeviceId(int value) { deviceId_ = value; }
    virtual bool getIsHighFps() const { return isHighFps_; }
    virtual void setIsHighFps(bool value) { isHighFps_ = value; }
    virtual bool getIsScale() const { return isScale_; }
    virtual void setIsScale(bool value) { isScale_ = value; }
    virtual bool getIsHDRes() const { return isHDRes_; }
    virtual void setIsHDRes(bool value) { isHDRes_ = value; }

private:
    int deviceId_ = 0;
    bool isHighFps_ = false;
    bool isScale_ = false;
    bool isHDRes_ = false;
};
