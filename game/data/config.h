#pragma once
// The game's fixed numbers: saved-key names, difficulties, level and enemy tuning,
// hero limits and name lists. Everything is a compile-time constant, so it is ready
// before any scene logic runs and can never change at run time.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace ob {

struct Config {
    Config() = delete;

    // Saved-key names (the full keys are built in game/data/keys.h).
    static constexpr std::string_view PP_Orange_Count = "OC";
    static constexpr std::string_view PP_CityLevel_Index = "CityLVL";  // + LevelDiffucultyPrefix[difficulty]
    static constexpr std::string_view PP_SelectedCharacter_ID = "SelectedCHid";
    static constexpr std::string_view PP_Character = "CH";  // + hero id
    // Hero id + suffix.
    static constexpr std::string_view PP_CharacterHealthUpgradeCount = ".ChHUC";
    static constexpr std::string_view PP_CharacterPunchPowerUpgradeCount = ".ChPPUC";
    static constexpr std::string_view PP_CharacterKickPowerUpgradeCount = ".ChKPUC";
    static constexpr std::string_view PP_CharacterWeaponTecniqueUpgradeCount = ".ChWTUC";
    static constexpr std::string_view PP_Music = "Mu";
    static constexpr std::string_view PP_Sound = "So";
    static constexpr std::string_view PP_DynmJoy = "Dj";
    static constexpr std::string_view PP_Haptic = "Ha";
    static constexpr std::string_view PP_Diffuculty = "DIFF";

    // Difficulties, indexed by the difficulty saved under "DIFF" (0..3).
    static constexpr int DifficultyCount = 4;
    static constexpr std::array<std::string_view, DifficultyCount> Diffuculties = {"Easy", "Normal", "Hard",
                                                                                   "Insane"};
    static constexpr std::array<std::string_view, DifficultyCount> LevelDiffucultyPrefix = {"", "n", "h",
                                                                                            "i"};
    static constexpr std::array<float, DifficultyCount> DiffucultyMultiplayers = {1.0f, 1.5f, 2.0f, 3.0f};
    // The index into the three tables above for a saved difficulty: clamped to
    // 0..3, so a hand-edited or foreign "DIFF" never reads past them.
    static constexpr size_t DifficultyIndex(int difficulty) {
        return difficulty < 0                  ? 0
               : difficulty >= DifficultyCount ? DifficultyCount - 1
                                               : static_cast<size_t>(difficulty);
    }

    // Level and enemy tuning. Scaled by difficulty and level (game/data/level_scaling.h).
    static constexpr int CityTotalLevel = 50;  // completing level 50 offers no next level
    static constexpr float EnemyPower = 1.0f;
    static constexpr float EnemyWeaponTeqnique = 0.25f;
    static constexpr float EnemyLevelHealth = 10.0f;  // shared out among a level's ordinary enemies
    static constexpr float BossPower = 3.0f;
    static constexpr float BossWeaponTeqnique = 0.5f;
    static constexpr float BossHealth = 25.0f;
    static constexpr float SPBossPower = 6.0f;
    static constexpr float SPBossWeaponTeqnique = 1.0f;
    static constexpr float SPBossHealth = 70.0f;
    static constexpr float ArcadeLevelFixedEnemyHealth = 2.0f;  // each ordinary enemy of a special-boss level
    static constexpr float DropCrateDamage = 0.15f;
    static constexpr float LevelValuesMultiplyer = 0.05f;  // growth of every scaled value per level
    static constexpr float LevelOrangeCount = 40.0f;
    static constexpr int MaximumSpawnOrangeCount = 5;  // most orange pickups one enemy drops
    // A push of strength s along an axis applies s × fixed step × FORCE_MULTIPLYER.
    static constexpr float FORCE_MULTIPLYER = 13000.0f;

    // Hero limits, for the upgrade screen.
    static constexpr int MaximumUpgradeCount = 5;  // per stat per hero
    static constexpr float MaximumPlayerHealth = 100.0f;
    static constexpr float MaximumPlayerWeaponTecnique = 5.0f;
    static constexpr float MaximumPlayerPunchPower = 48.0f;
    static constexpr float MaximumPlayerKickPower = 48.0f;

    // Names given to an enemy set up without one, by gender (0 male, 1 female).
    static constexpr std::array<std::string_view, 13> MaleNames = {
        "Anthony", "Brian", "Chris", "Daniel", "David",  "George", "James",
        "Jeff",    "John",  "Mark",  "Robert", "Steven", "Thomas"};
    static constexpr std::array<std::string_view, 13> FemaleNames = {
        "Ashley", "Britany", "Christian", "Daniela", "Angel",  "Giselle", "Jennifer",
        "Sarah",  "Sandra",  "Mery",      "Rose",    "Summer", "Tiffany"};

    // Index = weapon number; 0 is an empty hand, the others name templates under "items/".
    static constexpr std::array<std::string_view, 8> WeaponNames = {
        "0", "1BaseBallBat", "2Wrench", "3Crowbar", "4Hammer", "5Mallet", "6Knife", "7Gun"};

    // The resource path of a weapon's template ("items/3Crowbar"), or an empty
    // string for weapon 0 (an empty hand) and for numbers outside WeaponNames:
    // either way nothing is to be loaded.
    static std::string WeaponResourcePath(int weaponNo);

    // A uniformly random name for a fighter of this gender (1 female, otherwise
    // male), drawn from the game's generator with one Random::Range call.
    static std::string_view RandomName(int cinsiyet);
};

}  // namespace ob
