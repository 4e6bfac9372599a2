#pragma once
// The device the game runs on, as the game sees it: whether the internet can be
// reached, opening an address in the system's browser, keeping the screen awake,
// and the product's settings (the app's package id among them).
//
// The game reaches the device through Device::Current() and checks that it is
// there, like every long-lived service:
//
//   if (Device* d = Device::Current()) {
//       if (!d->InternetReachable()) ...;            // no connection, or --offline
//       d->OpenURL(d->settings().privacyAddress);    // a validated https address
//       d->OpenURL("market://details?id=" + d->PackageId());  // the app's store page
//       d->KeepScreenOn(true);
//   }
//
// What it does underneath is its platform's (DevicePlatform): on the desktop
// SystemPlatform (engine/device/system_platform.h) asks the network interfaces
// and starts xdg-open; a headless run traces what it would open; a test gives a
// platform of its own and reads what was asked of it.
//
// Every call runs on the main thread and returns at once: opening an address
// starts the browser and does not wait for it.

#include <memory>
#include <string>
#include <string_view>

#include "engine/device/settings.h"

namespace ob {

class DevicePlatform {
  public:
    virtual ~DevicePlatform() = default;
    // Whether a network interface other than the loopback is up.
    virtual bool NetworkUp() = 0;
    // Opens an address that Device has validated (an https address). Returns
    // whether the opener could be started.
    virtual bool Open(const std::string& address) = 0;
    // Keeps the screen from going to sleep (true) or lets it again (false).
    virtual void SetScreenAwake(bool awake) = 0;
};

class Device {
  public:
    Device(ProductSettings settings, std::unique_ptr<DevicePlatform> platform);
    ~Device();  // clears Current() if it points here
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // False when the run is offline (--offline) or no interface but the loopback
    // is up. Asked anew at every call, so a connection that comes or goes counts
    // from the next question on.
    bool InternetReachable() const;
    void SetOffline(bool offline) { offline_ = offline; }
    bool offline() const { return offline_; }

    // Opens an https address, or a store link "market://details?id=" followed
    // by a package id, which opens the store page of settings().storePage for
    // that id. Anything else is refused with a warning in the log (the address
    // shown in a short printable form) and nothing opens. Returns whether the
    // address was handed on.
    bool OpenURL(std::string_view address);

    void KeepScreenOn(bool on);
    bool screenKeptOn() const { return screenOn_; }

    const std::string& PackageId() const { return settings_.packageId; }
    const ProductSettings& settings() const { return settings_; }
    DevicePlatform& platform() { return *platform_; }
    // The back end brings its own platform (the desktop's opens the browser).
    void SetPlatform(std::unique_ptr<DevicePlatform> platform) { platform_ = std::move(platform); }

    // The game's device, set at start-up (tests set their own). Null until set;
    // callers check.
    static Device* Current() { return current_; }
    static void SetCurrent(Device* device) { current_ = device; }

  private:
    ProductSettings settings_;
    std::unique_ptr<DevicePlatform> platform_;
    bool offline_ = false;
    bool screenOn_ = false;
    static inline Device* current_ = nullptr;
};

}  // namespace ob
