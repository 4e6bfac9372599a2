#pragma once
// The device platform of a Linux run.
//
// Reachability: some interface other than the loopback is up and has an IPv4 or
// IPv6 address (getifaddrs). That is what the device can know without sending
// anything; whether a server answers is the caller's own request's affair.
//
// Opening: in a window (Opening::Browser) the address is given to `xdg-open`
// as its one argument, started by fork and exec with no shell in between, its
// output sent to /dev/null so the game's own standard output stays its own; the
// game does not wait for it. A headless run (Opening::Trace) opens nothing and
// writes the trace event {"ev":"open","url":ADDRESS} instead, so tests and tools
// see what a player would have been shown.
//
// Keeping the screen awake is the window's: the desktop back end hands in what
// to call (screenAwake); without it the request is only remembered.

#include <functional>

#include "engine/device/device.h"

namespace ob {

class SystemPlatform : public DevicePlatform {
  public:
    enum class Opening { Browser, Trace };
    explicit SystemPlatform(Opening opening) : opening_(opening) {}

    bool NetworkUp() override;
    bool Open(const std::string& address) override;
    void SetScreenAwake(bool awake) override;

    std::function<void(bool)> screenAwake;

  private:
    Opening opening_;
};

}  // namespace ob
