#pragma once
// A device platform for tests: the network up or down as a test sets it, and
// every address opened and every screen-awake request kept, nothing launched.
#include <string>
#include <vector>

#include "engine/device/device.h"

namespace ob::test {

struct FakeDevicePlatform : DevicePlatform {
    bool network = true;
    std::vector<std::string> opened;
    std::vector<bool> awake;
    bool NetworkUp() override { return network; }
    bool Open(const std::string& address) override {
        opened.push_back(address);
        return true;
    }
    void SetScreenAwake(bool on) override { awake.push_back(on); }
};

}  // namespace ob::test
