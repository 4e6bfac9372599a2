#!/usr/bin/env python3
"""Writes the street backdrop templates (one per gameplay street): ground, sidewalk, curb, building fronts
with windows and doors, lamp posts, a few props and the street's own landmarks (a bus stop, a harbour,
a market, a gate, a subway entrance, a clock tower, neon signs, a construction site, gardens, a river),
as MeshRenderer objects.

    python3 tools/content/make_street.py      # rewrites content/templates/street/*.json

Each backdrop is seeded, so the same palette gives the same street every time.
The street runs along z; x is depth (the camera looks from +x); y is up."""

import json
import os
import random

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "templates", "street")


def mesh(name, prim, pos, scale, color, shine=False, rot=None):
    o = {"name": name, "position": [round(v, 3) for v in pos], "scale": [round(v, 3) for v in scale],
         "components": [{"type": "MeshRenderer", "primitive": prim, "color": color}]}
    if shine:
        o["components"][0]["shine"] = True
    if rot:
        o["rotation"] = rot
    return o


def street(name, seed, walls, trims, asphalt, z0=-40.0, z1=90.0):
    rnd = random.Random(seed)
    kids = []
    length = z1 - z0
    mid = (z0 + z1) / 2
    kids.append(mesh("Asphalt", "Box", [0, -0.1, mid], [14, 0.2, length], asphalt))
    for i, z in enumerate(range(int(z0), int(z1), 6)):  # lane markings
        kids.append(mesh(f"Lane{i}", "Box", [1.6, 0.005, z + 1.5], [0.15, 0.01, 2.2], [0.92, 0.9, 0.78]))
    kids.append(mesh("Curb", "Box", [-3.6, 0.08, mid], [0.3, 0.16, length], [0.62, 0.62, 0.6]))
    kids.append(mesh("Sidewalk", "Box", [-5.5, 0.07, mid], [3.6, 0.14, length], [0.7, 0.68, 0.64]))
    z = z0
    b = 0
    while z < z1:
        width = rnd.uniform(6, 11)
        height = rnd.uniform(6, 15)
        wall = rnd.choice(walls)
        trim = rnd.choice(trims)
        cz = z + width / 2
        kids.append(mesh(f"Building{b}", "Box", [-9.5, height / 2, cz], [4, height, width - 0.3], wall))
        kids.append(mesh(f"Roof{b}", "Box", [-7.45, height + 0.15, cz], [0.3, 0.3, width - 0.2], trim))
        rows = int((height - 3) / 2.4)
        cols = max(1, int((width - 1.5) / 2.0))
        for r in range(rows):
            for c in range(cols):
                wz = z + 1.2 + c * ((width - 2.4) / max(1, cols - 1) if cols > 1 else 0) + (0 if cols > 1 else width / 2 - 1.2)
                wy = 3.6 + r * 2.4
                lit = rnd.random() < 0.25
                color = [0.98, 0.86, 0.55] if lit else [0.32, 0.42, 0.52]
                kids.append(mesh(f"Window{b}_{r}_{c}", "Box", [-7.48, wy, wz], [0.06, 1.3, 1.0], color, shine=True))
        door_z = z + rnd.uniform(1.5, width - 1.5)
        kids.append(mesh(f"Door{b}", "Box", [-7.47, 1.15, door_z], [0.06, 2.3, 1.3], trim))
        kids.append(mesh(f"Awning{b}", "Box", [-7.0, 2.6, door_z], [1.0, 0.12, 1.9], rnd.choice(trims)))
        z += width
        b += 1
    for i, lz in enumerate(range(int(z0) + 4, int(z1), 14)):  # lamp posts
        kids.append(mesh(f"LampPost{i}", "Cylinder", [-4.0, 2.2, lz], [0.14, 2.2, 0.14], [0.22, 0.24, 0.26], shine=True))
        kids.append(mesh(f"LampArm{i}", "Box", [-3.5, 4.35, lz], [1.1, 0.1, 0.1], [0.22, 0.24, 0.26]))
        kids.append(mesh(f"Lamp{i}", "Sphere", [-3.0, 4.25, lz], [0.35, 0.3, 0.35], [1.0, 0.95, 0.8], shine=True))
    for i in range(8):  # bins and boxes on the sidewalk
        pz = rnd.uniform(z0 + 5, z1 - 5)
        if rnd.random() < 0.5:
            kids.append(mesh(f"Bin{i}", "Cylinder", [-5.8, 0.55, pz], [0.6, 0.45, 0.6], [0.2, 0.42, 0.26], shine=True))
        else:
            kids.append(mesh(f"Box{i}", "Box", [-6.2, 0.5, pz], [0.9, 0.8, 0.9], [0.62, 0.45, 0.26]))
    # The near side, toward the camera: the road goes on to a curb and a pavement
    # wide enough that no framing of the fight, however far the camera pulls back,
    # shows ground beyond the street at the bottom of the screen.
    kids.append(mesh("NearRoad", "Box", [11.0, -0.1, mid], [8, 0.2, length], asphalt))
    kids.append(mesh("NearCurb", "Box", [15.15, 0.08, mid], [0.3, 0.16, length], [0.62, 0.62, 0.6]))
    kids.append(mesh("NearSidewalk", "Box", [27.0, 0.07, mid], [23.4, 0.14, length], [0.5, 0.49, 0.47]))
    kids += LANDMARKS[name](rnd, z0, z1)
    return {"name": name, "children": kids}


