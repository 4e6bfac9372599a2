#!/usr/bin/env python3
"""Writes the breakable street props and their pickups:

    python3 tools/content/make_props.py

- templates/props/<Name>.json: a wooden crate, a barrel, a cardboard box stack
  and a trash can, each a kinematic body on the layer "DestroyableObject" with
  BreakableObj, its intact model (first child) and its broken pieces with a
  Flicker (second child);
- resources/Crate.json: the supply crate the level driver drops from the sky;
- resources/Banana.json: the banana a broken prop may let out.

Each prop carries its lift clips (the lifter's lifting clip and carrying idle),
its throw attack, damage and contents; the level driver gives every prop 0..4
oranges at set-up, so the templates hold none."""

import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")

LIFT = {"_animation": "anim/fighter/combat/Lift"}
CARRY = {"_animation": "anim/fighter/combat/LiftCarry"}


def throw_attack(length, height, knock_down=True):
    return {"Attack": {"_animation": "anim/fighter/combat/LiftThrow"}, "_attackType": "FaceAttack",
            "_attackDirection": "Right", "_hitPosition": 1.4, "_poweredAttack": True, "_knockDown": knock_down,
            "CollSize": [length, height]}


def mesh(primitive, color, position, scale, rotation=None, name=None):
    o = {"name": name or primitive, "position": position, "scale": scale,
         "components": [{"type": "MeshRenderer", "primitive": primitive, "color": color}]}
    if rotation:
        o["rotation"] = rotation
    return o


def pieces(color, size, count=6):
    """Broken pieces: planks and shards lying flat around the spot, a little
    scattered (deterministic, so the generator writes the same file)."""
    out = []
    for i in range(count):
        angle = i * 61 % 360
        x = round(((i * 37) % 9 - 4) / 10 * size, 2)
        z = round(((i * 53) % 11 - 5) / 10 * size, 2)
        out.append(mesh("Box", color, [x, 0.04, z], [round(0.55 * size, 2), 0.06, round(0.16 * size, 2)],
                        [0, angle, (i * 17) % 25], "Piece%d" % (i + 1)))
    return {"name": "Pieces", "components": [{"type": "Flicker", "Duration": 1.0}], "children": out}


def prop(name, collider, model, broken, sound, damage, banana, weapons, weapon_chance, mass=6):
    return {
        "name": name,
        "layer": "DestroyableObject",
        "components": [
            {"type": "Rigidbody", "mass": mass, "isKinematic": True, "angularDrag": 0.5},
            collider,
            {"type": "BreakableObj", "_breakSound": sound, "_liftAnimation": LIFT, "_liftOwerWriteAnimation": CARRY,
             "_throwAttack": throw_attack(1.4, 0.9), "_throwDamage": damage, "_throwForce": [6, 2.5],
             "_spawnBananaChance": banana, "_spawnWeapons": weapons, "_spawnChance": weapon_chance},
        ],
        "children": [model, broken],
    }


WOOD = [0.62, 0.42, 0.2]
WOOD_DARK = [0.45, 0.29, 0.13]
STEEL = [0.5, 0.53, 0.56]
RED = [0.72, 0.18, 0.12]
CARD = [0.76, 0.6, 0.38]
GREEN = [0.22, 0.4, 0.26]


def wooden_crate():
    s = 0.8
    model = {"name": "Model", "position": [0, s / 2, 0], "children": [
        mesh("Box", WOOD, [0, 0, 0], [s, s, s], name="Body"),
        mesh("Box", WOOD_DARK, [0, 0, 0], [s * 1.02, s * 0.14, s * 1.02], name="Band"),
        mesh("Box", WOOD_DARK, [0, 0, 0], [s * 1.02, s * 1.02, s * 0.14], name="Cross")]}
    return prop("WoodenCrate", {"type": "BoxCollider", "size": [s, s, s], "center": [0, s / 2, 0]}, model,
                pieces(WOOD, 1.0), "WoodBreak", 5.0, 15, [1, 2, 3], 20)


