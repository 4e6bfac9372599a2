#!/usr/bin/env python3
"""Checks that every #include of ours points down the layers.

    python3 tools/check_layers.py [--root DIR]

The layers, from the bottom:
  engine/core                        the object model, time, content, log
  engine/<service>                   one service each, on the core and the services
                                     it names below
  engine/sdl, engine/headless        the two back ends, on the engine; neither sees
                                     the other
  game/                              the game, on the engine's services (never a
                                     back end)
  app/                               the app shell, on the game and the engine
                                     (never a back end)
  main/, tools/, tests/, bench/      may include anything

Prints one line per wrong include ("file:line: LAYER may not include PATH") and
exits 1 when there is any, so CI fails on it."""

import argparse
import pathlib
import re
import sys

BACK_ENDS = ("engine/sdl", "engine/headless")

# What each engine service may use besides itself (the core is always allowed).
# Keep it in step with the DEPS of the ob_module lines in CMakeLists.txt.
ENGINE_SERVICES = {
    "engine/core": set(),
    "engine/prefs": set(),
    "engine/physics": set(),
    "engine/anim": set(),
    "engine/input": set(),
    "engine/audio": set(),
    "engine/device": set(),
    "engine/net": set(),
    "engine/ui": {"engine/input"},
    "engine/ads": {"engine/ui", "engine/input", "engine/device"},
    "engine/render": {"engine/anim", "engine/ui", "engine/input"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def module_of(path):
    """The engine module ("engine/render") or top folder ("game") of a path."""
    parts = pathlib.PurePosixPath(path).parts
    if not parts:
        return ""
    if parts[0] == "engine" and len(parts) > 1:
        return "engine/" + parts[1]
    return parts[0]


def allowed(source_module, target):
    """Whether a file of `source_module` may include the repository path `target`."""
    target_module = module_of(target)
    if target_module not in ("engine", "game", "app", "main") and not target_module.startswith("engine/"):
        return True  # not one of ours (a header beside the file, a test helper)
    if source_module == target_module:
        return True
    if source_module in ENGINE_SERVICES:
        return target_module == "engine/core" or target_module in ENGINE_SERVICES[source_module]
    if source_module in BACK_ENDS:
        return target_module.startswith("engine/") and target_module not in BACK_ENDS
    if source_module == "game":
        return target_module.startswith("engine/") and target_module not in BACK_ENDS
    if source_module == "app":
        return target_module == "game" or (target_module.startswith("engine/") and target_module not in BACK_ENDS)
    return True  # main, tools, tests and benchmarks sit on top


def check(root):
    wrong = []
    for top in ("engine", "game", "app"):
        for path in sorted((root / top).rglob("*")):
            if path.suffix not in (".h", ".hpp", ".cpp", ".cc"):
                continue
            rel = path.relative_to(root).as_posix()
            source_module = module_of(rel)
            if top == "engine" and source_module not in ENGINE_SERVICES and source_module not in BACK_ENDS:
                wrong.append(f"{rel}:1: {source_module} is not a known engine module (add it to {__file__})")
                continue
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                m = INCLUDE.match(line)
                if m and not allowed(source_module, m.group(1)):
                    wrong.append(f"{rel}:{number}: {source_module} may not include {m.group(1)}")
    return wrong


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=pathlib.Path(__file__).resolve().parents[1], type=pathlib.Path)
    args = parser.parse_args()
    wrong = check(args.root)
    for line in wrong:
        print(line)
    if wrong:
        print(f"{len(wrong)} include(s) point up or across the layers")
        return 1
    print("layers: every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