# ---------------------------------------------------------------- landmarks
# Each street has its own landmarks and props, so a player knows where they
# are: they stand on the pavement and between the fronts (x from -4 back to -12),
# behind the fight, and repeat along the street.

def along(z0, z1, step, offset=0.0):
    return [z for z in range(int(z0 + offset), int(z1), step)]


def bus_stops(rnd, z0, z1):
    out = []
    for i, z in enumerate(along(z0, z1, 36, 10)):
        for k, dz in enumerate((-1.2, 1.2)):
            out.append(mesh(f"ShelterPost{i}_{k}", "Box", [-5.9, 1.2, z + dz], [0.08, 2.4, 0.08], [0.3, 0.32, 0.35], shine=True))
        out.append(mesh(f"ShelterRoof{i}", "Box", [-6.0, 2.45, z], [1.3, 0.1, 2.8], [0.85, 0.2, 0.15]))
        out.append(mesh(f"ShelterGlass{i}", "Box", [-6.55, 1.3, z], [0.04, 1.9, 2.5], [0.6, 0.75, 0.85], shine=True))
        out.append(mesh(f"ShelterBench{i}", "Box", [-6.2, 0.45, z], [0.5, 0.1, 2.0], [0.45, 0.3, 0.18]))
        out.append(mesh(f"BusSign{i}", "Box", [-5.2, 2.3, z + 1.8], [0.06, 0.6, 0.6], [0.2, 0.45, 0.85], shine=True))
    for i, z in enumerate(along(z0, z1, 36, 28)):  # a newsstand
        out.append(mesh(f"Kiosk{i}", "Box", [-6.2, 1.1, z], [1.4, 2.2, 1.8], [0.2, 0.4, 0.3]))
        out.append(mesh(f"KioskRoof{i}", "Box", [-6.0, 2.3, z], [1.8, 0.15, 2.2], [0.9, 0.8, 0.2]))
    return out