def barrel():
    model = {"name": "Model", "position": [0, 0.5, 0], "children": [
        mesh("Cylinder", RED, [0, 0, 0], [0.7, 0.5, 0.7], name="Body"),
        mesh("Cylinder", STEEL, [0, 0.3, 0], [0.72, 0.04, 0.72], name="HoopTop"),
        mesh("Cylinder", STEEL, [0, -0.3, 0], [0.72, 0.04, 0.72], name="HoopBottom")]}
    return prop("Barrel", {"type": "BoxCollider", "size": [0.7, 1.0, 0.7], "center": [0, 0.5, 0]}, model,
                pieces(RED, 0.9), "BarrelBreak", 6.0, 10, [4, 5], 15, mass=8)


def box_stack():
    model = {"name": "Model", "position": [0, 0, 0], "children": [
        mesh("Box", CARD, [0, 0.25, 0], [0.7, 0.5, 0.7], name="Bottom"),
        mesh("Box", CARD, [0.05, 0.72, -0.04], [0.56, 0.44, 0.56], [0, 12, 0], "Top"),
        mesh("Box", [0.6, 0.46, 0.28], [0, 0.5, 0], [0.72, 0.03, 0.72], name="Tape")]}
    return prop("BoxStack", {"type": "BoxCollider", "size": [0.7, 0.95, 0.7], "center": [0, 0.47, 0]}, model,
                pieces(CARD, 0.8, 5), "WoodBreak", 3.0, 25, [6], 10, mass=3)


def trash_can():
    model = {"name": "Model", "position": [0, 0.45, 0], "children": [
        mesh("Cylinder", GREEN, [0, 0, 0], [0.6, 0.45, 0.6], name="Body"),
        mesh("Cylinder", STEEL, [0, 0.47, 0], [0.66, 0.04, 0.66], name="Lid")]}
    return prop("TrashCan", {"type": "BoxCollider", "size": [0.6, 0.95, 0.6], "center": [0, 0.47, 0]}, model,
                pieces(GREEN, 0.8, 5), "BarrelBreak", 4.0, 20, [2, 6], 10, mass=5)


def supply_crate():
    """The crate from the sky: the level driver fills its contents, damage and
    throw from the level design, so its own values are only defaults."""
    s = 0.9
    model = {"name": "Model", "position": [0, s / 2, 0], "children": [
        mesh("Box", [0.35, 0.45, 0.22], [0, 0, 0], [s, s, s], name="Body"),
        mesh("Box", [0.95, 0.8, 0.1], [0, 0, 0], [s * 1.02, s * 0.18, s * 1.02], name="Stripe")]}
    crate = prop("Crate", {"type": "BoxCollider", "size": [s, s, s], "center": [0, s / 2, 0]}, model,
                 pieces([0.35, 0.45, 0.22], 1.1), "WoodBreak", 0.0, 0, [], 100, mass=10)
    crate["components"][2]["_throwAttack"] = throw_attack(1.2, 1.0, knock_down=False)
    return crate


def banana():
    return {
        "name": "Banana",
        "tag": "Banana",
        "layer": "Item",
        "components": [
            # A banana lies where it lands: it slides to a stop but never rolls off
            # down the street, where whoever goes for it would follow it.
            {"type": "Rigidbody", "mass": 2, "freezeRotation": True},
            {"type": "SphereCollider", "radius": 0.12, "center": [0, 0.12, 0], "friction": 0.7,
             "bounciness": 0.3},
            {"type": "Banana", "_healthPercent": 30, "_pickUpRange": 1.2},
        ],
        "children": [
            {"name": "Fruit", "position": [0, 0.12, 0], "children": [
                mesh("Capsule", [1, 0.88, 0.15], [0, 0, 0], [0.14, 0.2, 0.14], [0, 0, 70], "Left"),
                mesh("Capsule", [1, 0.88, 0.15], [0.06, 0, 0.05], [0.14, 0.2, 0.14], [0, 40, 80], "Right")]},
            {"name": "PickUpEffect", "layer": "Effects", "components": [
                {"type": "ParticleEffect", "kind": "Hit", "color": [1, 0.95, 0.3], "size": 0.6,
                 "lifetime": 0.35}]},
        ],
    }


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    for p in (wooden_crate(), barrel(), box_stack(), trash_can()):
        write(os.path.join(ROOT, "templates", "props", p["name"] + ".json"), p)
    write(os.path.join(ROOT, "resources", "Crate.json"), supply_crate())
    write(os.path.join(ROOT, "resources", "Banana.json"), banana())


if __name__ == "__main__":
    main()
