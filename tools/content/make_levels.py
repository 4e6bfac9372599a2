#!/usr/bin/env python3
"""Writes the fifty level designs content/resources/Levels/Level1.json .. Level50.json.

    python3 tools/content/make_levels.py

Each design is one object with a LevelDesignScript. The rules every design keeps
(checked by tests/game/level/level_designs_test.cpp):
  - every wave has at least one enemy standing in place when it starts, since only
    deaths move a level on;
  - end points grow along the street and stay on it;
  - every fourth level is a special-boss level: one short wave fought inside the
    fixed bounds -4.5 .. 5.5, ending with the big boss;
  - the other levels grow with the level number in waves, enemies and the kinds of
    enemy met, with reinforcements in every level and a boss at the end from level 3;
  - weapons lie in the street from level 5 on, more of them and more kinds as the
    levels go on, inside the street's depth limits and the fight's bounds; from
    level 12 the level also arms some of the enemies it brings into play;
  - the ordinary enemies of a normal level are few enough that the level's shared
    health gives each of them a short combo's worth (ordinary_count).
Seeded per level, so a rerun writes the same files. The weapons have a random
stream of their own, so they never move the enemies of a design."""

import json
import os
import random

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "resources", "Levels")
ENEMY = "templates/enemies/"
ORDINARY = ["Brawler", "Kicker", "Vixen", "Heavy"]
START = 3.0           # where the hero spawns and the camera's smallest z
STREET_END = 50.0     # the last end point: bosses enter up to 10 units beyond the screen edge (about 8 past it), still on the street
SPECIAL_LEFT, SPECIAL_RIGHT = -4.5, 5.5


def kinds(level):
    """The ordinary enemies met from this level on."""
    if level < 2:
        return ORDINARY[:1]
    if level < 5:
        return ORDINARY[:2]
    if level < 9:
        return ORDINARY[:3]
    return ORDINARY


def still(rnd, template, z):
    return {"_enemy": ENEMY + template, "_position": [round(rnd.uniform(-2.5, 1.5), 2), 0, round(z, 2)]}


def ordinary_count(level):
    """How many ordinary enemies a normal level has. The level's ordinary health
    (10 on Easy at level 1, growing by 5 % a level, times the difficulty's 1.5, 2 or
    3) is shared among them, so their number sets what one of them takes: about
    4 at level 1 rising to about 8.5 at level 50 on Easy, which is two to four
    blows of a hero (punch and kick damage near 2), three to six on Normal, and a
    longer combo on Hard and Insane. Never fewer than two, and never fewer than
    the level before."""
    health = 10.0 * (1 + 0.05 * (level - 1))
    return max(2, int(health / (4.0 + 0.07 * (level - 1))))


def bosses_of(level):
    """The bosses of a normal level. Their health is their own, not shared, so
    they carry the length of the later levels; from level 20 there are two, one
    closing the first wave and one the last, so they never gang up on the hero."""
    if level < 3:
        return []
    if level < 20:
        return ["Boss"]
    if level < 30:
        return ["Boss", "Boss"]
    return ["Boss", "BigBoss"]