def harbour(rnd, z0, z1):
    out = []
    colors = [[0.8, 0.25, 0.15], [0.15, 0.4, 0.7], [0.9, 0.65, 0.1], [0.25, 0.55, 0.3]]
    for i, z in enumerate(along(z0, z1, 18, 6)):  # stacked shipping containers
        for level in range(rnd.randint(1, 3)):
            out.append(mesh(f"Container{i}_{level}", "Box", [-6.4, 0.65 + level * 1.3, z + rnd.uniform(-0.4, 0.4)],
                            [2.2, 1.25, 5.0], rnd.choice(colors)))
    for i, z in enumerate(along(z0, z1, 45, 20)):  # a harbour crane over the roofs
        out.append(mesh(f"CraneTower{i}", "Box", [-12.5, 9.0, z], [0.8, 18.0, 0.8], [0.95, 0.6, 0.1]))
        out.append(mesh(f"CraneJib{i}", "Box", [-10.0, 17.5, z], [6.0, 0.6, 0.6], [0.95, 0.6, 0.1]))
        out.append(mesh(f"CraneCable{i}", "Box", [-7.5, 13.5, z], [0.05, 8.0, 0.05], [0.2, 0.2, 0.2]))
    for i, z in enumerate(along(z0, z1, 7, 2)):  # bollards on the quay edge
        out.append(mesh(f"Bollard{i}", "Cylinder", [-4.1, 0.35, z], [0.3, 0.35, 0.3], [0.15, 0.15, 0.17], shine=True))
    return out


def market(rnd, z0, z1):
    out = []
    stripes = [[0.85, 0.15, 0.15], [0.15, 0.5, 0.25], [0.2, 0.35, 0.75], [0.95, 0.75, 0.15]]
    fruit = [[0.95, 0.55, 0.1], [0.8, 0.1, 0.1], [0.4, 0.75, 0.2], [0.95, 0.85, 0.2]]
    for i, z in enumerate(along(z0, z1, 9, 3)):  # market stalls with striped awnings
        out.append(mesh(f"StallTable{i}", "Box", [-5.8, 0.5, z], [1.4, 1.0, 2.6], [0.55, 0.38, 0.22]))
        for k, color in enumerate((rnd.choice(stripes), [0.95, 0.95, 0.92], rnd.choice(stripes))):
            out.append(mesh(f"StallAwning{i}_{k}", "Box", [-5.8, 2.3, z - 0.87 + k * 0.87], [1.8, 0.08, 0.87], color))
        for k in (-1, 1):
            out.append(mesh(f"StallPole{i}_{k}", "Box", [-5.1, 1.15, z + k * 1.25], [0.06, 2.3, 0.06], [0.3, 0.3, 0.3]))
        for k in range(5):
            out.append(mesh(f"Fruit{i}_{k}", "Sphere", [-5.8 + rnd.uniform(-0.4, 0.4), 1.12, z - 1.0 + k * 0.5],
                            [0.3, 0.25, 0.3], rnd.choice(fruit)))
    return out


def chinatown(rnd, z0, z1):
    out = []
    red, gold = [0.8, 0.1, 0.08], [0.95, 0.78, 0.2]
    for i, z in enumerate(along(z0, z1, 40, 12)):  # a gate across the pavement
        for k in (-2.2, 2.2):
            out.append(mesh(f"GatePillar{i}_{k}", "Cylinder", [-5.6, 2.4, z + k], [0.4, 2.4, 0.4], red, shine=True))
        out.append(mesh(f"GateBeam{i}", "Box", [-5.6, 4.9, z], [0.7, 0.4, 5.6], red))
        out.append(mesh(f"GateRoof{i}", "Box", [-5.6, 5.35, z], [1.2, 0.25, 6.4], [0.15, 0.35, 0.2]))
        out.append(mesh(f"GatePlaque{i}", "Box", [-5.2, 4.4, z], [0.06, 0.5, 1.4], gold, shine=True))
    for i, z in enumerate(along(z0, z1, 3, 1)):  # a string of lanterns
        out.append(mesh(f"Lantern{i}", "Sphere", [-6.8, 3.4 + 0.15 * (i % 2), z], [0.4, 0.5, 0.4], red, shine=True))
    return out


