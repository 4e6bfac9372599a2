#!/usr/bin/env python3
"""Writes the street backdrop templates (one per gameplay street): ground, sidewalk, curb, building fronts
with windows and doors, lamp posts and a few props, as MeshRenderer objects.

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
    kids.append(mesh("FarSide", "Box", [9.0, 0.25, mid], [3, 0.5, length], [0.55, 0.6, 0.5]))
    return {"name": name, "children": kids}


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
