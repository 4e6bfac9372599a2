// The progress store and the direct preferences path over the game's store.
#include "game/data/data_functions.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/data/keys.h"

namespace ob {
namespace {
namespace fs = std::filesystem;

class DataStore : public ::testing::Test {
  protected:
    void SetUp() override {
        static int counter = 0;
        folder = fs::path(::testing::TempDir()) /
                 ("ob_data_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(folder);
        prefs.emplace(folder);
        Prefs::SetCurrent(&*prefs);
        Log::SetQuiet(true);
        Log::SetSink([this](LogLevel level, std::string_view m) {
            if (level == LogLevel::Error) errors.emplace_back(m);
        });
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        Log::SetQuiet(false);
        prefs.reset();
        fs::remove_all(folder);
    }
    // Every key the game saves, for heroes and selection slots 0..9.
    static std::vector<std::string> AllKeys() {
        std::vector<std::string> keys;
        for (std::string_view k : {Keys::Oranges,       Keys::Diffuculty,      Keys::SelectedCharacterId,
                                   Keys::Music,         Keys::Sound,           Keys::DynmJoy,
                                   Keys::Haptic,        Keys::LevelsDone,      Keys::CurrentLevelNo,
                                   Keys::CurrentModeNo, Keys::CurrentSkyBoxNo, Keys::CurrentCarNo,
                                   Keys::ConsentValue,  Keys::ConsentTaken,    Keys::StartShowAds,
                                   Keys::HideInit,      Keys::InitFlow,        Keys::ShowCP,
                                   Keys::DualBanner,    Keys::ShowAppOpen,     Keys::AdsPriority})
            keys.emplace_back(k);
        for (int d = 0; d < Config::DifficultyCount; ++d)
            keys.push_back(Keys::CityLevel(d));
        for (int id = 0; id < 10; ++id) {
            for (std::string key : {Keys::CharacterUnlock(id), Keys::HealthUpgrades(id),
                                    Keys::PunchPowerUpgrades(id), Keys::KickPowerUpgrades(id),
                                    Keys::WeaponTecniqueUpgrades(id), Keys::CharacterSelection(id)})
                keys.push_back(key);
        }
        return keys;
    }
    fs::path folder;
    std::optional<Prefs> prefs;
    std::vector<std::string> errors;
};

// [DataFunctions] A fresh install reads 0 under every key, on both paths.
TEST_F(DataStore, FreshStoreReadsZeroEverywhere) {
    for (const std::string& key : AllKeys()) {
        SCOPED_TRACE(key);
        EXPECT_EQ(DataFunctions::GetIntData(key), 0);
        EXPECT_FALSE(DataFunctions::HasData(key));
        EXPECT_EQ(DirectPrefs::GetInt(key), 0);
    }
    EXPECT_TRUE(errors.empty());
}

// [DataFunctions] Saved values replace earlier ones, live in the game's store and
// outlast the run once the world flushes.
TEST_F(DataStore, SavedValuesReplaceEarlierOnesAndPersist) {
    DataFunctions::SaveData(Keys::Oranges, 120);
    DataFunctions::SaveData(Keys::Oranges, 95);
    DataFunctions::SaveData(Keys::PunchPowerUpgrades(3), 2);
    DataFunctions::SaveData(Keys::Music, 0);
    DirectPrefs::SetInt(Keys::LevelsDone, 4);
    EXPECT_EQ(DataFunctions::GetIntData(Keys::Oranges), 95);
    EXPECT_TRUE(DataFunctions::HasData(Keys::Music));  // a stored 0 is present
    EXPECT_EQ(DataFunctions::GetIntData(Keys::Music), 0);
    EXPECT_EQ(Prefs::Current()->GetInt("3.ChPPUC"), 2);
    ASSERT_TRUE(prefs->Flush());

    prefs.emplace(folder);
    Prefs::SetCurrent(&*prefs);
    EXPECT_EQ(DataFunctions::GetIntData("OC"), 95);
    EXPECT_EQ(DataFunctions::GetIntData("3.ChPPUC"), 2);
    EXPECT_EQ(DirectPrefs::GetInt("LevelsDone"), 4);
    EXPECT_TRUE(errors.empty());
}

// [DataFunctions] Without a store reads are 0, writes are dropped, nothing crashes,
// and the absence is logged once each time the store goes missing.
TEST_F(DataStore, WithoutAStoreReadsZeroAndLogsOnce) {
    Prefs::SetCurrent(nullptr);
    DataFunctions::SaveData(Keys::Oranges, 10);
    DirectPrefs::SetInt(Keys::LevelsDone, 1);
    EXPECT_EQ(DataFunctions::GetIntData(Keys::Oranges), 0);
    EXPECT_FALSE(DataFunctions::HasData(Keys::Oranges));
    EXPECT_EQ(DirectPrefs::GetInt(Keys::LevelsDone), 0);
    EXPECT_EQ(errors.size(), 1u);

    Prefs::SetCurrent(&*prefs);
    EXPECT_FALSE(DataFunctions::HasData(Keys::Oranges));  // the dropped write did not land later
    Prefs::SetCurrent(nullptr);
    DataFunctions::GetIntData(Keys::Oranges);
    EXPECT_EQ(errors.size(), 2u);
}

}  // namespace
}  // namespace ob