def downtown(rnd, z0, z1):
    out = []
    for i, z in enumerate(along(z0, z1, 30, 4)):  # glass towers behind the fronts
        h = rnd.uniform(22, 34)
        out.append(mesh(f"Tower{i}", "Box", [-15.0, h / 2, z], [5, h, 7], [0.35, 0.5, 0.62], shine=True))
    for i, z in enumerate(along(z0, z1, 34, 16)):  # a subway entrance
        out.append(mesh(f"SubwayStairs{i}", "Box", [-5.8, 0.02, z], [1.6, 0.05, 3.0], [0.12, 0.12, 0.14]))
        for k in (-1, 1):
            out.append(mesh(f"SubwayRail{i}_{k}", "Box", [-5.8 + k * 0.8, 0.55, z], [0.06, 1.0, 3.0], [0.1, 0.45, 0.25], shine=True))
        out.append(mesh(f"SubwayPost{i}", "Cylinder", [-4.8, 1.4, z - 1.6], [0.1, 1.4, 0.1], [0.1, 0.45, 0.25]))
        out.append(mesh(f"SubwaySign{i}", "Sphere", [-4.8, 2.9, z - 1.6], [0.45, 0.45, 0.45], [0.95, 0.95, 0.85], shine=True))
    return out


def old_town(rnd, z0, z1):
    out = []
    for i, z in enumerate(along(z0, z1, 44, 14)):  # a clock tower
        out.append(mesh(f"ClockTower{i}", "Box", [-12.0, 10.0, z], [3.0, 20.0, 3.0], [0.75, 0.65, 0.48]))
        out.append(mesh(f"ClockFace{i}", "Cylinder", [-10.45, 16.5, z], [1.6, 0.05, 1.6], [0.95, 0.93, 0.85], rot=[0, 0, 90]))
        out.append(mesh(f"ClockSpire{i}", "Box", [-12.0, 21.0, z], [1.6, 2.0, 1.6], [0.35, 0.4, 0.38]))
    for i, z in enumerate(along(z0, z1, 44, 34)):  # a fountain on the pavement
        out.append(mesh(f"FountainBasin{i}", "Cylinder", [-5.8, 0.3, z], [2.2, 0.3, 2.2], [0.7, 0.68, 0.62]))
        out.append(mesh(f"FountainWater{i}", "Cylinder", [-5.8, 0.5, z], [1.9, 0.05, 1.9], [0.35, 0.6, 0.85], shine=True))
        out.append(mesh(f"FountainColumn{i}", "Cylinder", [-5.8, 1.1, z], [0.3, 0.8, 0.3], [0.7, 0.68, 0.62]))
    return out


def neon(rnd, z0, z1):
    out = []
    glow = [[1.0, 0.2, 0.7], [0.2, 0.9, 1.0], [0.9, 1.0, 0.2], [0.6, 0.3, 1.0]]
    for i, z in enumerate(along(z0, z1, 5, 2)):  # neon signs on the fronts
        w = rnd.uniform(1.5, 3.5)
        out.append(mesh(f"Neon{i}", "Box", [-7.35, rnd.uniform(3.5, 7.5), z], [0.08, rnd.uniform(0.3, 0.8), w],
                        rnd.choice(glow), shine=True))
    for i, z in enumerate(along(z0, z1, 24, 10)):  # a tall vertical sign and an arcade
        out.append(mesh(f"NeonTower{i}", "Box", [-6.9, 5.5, z], [0.3, 5.0, 0.7], rnd.choice(glow), shine=True))
        out.append(mesh(f"Arcade{i}", "Box", [-6.2, 0.95, z + 3], [0.8, 1.9, 0.7], [0.15, 0.1, 0.25]))
        out.append(mesh(f"ArcadeScreen{i}", "Box", [-5.78, 1.35, z + 3], [0.04, 0.5, 0.5], rnd.choice(glow), shine=True))
    return out


