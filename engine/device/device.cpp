/*
 * Puts the offline switch and the address check in front of the platform object, which does the
 * actual work.
 */
#include "engine/device/device.h"

#include "engine/core/log.h"
#include "engine/device/address.h"

namespace ob {

Device::Device(ProductSettings settings, std::unique_ptr<DevicePlatform> platform)
    : settings_(std::move(settings)), platform_(std::move(platform)) {}

Device::~Device() {
    // Another device may have become current since, and its pointer must survive this one's end.
    if (current_ == this) current_ = nullptr;
}

bool Device::InternetReachable() const {
    return !offline_ && platform_->NetworkUp();
}

bool Device::OpenURL(std::string_view address) {
    std::optional<std::string> target = BrowserAddress(address, settings_.storePage);
    if (!target) {
        Log::Warning("refused to open \"" + Printable(address) + "\": not an https address or a store link");
        return false;
    }
    // Hands on target, not address: for a store link only the rebuilt page address has passed the
    // check.
    return platform_->Open(*target);
}

void Device::KeepScreenOn(bool on) {
    screenOn_ = on;
    platform_->SetScreenAwake(on);
}

}  // namespace ob