def normal_level(level, rnd):
    count = ordinary_count(level)
    # One enemy waits in every wave, and at least one comes in as a reinforcement.
    waves = min(count - 1, 2 + (level - 1) // 16)
    span = (STREET_END - START - 4) / waves
    pool = kinds(level)
    # Every kind of the pool is met once before one comes twice, so a level never
    # meets fewer kinds than the one before.
    enemies = [pool[i % len(pool)] for i in range(count)]
    rnd.shuffle(enemies)
    reinforcements = [enemies[waves + i::waves] for i in range(waves)]
    bosses = bosses_of(level)
    out = []
    for w in range(waves):
        end = START + 4 + span * (w + 1)
        last = w == waves - 1
        lo = end - span + 2
        # The last wave ends with the level's last boss; an earlier boss closes
        # the middle wave (the first of two).
        wave_bosses = []
        if len(bosses) > 1 and w == (waves - 1) // 2 and not last:
            wave_bosses = bosses[:1]
        elif last:
            wave_bosses = bosses[1:] if len(bosses) > 1 and waves > 1 else bosses
        out.append({
            "_maxSpawnEnemyCount": min(2 + level // 10, 6),
            "stillEnemies": [still(rnd, enemies[w], rnd.uniform(lo, end - 1))],
            "waweEnemies": [ENEMY + e for e in reinforcements[w]],
            "bossEnemies": [ENEMY + b for b in wave_bosses],
            "_endPoint": round(end, 2),
        })
    return out


def special_level(level, rnd):
    """The big boss's level, a peak of the curve. Its ordinary enemies have a fixed
    health of their own (a blow or two each), so they come in numbers, a few at a
    time, and keep the hero busy around the boss. The big boss gets up unhurt, so
    it carries the fight; the first of these levels bring fewer of them, so the
    first big boss is a step up from the levels around it, not a wall."""
    pool = kinds(level)
    stills = 1 + min(level // 16, 2)
    return [{
        "_maxSpawnEnemyCount": min(2 + level // 12, 5),
        "stillEnemies": [still(rnd, rnd.choice(pool), rnd.uniform(2.0, SPECIAL_RIGHT - 1)) for _ in range(stills)],
        "waweEnemies": [ENEMY + rnd.choice(pool) for _ in range(2 + level // 4)],
        "bossEnemies": [ENEMY + "BigBoss"],
        "_endPoint": SPECIAL_RIGHT,
    }]


# Weapon numbers (Config::WeaponNames): 1 bat, 2 wrench, 3 crowbar, 4 hammer,
# 5 mallet, 6 knife, 7 gun; the kinds found in the street widen with the level.
FIRST_WEAPON_LEVEL = 5
FIRST_GIFT_LEVEL = 12


def weapon_kinds(level):
    if level < 10:
        return [1, 2, 6]
    if level < 15:
        return [1, 2, 3, 4, 6]
    if level < 20:
        return [1, 2, 3, 4, 5, 6]
    return [1, 2, 3, 4, 5, 6, 7]


def street_weapons(level, special):
    """Weapons lying in the street at the start: none before level 5, then one more
    every five levels, at most six; spread along the street (inside the fixed
    bounds in a special-boss level), a little above the ground so they settle."""
    if level < FIRST_WEAPON_LEVEL:
        return []
    rnd = random.Random(7000 + level)
    count = min(1 + (level - FIRST_WEAPON_LEVEL) // 5, 6)
    lo, hi = (SPECIAL_LEFT + 2, SPECIAL_RIGHT - 1.5) if special else (START + 2, STREET_END - 6)
    kinds = weapon_kinds(level)
    out = []
    for k in range(count):
        z = lo + (hi - lo) * (k + rnd.uniform(0.15, 0.85)) / count
        out.append({"_weapon": rnd.choice(kinds), "_position": [round(rnd.uniform(-2.0, 1.0), 2), 0.3, round(z, 2)]})
    return out


def weapon_gifts(level):
    """Weapons the level hands to the enemies it brings into play, from level 12:
    one-handed ones but the gun, each kept with a chance that grows with the level."""
    if level < FIRST_GIFT_LEVEL:
        return []
    percent = min(10 + (level - FIRST_GIFT_LEVEL), 25)
    return [{"_weapon": w, "_percent": percent} for w in weapon_kinds(level) if w not in (5, 7)]


def drop_crate(level):
    """What a supply crate holds: often a banana, and from level 5 on maybe one of
    the level's weapons (never the gun)."""
    weapons = [w for w in weapon_kinds(level) if w != 7] if level >= 5 else []
    return {"_bananaChance": 40, "_weapons": weapons, "_spawnChance": 35 if weapons else 0}


def design(level):
    rnd = random.Random(1000 + level)
    special = level % 4 == 0
    script = {
        "type": "LevelDesignScript",
        "_level": level,
        "_specialBossScene": special,
        "_dropPercent": 0 if level < 3 else min(5 + level // 2, 30),
        "_dropCratefreqSecond": 8.0,
        "_dropCreateDamage": 6,
        "_dropCrate": drop_crate(level),
        "_giveWeapons": weapon_gifts(level),
        "_streetWeapons": street_weapons(level, special),
        "_down": 2,
        "_up": -3,
        "_startPoint": SPECIAL_LEFT if special else 0,
        "_waves": special_level(level, rnd) if special else normal_level(level, rnd),
    }
    return {"name": "Level%d" % level, "components": [script]}


def main():
    os.makedirs(OUT, exist_ok=True)
    for level in range(1, 51):
        with open(os.path.join(OUT, "Level%d.json" % level), "w") as f:
            json.dump(design(level), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