def construction(rnd, z0, z1):
    out = []
    yellow, grey = [0.95, 0.7, 0.1], [0.55, 0.55, 0.55]
    for i, z in enumerate(along(z0, z1, 40, 8)):  # scaffolding in front of a site
        for r in range(4):
            out.append(mesh(f"ScaffoldDeck{i}_{r}", "Box", [-7.0, 1.5 + r * 2.0, z], [0.9, 0.08, 6.0], [0.55, 0.4, 0.25]))
        for k in range(4):
            out.append(mesh(f"ScaffoldPole{i}_{k}", "Cylinder", [-6.6, 4.5, z - 3 + k * 2], [0.08, 4.5, 0.08], grey, shine=True))
        out.append(mesh(f"SiteCraneTower{i}", "Box", [-13.0, 11.0, z + 6], [0.7, 22.0, 0.7], yellow))
        out.append(mesh(f"SiteCraneJib{i}", "Box", [-13.0, 21.8, z + 9], [0.5, 0.5, 12.0], yellow))
    for i, z in enumerate(along(z0, z1, 4, 1)):  # traffic cones and barriers
        if i % 3 == 2:
            out.append(mesh(f"Barrier{i}", "Box", [-4.4, 0.5, z], [0.2, 0.35, 1.8], [0.95, 0.45, 0.1], shine=True))
        else:
            out.append(mesh(f"Cone{i}", "Cylinder", [-4.2, 0.3, z], [0.25, 0.3, 0.25], [1.0, 0.45, 0.05], shine=True))
    return out


def suburb(rnd, z0, z1):
    out = []
    for i, z in enumerate(along(z0, z1, 8, 3)):  # trees along the pavement
        h = rnd.uniform(2.0, 3.0)
        out.append(mesh(f"TreeTrunk{i}", "Cylinder", [-5.0, h / 2, z], [0.25, h / 2, 0.25], [0.4, 0.28, 0.16]))
        out.append(mesh(f"TreeCrown{i}", "Sphere", [-5.0, h + 0.8, z], [2.0, 1.9, 2.0],
                        [0.2 + rnd.uniform(0, 0.1), 0.5 + rnd.uniform(0, 0.15), 0.2]))
    for i, z in enumerate(along(z0, z1, 2, 0)):  # a white picket fence
        out.append(mesh(f"Picket{i}", "Box", [-7.0, 0.45, z], [0.06, 0.9, 0.14], [0.95, 0.95, 0.92]))
    for i, z in enumerate(along(z0, z1, 16, 7)):  # mailboxes
        out.append(mesh(f"MailPost{i}", "Box", [-6.4, 0.5, z], [0.08, 1.0, 0.08], [0.35, 0.25, 0.15]))
        out.append(mesh(f"Mailbox{i}", "Box", [-6.4, 1.1, z], [0.35, 0.3, 0.5], [0.2, 0.35, 0.75], shine=True))
    return out


def riverside(rnd, z0, z1):
    out = []
    out.append(mesh("River", "Box", [-13.0, -0.2, (z0 + z1) / 2], [6.0, 0.1, z1 - z0], [0.2, 0.42, 0.6], shine=True))
    for i, z in enumerate(along(z0, z1, 2, 0)):  # the embankment railing
        out.append(mesh(f"RailPost{i}", "Box", [-7.2, 0.55, z], [0.08, 1.1, 0.08], [0.15, 0.2, 0.18], shine=True))
    out.append(mesh("RailTop", "Box", [-7.2, 1.1, (z0 + z1) / 2], [0.1, 0.08, z1 - z0], [0.15, 0.2, 0.18], shine=True))
    for i, z in enumerate(along(z0, z1, 48, 18)):  # a bridge over the river
        out.append(mesh(f"BridgeDeck{i}", "Box", [-13.0, 4.0, z], [8.0, 0.6, 5.0], [0.55, 0.5, 0.45]))
        for k in (-1, 1):
            out.append(mesh(f"BridgePier{i}_{k}", "Box", [-13.0 + k * 2.5, 1.9, z], [1.0, 4.0, 1.6], [0.5, 0.46, 0.4]))
    for i, z in enumerate(along(z0, z1, 12, 6)):  # willows and benches
        out.append(mesh(f"Willow{i}", "Sphere", [-6.0, 2.6, z], [2.2, 2.6, 2.2], [0.35, 0.55, 0.3]))
        out.append(mesh(f"WillowTrunk{i}", "Cylinder", [-6.0, 0.9, z], [0.22, 0.9, 0.22], [0.35, 0.25, 0.15]))
        out.append(mesh(f"Bench{i}", "Box", [-4.6, 0.45, z + 3], [0.5, 0.1, 1.6], [0.45, 0.3, 0.18]))
    return out


