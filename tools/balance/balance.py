#!/usr/bin/env python3
"""Plays every level at every difficulty with the autoplayer and writes BALANCE.md.

    python3 tools/balance/balance.py [--game build/release/orangebrawl]
        [--skills 0.3,0.7,1.0] [--seeds 1] [--jobs 3] [--out BALANCE.md]

Each run is a headless game (`--headless --bot --level L --difficulty D --seed S
--bot-skill K`) whose exit summary (the last line of its output) gives the outcome,
the level's length in game seconds and the hero's health left. The report has,
for each difficulty, the win rate per level over every skill and seed, the mean
length of the runs and the mean health left in the runs won, then the win rate
by skill. At most --jobs games run at once (the machine is shared)."""

import argparse
import collections
import concurrent.futures
import json
import os
import subprocess
import tempfile

DIFFICULTIES = ["Easy", "Normal", "Hard", "Insane"]
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def play(game, level, difficulty, seed, skill):
    with tempfile.TemporaryDirectory(prefix="ob-balance-") as data:
        out = subprocess.run(
            [game, "--headless", "--bot", "--level", str(level), "--difficulty", str(difficulty),
             "--seed", str(seed), "--bot-skill", str(skill), "--data-dir", data],
            capture_output=True, text=True, check=True).stdout
    summary = json.loads(out.strip().splitlines()[-1])
    return level, difficulty, seed, skill, summary


def bar(rate):
    return "#" * int(round(rate * 10))


def reading(by):
    """A few sentences on the curve, from the figures themselves."""
    out = ["## Reading", ""]
    def rate(rs):
        return sum(s["outcome"] == "win" for _, s in rs) / max(1, len(rs))
    for d, name in enumerate(DIFFICULTIES):
        bands = []
        for first in range(1, 51, 10):
            rs = [r for level in range(first, first + 10) if level % 4 for r in by[(d, level)]]
            bands.append(rate(rs))
        special = [r for level in range(4, 51, 4) for r in by[(d, level)]]
        neighbours = [r for level in range(4, 51, 4) for n in (level - 1, level + 1) if n <= 50 for r in by[(d, n)]]
        peak = rate(special) < rate(neighbours)
        out.append("- %s: %s of the normal levels won by bands of ten levels; special-boss levels %.0f %% "
                   "against %.0f %% for the levels either side, so they %s."
                   % (name, ", ".join("%.0f %%" % (100 * b) for b in bands), 100 * rate(special),
                      100 * rate(neighbours), "are the peaks" if peak else "are not the peaks"))
    skills = sorted({k for v in by.values() for k, _ in v})
    if len(skills) > 1:
        good, best = skills[-2], skills[-1]
        def at(d, kk):
            return rate([(k, s) for (dd, _), v in by.items() if dd == d for k, s in v if k == kk])
        out.append("- Skill: from %s to %s the win rate changes by %s points on %s." % (
            good, best, ", ".join("%+.0f" % (100 * (at(d, best) - at(d, good))) for d in range(4)),
            ", ".join(DIFFICULTIES)))
    out.append("")
    return out


def report(runs, skills, seeds):
    by = collections.defaultdict(list)
    for level, difficulty, seed, skill, s in runs:
        by[(difficulty, level)].append((skill, s))
    lines = ["# Balance", "",
             "Every level at every difficulty played by the autoplayer (`tools/balance/balance.py`), "
             "at bot skills %s and seeds %s: %d runs. Win rate is over every skill and seed; the length "
             "is the mean game time of a run until it was won or lost; health left is the hero's mean "
             "health at the end of the runs won. Levels marked * are special-boss levels."
             % (", ".join(map(str, skills)), ", ".join(map(str, seeds)), len(runs)), ""]
    for d, name in enumerate(DIFFICULTIES):
        lines += ["## %s" % name, "", "| level | win rate | | length (s) | health left |", "|---|---|---|---|---|"]
        for level in range(1, 51):
            rs = by[(d, level)]
            if not rs:
                continue
            wins = [s for _, s in rs if s["outcome"] == "win"]
            rate = len(wins) / len(rs)
            length = sum(s["game_seconds"] for _, s in rs) / len(rs)
            health = sum(s["hero_health"] for s in wins) / len(wins) if wins else 0
            lines.append("| %d%s | %.0f %% | `%s` | %.0f | %.1f |" % (level, "*" if level % 4 == 0 else "",
                                                                      100 * rate, bar(rate), length, health))
        lines.append("")
    lines += ["## By skill", "", "| difficulty | " + " | ".join("skill %s" % k for k in skills) + " |",
              "|---|" + "---|" * len(skills)]
    for d, name in enumerate(DIFFICULTIES):
        cells = []
        for k in skills:
            rs = [s for (dd, _), v in by.items() if dd == d for kk, s in v if kk == k]
            cells.append("%.0f %%" % (100 * sum(s["outcome"] == "win" for s in rs) / max(1, len(rs))))
        lines.append("| %s | %s |" % (name, " | ".join(cells)))
    lines.append("")
    lines += reading(by)
    return "\n".join(lines)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "release", "orangebrawl"))
    ap.add_argument("--skills", default="0.3,0.7,1.0")
    ap.add_argument("--seeds", default="1")
    ap.add_argument("--jobs", type=int, default=3)
    ap.add_argument("--out", default=os.path.join(ROOT, "BALANCE.md"))
    args = ap.parse_args()
    skills = [float(k) for k in args.skills.split(",")]
    seeds = [int(s) for s in args.seeds.split(",")]
    jobs = [(args.game, level, d, seed, k) for d in range(4) for level in range(1, 51) for seed in seeds
            for k in skills]
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, min(args.jobs, 3))) as pool:
        runs = list(pool.map(lambda j: play(*j), jobs))
    text = report(runs, skills, seeds)
    with open(args.out, "w") as f:
        f.write(text)
    print("wrote", args.out)


if __name__ == "__main__":
    main()
