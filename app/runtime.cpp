/*
 * Builds and tears down the systems around a game's world, and applies the choices a run starts
 * with. The constructor registers the component types and loads the project while its members are
 * being initialised, then makes the preferences, device, HTTP client, ad network and services the
 * current ones. SetDevice can run again later and replaces the device and the ad network together.
 */
#include "app/runtime.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/flow/consent.h"
#include "app/flow/register_flow.h"
#include "app/promo/register_promo.h"
#include "engine/ads/house_ad_network.h"
#include "engine/core/content_root.h"
#include "engine/core/templates.h"
#include "engine/device/system_platform.h"
#include "game/audio/game_sounds.h"
#include "game/data/data_functions.h"
#include "game/data/global_variables.h"
#include "game/data/keys.h"
#include "game/register.h"

namespace ob {

// The level and difficulty are already applied when an unknown hero id makes this throw.
void ApplyRunChoices(const RunChoices& choices) {
    if (choices.level) GlobalVariables::_level = *choices.level;
    if (choices.difficulty) DataFunctions::SaveData(Keys::Diffuculty, *choices.difficulty);
    if (!choices.hero) return;
    const std::filesystem::path folder = Content::Root() / "templates" / "heroes";
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified; sorting makes the same template win everywhere if two share
    // an id.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::string asset = "templates/heroes/" + file.stem().string();
        Json j = Content::ReadJson(asset);
        for (const Json& c : j.value("components", Json::array()))
            if (c.value("type", "") == "PlayerControl" && c.value("_id", -1) == *choices.hero) {
                GlobalVariables::_player = Assets::Load<Prefab>(asset);
                return;
            }
    }
    throw ContentError("no hero with id " + std::to_string(*choices.hero) + " in templates/heroes");
}

namespace {
// The world must know its project before the systems that read it (physics
// layers) are made, so the project is loaded in the member initialisers' order.
World& Prepared(World& w) {
    RegisterEverything();
    RegisterFlowComponents();
    RegisterPromoComponents();
    w.SetProject(ProjectSettings::Load((Content::Root() / "project.json").string()));
    return w;
}
}  // namespace

// Members initialise in the order the class declares them, so Prepared(world) runs after `world`
// exists and before physics is made. The mixer and bank must likewise stay declared ahead of the
// sound system that uses them.
Runtime::Runtime(std::unique_ptr<AudioBackend> audio, const std::filesystem::path& prefsFolder, int soundRate)
    : prefs(prefsFolder),
      input(Prepared(world)),
      physics(world),
      animation(world),
      ui(world),
      audioBackend(std::move(audio)),
      mixer(*audioBackend),
      bank(GameSounds(), soundRate),
      sound(world, mixer, bank),
      fighters(world) {
    Prefs::SetCurrent(&prefs);
    world.AddSystem(&prefsFlusher);
    SetDevice(std::make_unique<Device>(ProductSettings::Load(Content::Root() / "settings.json"),
                                       std::make_unique<SystemPlatform>(SystemPlatform::Opening::Trace)));
    world.AddSystem(&http);
    HttpClient::SetCurrent(&http);
    world.AddSystem(&services);
    GameServices::SetCurrent(&services);
    // The check reads the device when the service starts, not now, so a device installed later by
    // SetDevice is the one checked.
    services.Add("device", [this](const std::string&) { CheckProductSettings(device->settings()); });
}

void Runtime::SetDevice(std::unique_ptr<Device> d) {
    device = std::move(d);
    Device::SetCurrent(device.get());
    const std::filesystem::path creatives = Content::Root() / "ads" / "creatives.json";
    // A missing creatives.json gives the network an empty list rather than an error.
    ads = std::make_unique<HouseAdNetwork>(device->settings().houseAds,
                                           std::filesystem::exists(creatives)
                                               ? HouseAdNetwork::LoadCreatives(creatives)
                                               : std::vector<HouseCreative>{});
    AdNetwork::SetCurrent(ads.get());
}

Runtime::~Runtime() {
    // Objects go first, while every system they talk to is still there.
    world.DestroyAll();
    // This comes after the objects are gone, so whatever they save while being destroyed is
    // written too.
    prefs.Flush();
    Consent::OnApplicationQuit();
    if (Prefs::Current() == &prefs) Prefs::SetCurrent(nullptr);
    world.RemoveSystem(&http);
}

}  // namespace ob