LANDMARKS = {
    "CityBlock": bus_stops, "HarbourRow": harbour, "BrickLane": market, "Chinatown": chinatown,
    "Downtown": downtown, "OldTown": old_town, "NeonStrip": neon, "Industrial": construction,
    "Suburb": suburb, "Riverside": riverside,
}


STREETS = {
    "CityBlock": dict(seed=1, walls=[[0.78, 0.52, 0.38], [0.72, 0.66, 0.55], [0.55, 0.6, 0.68], [0.82, 0.74, 0.56]],
                      trims=[[0.32, 0.22, 0.18], [0.85, 0.3, 0.22], [0.2, 0.35, 0.5]], asphalt=[0.27, 0.28, 0.3]),
    # The backdrops of the other gameplay streets, each with its own look.
    "HarbourRow": dict(seed=2, walls=[[0.42, 0.5, 0.58], [0.36, 0.44, 0.5], [0.6, 0.64, 0.66]],
                       trims=[[0.9, 0.9, 0.88], [0.16, 0.2, 0.28]], asphalt=[0.3, 0.32, 0.34]),
    "BrickLane": dict(seed=3, walls=[[0.62, 0.26, 0.2], [0.55, 0.22, 0.18], [0.7, 0.35, 0.25]],
                      trims=[[0.9, 0.85, 0.75], [0.2, 0.2, 0.2]], asphalt=[0.22, 0.22, 0.24]),
    "Chinatown": dict(seed=4, walls=[[0.85, 0.2, 0.15], [0.9, 0.7, 0.25], [0.75, 0.15, 0.18]],
                      trims=[[0.95, 0.8, 0.2], [0.15, 0.1, 0.08]], asphalt=[0.25, 0.24, 0.25]),
    "Downtown": dict(seed=5, walls=[[0.55, 0.6, 0.65], [0.45, 0.5, 0.58], [0.7, 0.72, 0.75]],
                     trims=[[0.2, 0.4, 0.6], [0.85, 0.88, 0.9]], asphalt=[0.32, 0.33, 0.35]),
    "OldTown": dict(seed=6, walls=[[0.88, 0.8, 0.62], [0.82, 0.72, 0.5], [0.9, 0.86, 0.72]],
                    trims=[[0.45, 0.3, 0.18], [0.3, 0.45, 0.3]], asphalt=[0.36, 0.34, 0.3]),
    "NeonStrip": dict(seed=7, walls=[[0.2, 0.16, 0.3], [0.14, 0.18, 0.26], [0.28, 0.12, 0.3]],
                      trims=[[1.0, 0.2, 0.7], [0.2, 0.9, 1.0], [0.9, 1.0, 0.2]], asphalt=[0.16, 0.16, 0.2]),
    "Industrial": dict(seed=8, walls=[[0.5, 0.48, 0.44], [0.42, 0.4, 0.36], [0.58, 0.5, 0.4]],
                       trims=[[0.8, 0.55, 0.1], [0.3, 0.3, 0.3]], asphalt=[0.3, 0.29, 0.27]),
    "Suburb": dict(seed=9, walls=[[0.95, 0.92, 0.85], [0.7, 0.85, 0.75], [0.85, 0.75, 0.85]],
                   trims=[[0.5, 0.3, 0.2], [0.3, 0.5, 0.7]], asphalt=[0.34, 0.35, 0.36]),
    "Riverside": dict(seed=10, walls=[[0.4, 0.55, 0.45], [0.5, 0.62, 0.5], [0.65, 0.6, 0.45]],
                      trims=[[0.95, 0.95, 0.9], [0.25, 0.3, 0.2]], asphalt=[0.28, 0.3, 0.28]),
}

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name, palette in STREETS.items():
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            json.dump(street(name, **palette), f, ensure_ascii=False, indent=1)
            f.write("\n")
