/*
 * Starts the registered services one at a time, driven by a small state machine. InitializeAsync
 * moves it from Waiting to Starting, then each EndFrame runs one starter until the list is used up
 * and the state becomes Done. CheckProductSettings stands apart from this and validates settings
 * by throwing.
 */
#include "engine/device/game_services.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/device/address.h"

namespace ob {

GameServices::GameServices() = default;

GameServices::~GameServices() {
    if (current_ == this) current_ = nullptr;
}

void GameServices::Add(std::string name, Starter start) {
    services_.push_back({std::move(name), std::move(start)});
}

void GameServices::InitializeAsync(const std::string& environment) {
    if (state_ != State::Waiting) return;
    environment_ = environment;
    state_ = State::Starting;
}

void GameServices::EndFrame(World&) {
    if (state_ != State::Starting) return;
    if (next_ < services_.size()) {
        // next_ moves on before the starter runs, so a starter that throws is not tried again in
        // the next frame.
        const Service& s = services_[next_++];
        try {
            s.start(environment_);
            started_.push_back(s.name);
        } catch (const std::exception& e) {
            failed_.push_back(s.name);
            Log::Warning("game services: " + s.name + " did not start: " + e.what());
        }
    }
    // Tested in the same call as the last starter: with three services the third EndFrame reaches
    // Done, with none the first does.
    if (next_ >= services_.size()) state_ = State::Done;
}

void CheckProductSettings(const ProductSettings& s) {
    if (!IsPackageId(s.packageId)) throw std::runtime_error("packageId is not a package id");
    const std::pair<const char*, const std::string*> addresses[] = {
        {"catalogueAddress", &s.catalogueAddress},
        {"privacyAddress", &s.privacyAddress},
        {"developerPage", &s.developerPage},
    };
    for (const auto& [name, address] : addresses)
        if (!address->empty() && !IsWebAddress(*address))
            throw std::runtime_error(std::string(name) + " is not an https address");
    if (!s.storePage.empty() && !BrowserAddress(std::string(kStoreLinkPrefix) + s.packageId, s.storePage))
        throw std::runtime_error("storePage does not make an https address with the package id");
}

}  // namespace ob
