// The main menu's hero gallery: one display copy of every hero template, stepped
// through in a ring whose last entry announces more heroes; the shown hero's
// name, upgraded stats with their bars, upgrade prices and number of combos;
// buying a locked hero and buying the four upgrades, each up to
// Config::MaximumUpgradeCount times per hero, saved as counts per hero and stat.

#include <string>

#include "engine/core/world.h"
#include "engine/physics/physics_components.h"
#include "engine/ui/widgets.h"
#include "game/audio/make_noise.h"
#include "game/control/player_control.h"
#include "game/data/config.h"
#include "game/data/data_functions.h"
#include "game/data/keys.h"
#include "game/fighter/character_control.h"
#include "game/menu/menu_manager.h"

namespace ob {

namespace {

// The part of a display copy that draws its look: the model node, the copy's
// first child (each hero's whole mannequin is drawn from it).
GameObject* LookPart(const Ref<GameObject>& copy) {
    // Only this child is switched on and off, so the copy itself stays active and its components
    // can still be read. A missing or childless copy gives null, which callers skip.
    GameObject* o = copy.Get();
    if (!o || o->transform()->childCount() == 0) return nullptr;
    return o->transform()->GetChild(0)->gameObject();
}

// The panel's opacity while the shown hero is owned, and while it is for sale.
constexpr float kOwnedPanelAlpha = 1.0f;
constexpr float kForSalePanelAlpha = 0.75f;

// The number and the bar are passed separately because they may use different scales. `fill` is
// the stat divided by its maximum, so a stat of 50 against 200 fills a quarter of the bar.
void FillRow(const UpgradeUI& row, float shown, float fill, int price) {
    if (Text* value = row.Value.Get()) value->SetText(OneDecimal(shown));
    if (Text* text = row.Price.Get()) text->SetText(std::to_string(price));
    if (Image* bar = row.Bar.Get()) bar->SetFillAmount(fill);
}

void ShowButton(const UpgradeUI& row, bool shown) {
    if (GameObject* button = row.Btn.Get()) button->SetActive(shown);
}

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

bool MenuManager::Owned(const PlayerControl& hero) {
    // Buying a hero saves the mark but leaves `_unlocked` alone, so a bought hero is recognised by
    // the saved value.
    return hero._unlocked || DataFunctions::GetIntData(Keys::CharacterUnlock(hero._id)) != 0;
}

void MenuManager::SetupGallery() {
    _chs.clear();
    Transform* holder = _playersHolder ? _playersHolder->transform() : nullptr;
    for (const PrefabRef& hero : _characters) {
        GameObject* copy = hero ? world()->Instantiate(*hero, Vec3{}, Quat{}, holder) : nullptr;
        if (copy) {
            // Written as local values, so the copy stands exactly on the holder wherever the
            // holder is and however it is turned.
            copy->transform()->SetLocalPosition(Vec3{});
            copy->transform()->SetLocalRotation(Quat{});
            // On display only: the fighter never runs and the body stays where it stands.
            if (auto* fighter = copy->GetComponent<CharacterControl>()) fighter->_dontRun = true;
            if (auto* body = copy->GetComponent<Rigidbody>()) body->SetKinematic(true);
        }
        // A missing template still adds an empty entry. `_chs` and `_characters` must share their
        // indices, because PlayGame uses `_characterInd` to pick the template.
        _chs.emplace_back(copy);
    }
    _characterInd = 0;
    // An absent key reads as 0, which could also be a hero's id, so its presence is tested first.
    // Without a saved hero, or when no copy has that id, the gallery opens on entry 0.
    if (DataFunctions::HasData(Keys::SelectedCharacterId)) {
        const int selected = DataFunctions::GetIntData(Keys::SelectedCharacterId);
        for (size_t i = 0; i < _chs.size(); ++i) {
            GameObject* copy = _chs[i].Get();
            const PlayerControl* hero = copy ? copy->GetComponent<PlayerControl>() : nullptr;
            // Matching by id instead of position keeps the choice when the gallery is reordered;
            // if ids repeat, the first one wins.
            if (hero && hero->_id == selected) {
                _characterInd = static_cast<int>(i);
                break;
            }
        }
    }
    ChangeCharacter();
}

void MenuManager::SelectChar(int i) {
    Sfx("CharSelect");
    // With no entries this gives 0, and ChangeCharacter returns before using it as an index.
    _characterInd = StepGallery(_characterInd, i, static_cast<int>(_chs.size()));
    ChangeCharacter();
}

void MenuManager::ChangeCharacter() {
    if (_chs.empty()) return;
    GameObject* shown = _chs[static_cast<size_t>(_characterInd)].Get();
    // Purchases and PlayGame act on this reference, so it has to follow the shown copy. It is null
    // for an entry without a PlayerControl, and the purchase methods then do nothing.
    _playerControl = shown ? shown->GetComponent<PlayerControl>() : nullptr;
    // Everything that depends on the entry is hidden first, so each branch below only has to show
    // what it needs.
    SetShown(_unlockBtn, false);
    SetShown(_playBtn, false);
    SetShown(_commingSoonText, false);
    for (const Ref<GameObject>& copy : _chs)
        if (GameObject* look = LookPart(copy)) look->SetActive(false);
    if (GameObject* look = LookPart(_chs[static_cast<size_t>(_characterInd)])) look->SetActive(true);

    // The last position alone marks the placeholder: with 5 entries it is index 4. A gallery with
    // a single entry therefore shows only the placeholder, and a new hero must be inserted before
    // the last entry.
    if (_characterInd == static_cast<int>(_chs.size()) - 1) {
        // The name of the hero shown before would stand beside the stand-in.
        if (Text* name = _playerName.Get(); name && _playerControl) name->SetText(_playerControl->_name);
        SetShown(_commingSoonText, true);
        if (CanvasGroup* panel = _upgradePanel.Get()) panel->alpha = 0;
        // The invisible panel's buttons go too: nothing there is for sale.
        for (const UpgradeUI* row : {&_healthUI, &_weaponTecniqueUI, &_punchPowerUI, &_kickPowerUI})
            ShowButton(*row, false);
        return;
    }
    PlayerControl* hero = _playerControl.Get();
    if (!hero) return;
    // SetValues goes first because FillUpgradeUI only reads the hero's stat and price fields.
    hero->SetValues();
    FillUpgradeUI();
    if (Owned(*hero)) {
        SetShown(_playBtn, true);
        ActiveDeactiveUpgradeButtons(true);
    } else {
        SetShown(_unlockBtn, true);
        if (Text* price = _unlockPriceText.Get()) price->SetText(std::to_string(hero->_price));
        ActiveDeactiveUpgradeButtons(false);
    }
}

void MenuManager::FillUpgradeUI() {
    const PlayerControl* hero = _playerControl.Get();
    if (!hero) return;
    if (Text* name = _playerName.Get()) name->SetText(hero->_name);
    FillRow(_healthUI, hero->_healthU, hero->_healthU / Config::MaximumPlayerHealth, hero->_healthUpPrice);
    // The text shows ten times the stat while the bar uses the stat itself: 1.2 reads "12.0", but
    // the bar is filled by 1.2 over the maximum.
    FillRow(_weaponTecniqueUI, hero->_weaponTecniqueU * 10,
            hero->_weaponTecniqueU / Config::MaximumPlayerWeaponTecnique, hero->_weaponTecUpPrice);
    if (Text* combos = _comboCount.Get()) {
        const CharacterControl* fighter = hero->GetComponent<CharacterControl>();
        // Punch and kick entries are added together, so 3 and 2 read "5 Combos"; a hero without a
        // fighter shows 0.
        const size_t count = fighter ? fighter->_punches.size() + fighter->_kicks.size() : 0;
        combos->SetText(std::to_string(count) + " Combos");
    }
    FillRow(_punchPowerUI, hero->_punchPowerU, hero->_punchPowerU / Config::MaximumPlayerPunchPower,
            hero->_punchUpgradePrice);
    FillRow(_kickPowerUI, hero->_kickPowerU, hero->_kickPowerU / Config::MaximumPlayerKickPower,
            hero->_kickUpgradePrice);
}

void MenuManager::ActiveDeactiveUpgradeButtons(bool AcDe) {
    if (CanvasGroup* panel = _upgradePanel.Get()) panel->alpha = AcDe ? kOwnedPanelAlpha : kForSalePanelAlpha;
    for (const UpgradeUI* row : {&_healthUI, &_weaponTecniqueUI, &_punchPowerUI, &_kickPowerUI})
        ShowButton(*row, AcDe);
    // Must come after the loop, which shows all four buttons for an owned hero, including those of
    // stats already at the maximum.
    CheckUpgradeCounts();
}

void MenuManager::CheckUpgradeCounts() {
    const PlayerControl* hero = _playerControl.Get();
    if (!hero) return;
    const int id = hero->_id;
    // Pairs each row with this hero's saved count. The rows are references into the menu, so
    // nothing is copied and the table is valid only within this call.
    const struct {
        const UpgradeUI& row;
        std::string key;
    } stats[] = {{_healthUI, Keys::HealthUpgrades(id)},
                 {_weaponTecniqueUI, Keys::WeaponTecniqueUpgrades(id)},
                 {_punchPowerUI, Keys::PunchPowerUpgrades(id)},
                 {_kickPowerUI, Keys::KickPowerUpgrades(id)}};
    // This only hides buttons and never brings one back; showing them is left to
    // ActiveDeactiveUpgradeButtons.
    for (const auto& stat : stats)
        if (DataFunctions::GetIntData(stat.key) >= Config::MaximumUpgradeCount) ShowButton(stat.row, false);
}

void MenuManager::BuyUpgrade(int price, const std::string& key) {
    // Having exactly the price is enough. The upgrade limit is not tested here: it is kept by
    // CheckUpgradeCounts hiding the button.
    if (_orangeCount < price) return;
    // The new total is passed, not the increase: an absent count reads as 0, so the first purchase
    // saves 1.
    UpgradePlayer(key, DataFunctions::GetIntData(key) + 1, price);
}

void MenuManager::UpgradeHealth() {
    // Price and key must name the same stat of the same hero, or one stat would be paid for and
    // another raised; the three methods below follow this pattern.
    if (const PlayerControl* hero = _playerControl.Get())
        BuyUpgrade(hero->_healthUpPrice, Keys::HealthUpgrades(hero->_id));
}

void MenuManager::UpgradeWeaponTecnique() {
    if (const PlayerControl* hero = _playerControl.Get())
        BuyUpgrade(hero->_weaponTecUpPrice, Keys::WeaponTecniqueUpgrades(hero->_id));
}

void MenuManager::UpgradePunchPower() {
    if (const PlayerControl* hero = _playerControl.Get())
        BuyUpgrade(hero->_punchUpgradePrice, Keys::PunchPowerUpgrades(hero->_id));
}

void MenuManager::UpgradeKickPower() {
    if (const PlayerControl* hero = _playerControl.Get())
        BuyUpgrade(hero->_kickUpgradePrice, Keys::KickPowerUpgrades(hero->_id));
}

void MenuManager::UpgradePlayer(const std::string& key, int value, int price) {
    SetOrangeCount(-price);
    // Saved before SetValues, which is given no count and so depends on the stored one. The panel
    // is then refilled with the new stats, and the button goes if this purchase reached the
    // maximum.
    DataFunctions::SaveData(key, value);
    if (PlayerControl* hero = _playerControl.Get()) hero->SetValues();
    FillUpgradeUI();
    CheckUpgradeCounts();
}

void MenuManager::UnlockCharacter() {
    const PlayerControl* hero = _playerControl.Get();
    if (!hero) return;
    const int price = hero->_price;
    if (_orangeCount < price) return;
    SetOrangeCount(-price);
    DataFunctions::SaveData(Keys::CharacterUnlock(hero->_id), 1);
    // The buttons are swapped directly, without ChangeCharacter, since the stats and prices on the
    // panel are already this hero's. The last call restores full opacity and shows the upgrade
    // buttons that are still below the limit.
    SetShown(_unlockBtn, false);
    SetShown(_playBtn, true);
    ActiveDeactiveUpgradeButtons(true);
}

}  // namespace ob
