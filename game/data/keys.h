#pragma once
// Every key the game saves, built in one place. Keys are plain concatenations
// with the decimal form of a number and no separator ("CH3", "3.ChPPUC",
// "CityLVLh", "Character0").
//
// Two paths share the one preferences store and never the same key:
// - progress, currency, heroes, upgrades and settings go through DataFunctions;
// - the keys under "Direct" are read and written straight in the preferences
//   (DirectPrefs), always with 0 as the default.

#include <string>
#include <string_view>

#include "game/data/config.h"

namespace ob {

struct Keys {
    Keys() = delete;

    // Through DataFunctions.
    static constexpr std::string_view Oranges = Config::PP_Orange_Count;   // "OC"
    static constexpr std::string_view Diffuculty = Config::PP_Diffuculty;  // "DIFF"
    static constexpr std::string_view SelectedCharacterId =
        Config::PP_SelectedCharacter_ID;                             // "SelectedCHid"
    static constexpr std::string_view Music = Config::PP_Music;      // "Mu"
    static constexpr std::string_view Sound = Config::PP_Sound;      // "So"
    static constexpr std::string_view DynmJoy = Config::PP_DynmJoy;  // "Dj"
    static constexpr std::string_view Haptic = Config::PP_Haptic;    // "Ha"

    static std::string CharacterUnlock(int heroId);         // "CH3"
    static std::string HealthUpgrades(int heroId);          // "3.ChHUC"
    static std::string PunchPowerUpgrades(int heroId);      // "3.ChPPUC"
    static std::string KickPowerUpgrades(int heroId);       // "3.ChKPUC"
    static std::string WeaponTecniqueUpgrades(int heroId);  // "3.ChWTUC"
    // "CityLVL" + the difficulty's prefix: "CityLVL" (Easy), "CityLVLn", "CityLVLh",
    // "CityLVLi". A difficulty outside 0..3 is clamped by Config::DifficultyIndex.
    static std::string CityLevel(int difficulty);

    // Direct.
    static constexpr std::string_view LevelsDone = "LevelsDone";
    static constexpr std::string_view CurrentLevelNo = "CurrentLevelNo";
    static constexpr std::string_view CurrentModeNo = "CurrentModeNo";
    static constexpr std::string_view CurrentSkyBoxNo = "CurrentSkyBoxNo";
    static constexpr std::string_view CurrentCarNo = "CurrentCarNo";
    static constexpr std::string_view ConsentValue = "ConsentValue";
    static constexpr std::string_view ConsentTaken = "ConsentTaken";
    static constexpr std::string_view StartShowAds = "StartShowAds";
    static constexpr std::string_view HideInit = "HideInit";
    static constexpr std::string_view InitFlow = "InitFlow";
    static constexpr std::string_view ShowCP = "ShowCP";
    static constexpr std::string_view DualBanner = "DualBanner";
    static constexpr std::string_view ShowAppOpen = "ShowAppOpen";
    static constexpr std::string_view AdsPriority = "AdsPriority";

    static std::string CharacterSelection(int heroIndex);  // "Character0"
};

}  // namespace ob
