#!/usr/bin/env python3
"""Writes the race circuit from the tables below: the scene "Scenes/Race" (track, kerbs, run-off, barriers,
scenery, the waypoint circuit, the four cars, the cameras and the start lamps), its meshes under
Meshes/Race/, its materials under Race/ and the gear sprites "UI/RaceGears". The same tables give the same
bytes. Run it again after changing the tables:

    python3 tools/gen_race/gen_race.py assets
"""
import json
import math
import os
import random
import struct
import sys
import zlib
from dataclasses import dataclass, field
from typing import List, Optional, Tuple

# ---- tables -------------------------------------------------------------------------------------------


@dataclass(frozen=True)
class CircuitShape:
    """A rounded rectangle driven clockwise seen from above: two long and two short straights joined by
    quarter circles. The centre line is scaled so that the waypoints' legs add up to exactly `lapLength`."""
    lapLength: float = 1860.0
    longStraight: float = 450.0
    shortStraight: float = 260.0
    cornerRadius: float = 70.0
    straightStep: float = 15.0      # metres between waypoints on the straights
    cornerStepDegrees: float = 7.5  # degrees between waypoints in the corners


@dataclass(frozen=True)
class Strip:
    name: str
    inner: float   # lateral offset from the centre line, metres (negative: left of the driving direction)
    outer: float
    y: float
    materials: Tuple[str, ...]
    stripe: float = 0.0  # > 0: alternating materials every `stripe` metres


@dataclass(frozen=True)
class Barrier:
    name: str
    offset: float
    height: float
    thickness: float
    material: str


@dataclass(frozen=True)
class Paint:
    """A race car's own livery: the body colour, and the hood and roof colour."""
    name: str
    body: Tuple[float, float, float]
    stripe: Tuple[float, float, float]
    glossiness: float = 0.89
    metallic: float = 0.0


@dataclass(frozen=True)
class Driver:
    """How an AI car is driven: its top speed, the cornering grip and braking it trusts."""
    topSpeed: float      # km/h
    lateralGrip: float   # m/s²
    brakingDecel: float  # m/s²


@dataclass(frozen=True)
class GridSlot:
    car: str        # body of the catalogue car drawn
    behind: float   # metres behind the start line
    lateral: float  # metres right of the centre line
    paint: Optional[Paint] = None    # None: the player's own paint
    driver: Optional[Driver] = None  # None: the player drives


@dataclass(frozen=True)
class Scenery:
    seed: int = 1860
    trees: int = 90
    treeBandFrom: float = 26.0  # metres out from the centre line
    treeBandTo: float = 70.0


SHAPE = CircuitShape()
TRACK_HALF_WIDTH = 7.0
STRIPS = [
    Strip("Track", -TRACK_HALF_WIDTH, TRACK_HALF_WIDTH, 0.02, ("WorldMaterials/Tarmac",)),
    Strip("KerbLeft", -TRACK_HALF_WIDTH - 1.2, -TRACK_HALF_WIDTH, 0.04, ("Race/KerbRed", "Race/KerbWhite"), 3.0),
    Strip("KerbRight", TRACK_HALF_WIDTH, TRACK_HALF_WIDTH + 1.2, 0.04, ("Race/KerbRed", "Race/KerbWhite"), 3.0),
    Strip("RunOffLeft", -17.0, -TRACK_HALF_WIDTH - 1.2, 0.01, ("WorldMaterials/Sand",)),
    Strip("RunOffRight", TRACK_HALF_WIDTH + 1.2, 17.0, 0.01, ("WorldMaterials/Sand",)),
]
BARRIERS = [
    Barrier("BarrierLeft", -17.5, 1.1, 0.6, "WorldMaterials/Barrier"),
    Barrier("BarrierRight", 17.5, 1.1, 0.6, "WorldMaterials/Barrier"),
]
# The player's car starts at the back, on the left; the three drivers ahead of it, each in its own livery.
GRID = [
    GridSlot("010", 26.0, -3.0),
    GridSlot("020", 6.0, -3.0, Paint("Car1", (0.05, 0.22, 0.62), (0.95, 0.95, 0.95)), Driver(150.0, 9.5, 6.5)),
    GridSlot("030", 12.0, 3.0, Paint("Car2", (0.96, 0.62, 0.05), (0.08, 0.08, 0.09), metallic=0.3),
             Driver(145.0, 9.0, 6.0)),
    GridSlot("040", 20.0, 3.0, Paint("Car3", (0.12, 0.55, 0.22), (0.92, 0.80, 0.10)), Driver(140.0, 8.5, 6.0)),
]
AI_LOOK_AHEAD = (18.0, 0.6)  # metres, and seconds of speed, ahead of the progress point a tracker's target is
# The share of the track the drivers' racing line and passes may use: the tarmac less half a car and a margin.
LINE_HALF_WIDTH = 5.6
CAR_ROOM = 2.4  # metres across the track one car takes, with a margin
SCENERY = Scenery()
GROUND_SIZE = 1500.0
LAMP_RED = (0.95, 0.08, 0.05, 1.0)
LAMP_GREEN = (0.10, 0.95, 0.25, 1.0)

# ---- the centre line ----------------------------------------------------------------------------------


def centre_line(s: CircuitShape):
    """Waypoints clockwise from the start line (the middle of the first long straight, heading +x)."""
    a, b, r = s.longStraight, s.shortStraight, s.cornerRadius
    pts = []

    def straight(x0, z0, dx, dz, length, first_half=False):
        n = max(1, round(length / s.straightStep))
        for i in range(n):
            t = i / n
            pts.append((x0 + dx * length * t, z0 + dz * length * t))

    def corner(cx, cz, a0):
        n = round(90.0 / s.cornerStepDegrees)
        for i in range(n):
            ang = math.radians(a0 - 90.0 * i / n)
            pts.append((cx + r * math.cos(ang), cz + r * math.sin(ang)))

    # A clockwise loop seen from above (+y up, +z forward on the map): along +x at the top, then down.
    hx, hz = a / 2, b / 2
    straight(0.0, hz + r, 1, 0, hx)              # start line to the first corner
    corner(hx, hz, 90.0)
    straight(hx + r, hz, 0, -1, b)
    corner(hx, -hz, 0.0)
    straight(hx, -hz - r, -1, 0, a)
    corner(-hx, -hz, -90.0)
    straight(-hx - r, -hz, 0, 1, b)
    corner(-hx, hz, -180.0)
    straight(-hx, hz + r, 1, 0, hx)
    # Scale so the legs add up to the lap length.
    def length(p):
        return sum(math.dist(p[i], p[(i + 1) % len(p)]) for i in range(len(p)))
    k = s.lapLength / length(pts)
    pts = [(x * k, z * k) for x, z in pts]
    # One more exact pass for the float the game sums in.
    k = s.lapLength / length(pts)
    return [(x * k, z * k) for x, z in pts]


def r3(v):
    return round(v * 1000.0) / 1000.0


def V(x, y, z):
    return [r3(x), r3(y), r3(z)]


def frames(pts):
    """(position, unit direction, unit right) at every waypoint, the direction averaged over both legs."""
    n = len(pts)
    out = []
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        dx, dz = p2[0] - p0[0], p2[1] - p0[1]
        ln = math.hypot(dx, dz)
        dx, dz = dx / ln, dz / ln
        # Right of the driving direction with +y up in a left-handed frame: (dz, -dx).
        out.append((p1, (dx, dz), (dz, -dx)))
    return out


# ---- output -------------------------------------------------------------------------------------------

root = ""
written = 0


def write_json(rel, obj):
    global written
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(obj, indent=1, sort_keys=True) + "\n")
    written += 1


def write_png(rel, w, h, rgba):
    global written
    raw = b"".join(b"\x00" + bytes(rgba[y * w * 4:(y + 1) * w * 4]) for y in range(h))
    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)
    written += 1


def renderer(mesh, materials, shadows=True):
    r = {"type": "MeshRenderer", "mesh": mesh, "materials": list(materials)}
    if not shadows:
        r["castShadows"] = "Off"
    return r


def node(name, pos=None, rot=None, comps=None, children=None, static=False, prefab=None):
    n = {"name": name}
    if pos is not None:
        n["position"] = V(*pos)
    if rot is not None:
        n["rotation"] = V(*rot)
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    if static:
        n["static"] = True
    return n


def write_materials():
    def mat(rel, color, shader="Mobile/Diffuse"):
        write_json(rel + ".mat", {"shader": shader, "properties": {"_Color": list(color)}})
    mat("Race/KerbRed", (0.85, 0.10, 0.08, 1.0))
    mat("Race/KerbWhite", (0.95, 0.95, 0.93, 1.0))
    mat("Race/StartLine", (0.97, 0.97, 0.97, 1.0))
    mat("Race/Gantry", (0.16, 0.17, 0.20, 1.0))
    mat("Race/Stand", (0.55, 0.58, 0.64, 1.0))
    mat("Race/Seats", (0.10, 0.30, 0.70, 1.0))
    mat("Race/LampOff", (0.05, 0.05, 0.06, 1.0))
    mat("Race/LampRed", LAMP_RED, "Unlit/Color")
    mat("Race/LampGreen", LAMP_GREEN, "Unlit/Color")
    mat("Race/Tyre", (0.06, 0.06, 0.07, 1.0))
    # The AI cars' liveries, in the car paint the player's car uses.
    for slot in GRID:
        if slot.paint is None:
            continue
        for part, color in (("Body", slot.paint.body), ("Stripe", slot.paint.stripe)):
            write_json(f"Race/Paint/{slot.paint.name}{part}.mat", {
                "shader": "DriftGarage/CarPaint",
                "properties": {"_Color": list(color) + [1.0], "_Glossiness": slot.paint.glossiness,
                               "_Metallic": slot.paint.metallic, "_ReflectionGlossiness": 0.97}})


def write_gear_sprites():
    """Seven-segment digits 1 ... 6, one cell each: the gear sprites of the race HUD."""
    cw, ch = 40, 64
    w, h = cw * 6, ch
    px = [0] * (w * h * 4)
    segs = {1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc", 5: "afgcd", 6: "afgedc"}
    t = 6  # segment thickness

    def fill(x0, y0, x1, y1):
        for y in range(y0, y1):
            for x in range(x0, x1):
                i = (y * w + x) * 4
                px[i:i + 4] = [255, 255, 255, 255]
    for g in range(1, 7):
        ox = (g - 1) * cw
        l, r_, top, mid, bot = ox + 8, ox + cw - 8, 6, ch // 2, ch - 6
        rects = {
            "a": (l, top, r_, top + t), "g": (l, mid - t // 2, r_, mid + t // 2), "d": (l, bot - t, r_, bot),
            "f": (l, top, l + t, mid), "b": (r_ - t, top, r_, mid),
            "e": (l, mid, l + t, bot), "c": (r_ - t, mid, r_, bot),
        }
        for s in segs[g]:
            fill(*rects[s])
    write_png("UI/RaceGearSprites.png", w, h, px)
    write_json("UI/RaceGears.atlas", {
        "texture": "UI/RaceGearSprites", "size": [w, h],
        "sprites": {f"Gear{g}": {"rect": [(g - 1) * cw, 0, cw, ch]} for g in range(1, 7)}})


def strip_mesh(name, pts, inner, outer, y, stripe=0.0):
    mesh = {"generator": "trackStrip", "points": [[r3(x), r3(z)] for x, z in pts],
            "inner": inner, "outer": outer, "y": y}
    if stripe > 0:
        mesh["stripe"] = stripe
    write_json(f"Meshes/Race/{name}.mesh", mesh)
    return f"Meshes/Race/{name}"


def barrier_objects(b: Barrier, fr):
    """A wall drawn as one strip and held by one box collider per leg (no gaps at the corners)."""
    pts = [p for p, _, _ in fr]
    mesh = {"generator": "trackStrip", "points": [[r3(x), r3(z)] for x, z in pts],
            "inner": b.offset - b.thickness / 2, "outer": b.offset + b.thickness / 2, "y": 0.0,
            "height": b.height}
    write_json(f"Meshes/Race/{b.name}.mesh", mesh)
    kids = []
    n = len(fr)
    for i in range(n):
        (p0, _, r0), (p1, _, r1) = fr[i], fr[(i + 1) % n]
        a = (p0[0] + r0[0] * b.offset, p0[1] + r0[1] * b.offset)
        c = (p1[0] + r1[0] * b.offset, p1[1] + r1[1] * b.offset)
        ln = math.dist(a, c)
        yaw = math.degrees(math.atan2(c[0] - a[0], c[1] - a[1]))
        kids.append(node(f"Leg{i:03d}", ((a[0] + c[0]) / 2, b.height / 2, (a[1] + c[1]) / 2), (0, yaw, 0),
                         [{"type": "BoxCollider", "size": V(b.thickness, b.height, ln + 0.8)}]))
    return node(b.name, comps=[renderer(f"Meshes/Race/{b.name}", [b.material])], children=kids, static=True)


def along(fr, distance):
    """Position, direction and right `distance` metres along the waypoint legs (negative: before the line)."""
    pts = [p for p, _, _ in fr]
    n = len(pts)
    d = distance % SHAPE.lapLength
    for i in range(n):
        a, c = pts[i], pts[(i + 1) % n]
        ln = math.dist(a, c)
        if d <= ln:
            t = d / ln
            p = (a[0] + (c[0] - a[0]) * t, a[1] + (c[1] - a[1]) * t)
            dx, dz = (c[0] - a[0]) / ln, (c[1] - a[1]) / ln
            return p, (dx, dz), (dz, -dx)
        d -= ln
    return fr[0]


def yaw_of(d):
    return math.degrees(math.atan2(d[0], d[1]))


def car_object(index, slot: GridSlot, fr):
    p, d, r = along(fr, -slot.behind)
    pos = (p[0] + r[0] * slot.lateral, 0.345, p[1] + r[1] * slot.lateral)
    name = f"Car{index}"
    wheel_pos = {"Fr": (0.765, 1.29), "Fl": (-0.765, 1.29), "Rr": (0.765, -1.29), "Rl": (-0.765, -1.29)}
    colliders, meshes = [], []
    for k, (x, z) in wheel_pos.items():
        colliders.append(node(k, (x, 0.0, z), comps=[{"type": "WheelCollider", "radius": 0.33, "mass": 20.0}]))
        meshes.append(node(f"Wheel{k}", (x, -0.33, z), children=[
            node("Tyre", rot=(0, 0, 90), comps=[renderer("Meshes/Race/Wheel", ["Race/Tyre"], False)])]))
    engine = {
        "type": "CarEngine",
        "_FRWheel": f"Cars/{name}/WheelFr", "_FLWheel": f"Cars/{name}/WheelFl",
        "_RRWheel": f"Cars/{name}/WheelRr", "_RLWheel": f"Cars/{name}/WheelRl",
        "_wheelCollider_Fr": f"Cars/{name}/WheelColliders/Fr",
        "_wheelCollider_Fl": f"Cars/{name}/WheelColliders/Fl",
        "_wheelCollider_Rr": f"Cars/{name}/WheelColliders/Rr",
        "_wheelCollider_Rl": f"Cars/{name}/WheelColliders/Rl",
        "_centerOfMass": f"Cars/{name}/COM",
        "_isPlayer": index == 0,
        "_canDrive": True,
        "_start": False,
    }
    # A race car never sleeps: its drive model pushes it through the wheels, which do not wake a body.
    comps = [{"type": "RigidBody", "mass": 1200.0, "drag": 0.0, "angularDrag": 0.3, "collisionDetection": 1,
              "neverSleep": True},
             engine,
             {"type": "WaypointProgressTracker", "circuit": "Circuit", "target": f"Targets/{name}Target",
              "lookAheadForTargetOffset": AI_LOOK_AHEAD[0], "lookAheadForTargetFactor": AI_LOOK_AHEAD[1]}]
    if index == 0:
        comps.append({"type": "CarControl"})
    else:
        drv = slot.driver
        comps.append({"type": "VehicleAIDriver", "target": f"Targets/{name}Target", "tracker": f"Cars/{name}",
                      "topSpeed": drv.topSpeed, "lateralGrip": drv.lateralGrip, "brakingDecel": drv.brakingDecel,
                      "lineHalfWidth": LINE_HALF_WIDTH, "carWidth": CAR_ROOM, "wheelBase": 2.58,
                      "maxSteerAngle": 30.0, "accelSensitivity": 0.1, "brakeSensitivity": 0.2})
    paint = (["CarMaterials/carpaint_main", "CarMaterials/carpaint_hood", "CarMaterials/carpaint_roof"]
             if slot.paint is None else
             [f"Race/Paint/{slot.paint.name}Body", f"Race/Paint/{slot.paint.name}Stripe",
              f"Race/Paint/{slot.paint.name}Stripe"])
    children = [
        node("COM", (0, -0.3, 0)),
        node("Body", (0, -0.34, 0), comps=[renderer(f"Meshes/Cars/{slot.car}_Body", paint + [
            "CarMaterials/carpaint_windows", "CarMaterials/carpaint_windows_sideback", "CarMaterials/headlight",
            f"BrakeLightMaterials/{slot.car}", "CarMaterials/reverselight", "CarMaterials/trim",
            "CarMaterials/chrome", "CarMaterials/underside"])]),
        node("Collider", (0, 0.2, 0.08), comps=[{"type": "BoxCollider", "size": [1.7, 0.5, 4.0],
             "material": {"bounciness": 0.2, "dynamicFriction": 0.2, "staticFriction": 0.2}}]),
        node("WheelColliders", children=colliders),
    ] + meshes
    if index == 0:
        children.append(node("Interior", (0, -0.34, 0), comps=[
            renderer(f"Meshes/Cars/{slot.car}_Interior", ["CarMaterials/interior"], False)]))
        children.append(node("LowDetail"))
        children.append(node("DriverEye", (-0.387, 0.96, -0.156)))
        children.append(node("Chase Camera", (0, 2.3, -7.5), comps=[
            {"type": "Camera", "fieldOfView": 60.0, "farClipPlane": 1500.0},
            {"type": "StaticCam", "target": f"Cars/{name}/LookAt"}]))
        children.append(node("LookAt", (0, 0.7, 3.0)))
    return node(name, pos, (0, yaw_of(d), 0), comps, children)


def ground_collider(cells=10):
    """The flat ground as triangles (a thin box this wide loses the wheels' rays)."""
    step = GROUND_SIZE / cells
    verts, idx = [], []
    for j in range(cells + 1):
        for i in range(cells + 1):
            verts.append(V(-GROUND_SIZE / 2 + i * step, 0.0, -GROUND_SIZE / 2 + j * step))
    for j in range(cells):
        for i in range(cells):
            a = j * (cells + 1) + i
            idx += [a, a + cells + 1, a + 1, a + 1, a + cells + 1, a + cells + 2]
    return {"type": "MeshCollider", "vertices": verts, "indices": idx}


def build():
    pts = centre_line(SHAPE)
    fr = frames(pts)
    write_materials()
    write_gear_sprites()
    write_json("Meshes/Race/Ground.mesh", {"generator": "plane", "size": [GROUND_SIZE, GROUND_SIZE],
                                           "segmentsX": 15, "segmentsZ": 15, "uvTiling": [150, 150]})
    write_json("Meshes/Race/Wheel.mesh", {"generator": "cylinder", "radius": 0.33, "height": 0.24, "segments": 18})
    write_json("Meshes/Race/StartLine.mesh", {"generator": "box", "size": [2 * TRACK_HALF_WIDTH, 0.02, 1.2]})
    write_json("Meshes/Race/Post.mesh", {"generator": "box", "size": [0.5, 7.0, 0.5]})
    write_json("Meshes/Race/Beam.mesh", {"generator": "box", "size": [2 * TRACK_HALF_WIDTH + 3.0, 0.9, 0.6]})
    write_json("Meshes/Race/LampPanel.mesh", {"generator": "box", "size": [5.2, 1.8, 0.3]})
    write_json("Meshes/Race/SignalStrip.mesh", {"generator": "box", "size": [5.2, 0.35, 0.3]})
    write_json("Meshes/Race/Lamp.mesh", {"generator": "sphere", "radius": 0.45, "segments": 14, "rings": 8})
    write_json("Meshes/Race/Stand.mesh", {"generator": "ramp", "length": 12.0, "width": 120.0, "height": 8.0})
    write_json("Meshes/Race/StandRoof.mesh", {"generator": "box", "size": [122.0, 0.4, 14.0]})

    objs = []
    objs.append(node("Sun", (0, 100, 0), (50, 35, 0), [
        {"type": "Light", "lightType": "Directional", "shadows": "Soft", "shadowStrength": 0.8}]))
    objs.append(node("Ground", (0, 0, 0), comps=[renderer("Meshes/Race/Ground", ["WorldMaterials/Grass"], False)],
                     children=[node("Collider", comps=[ground_collider()])], static=True))
    strips = []
    for s in STRIPS:
        mesh = strip_mesh(s.name, pts, s.inner, s.outer, s.y, s.stripe)
        strips.append(node(s.name, comps=[renderer(mesh, s.materials, False)], static=True))
    objs.append(node("Track", children=strips, static=True))
    objs.append(node("Barriers", children=[barrier_objects(b, fr) for b in BARRIERS], static=True))

    # The start line, the gantry over it and the lamps on the gantry.
    p, d, r = fr[0]
    yaw = yaw_of(d)
    gx, gz = p[0] + d[0] * 4.0, p[1] + d[1] * 4.0
    objs.append(node("StartLine", (p[0], 0.03, p[1]), (0, yaw, 0),
                     [renderer("Meshes/Race/StartLine", ["Race/StartLine"], False)], static=True))
    gantry = [
        node("PostLeft", (-TRACK_HALF_WIDTH - 1.5, 3.5, 0), comps=[renderer("Meshes/Race/Post", ["Race/Gantry"])]),
        node("PostRight", (TRACK_HALF_WIDTH + 1.5, 3.5, 0), comps=[renderer("Meshes/Race/Post", ["Race/Gantry"])]),
        node("Beam", (0, 6.8, 0), comps=[renderer("Meshes/Race/Beam", ["Race/Gantry"])]),
    ]
    objs.append(node("Gantry", (gx, 0, gz), (0, yaw, 0), children=gantry, static=True))
    # A dark board carries the three lamps; the signal strip under it turns from red to green.
    lamps = [node("LampBoard", (0, 5.75, 0), comps=[renderer("Meshes/Race/LampPanel", ["Race/LampOff"], False)]),
             node("LightPanel", (0, 4.65, -0.05), comps=[renderer("Meshes/Race/SignalStrip", ["Race/LampRed"], False)])]
    for i in range(3):
        lamps.append(node(f"Lamp{i + 1}", (-1.6 + 1.6 * i, 5.75, -0.35),
                          comps=[renderer("Meshes/Race/Lamp", ["Race/LampRed"], False)]))
    objs.append(node("StartLights", (gx, 0, gz), (0, yaw, 0), children=lamps))

    # Scenery: a grandstand along the start straight and trees beyond the barriers.
    sx, sz = p[0] - r[0] * 26.0, p[1] - r[1] * 26.0
    objs.append(node("Grandstand", (sx, 0, sz), (0, yaw - 90.0, 0), children=[
        node("Seats", comps=[renderer("Meshes/Race/Stand", ["Race/Seats"])]),
        node("Roof", (0, 11.0, -1.0), comps=[renderer("Meshes/Race/StandRoof", ["Race/Stand"])]),
    ], static=True))
    rng = random.Random(SCENERY.seed)
    trees = []
    tries = 0
    while len(trees) < SCENERY.trees and tries < 5000:
        tries += 1
        i = rng.randrange(len(fr))
        q, _, rr = fr[i]
        side = rng.choice((-1.0, 1.0))
        off = side * rng.uniform(SCENERY.treeBandFrom, SCENERY.treeBandTo)
        x, z = q[0] + rr[0] * off, q[1] + rr[1] * off
        if min(math.dist((x, z), c) for c in pts) < SCENERY.treeBandFrom - 1.0:
            continue  # inside a corner the band of another stretch comes close
        if math.dist((x, z), (sx, sz)) < 70.0:
            continue
        kind = rng.choice(("TreePine", "TreeRound"))
        mats = ["WorldMaterials/Bark", "WorldMaterials/Pine" if kind == "TreePine" else "WorldMaterials/Leaves"]
        trees.append(node(f"Tree{len(trees):03d}", (x, 0, z), (0, rng.uniform(0, 360), 0),
                          [renderer(f"Meshes/World/{kind}", mats)]))
    objs.append(node("Scenery", children=trees, static=True))

    # The circuit the drivers and the progress trackers follow.
    objs.append(node("Circuit", comps=[{"type": "WaypointCircuit", "smoothRoute": False}],
                     children=[node(f"WP{i:03d}", (q[0], 0.3, q[1])) for i, (q, _, _) in enumerate(fr)]))
    objs.append(node("Targets", children=[node(f"Car{i}Target") for i in range(len(GRID))]))
    objs.append(node("Cars", children=[car_object(i, s, fr) for i, s in enumerate(GRID)]))

    # Cameras: the dolly that flies to the grid, then those the camera button steps through.
    back, _, _ = along(fr, -70.0)
    objs.append(node("Grid Camera", (back[0] - r[0] * 14.0, 9.0, back[1] - r[1] * 14.0), comps=[
        {"type": "Camera", "fieldOfView": 55.0, "farClipPlane": 1500.0},
        {"type": "StartingGridDollyCam", "target": "Cars/Car0", "camManager": "RaceManager", "speed": 14.0,
         "targetOffSet": [0.0, 3.0, -8.0], "stopDistance": 3.0, "lookDistance": 200.0, "lookAtTarget": True}]))
    # In front of the grandstand's roof, over the start straight.
    gcx, gcz = p[0] - r[0] * 19.0, p[1] - r[1] * 19.0
    objs.append(node("Grandstand Camera", (gcx, 12.0, gcz), comps=[
        {"type": "Camera", "fieldOfView": 40.0, "farClipPlane": 1500.0},
        {"type": "StaticCam", "target": "Cars/Car0"}]))
    objs.append(node("Driver Camera", comps=[
        {"type": "Camera", "fieldOfView": 45.0, "nearClipPlane": 0.05, "farClipPlane": 1500.0},
        {"type": "DriverCam", "_car": "Cars/Car0", "_target": "Cars/Car0/DriverEye", "_rotationalDamping": 6.0,
         "_virtualSensitivy": 1.0}]))
    objs.append(node("Fly Camera", (p[0], 40.0, p[1] - 60.0), (25, 0, 0), comps=[
        {"type": "Camera", "fieldOfView": 60.0, "farClipPlane": 2500.0},
        {"type": "Camera_Flyby"}]))

    # The view behind the final menu: high over the finish, watching the player's car come in.
    fx, fz = p[0] + r[0] * 24.0 + d[0] * 30.0, p[1] + r[1] * 24.0 + d[1] * 30.0
    objs.append(node("Final Camera", (fx, 16.0, fz), comps=[
        {"type": "Camera", "fieldOfView": 50.0, "farClipPlane": 1500.0},
        {"type": "StaticCam", "target": "Cars/Car0"}]))

    objs.append(node("RaceManager", comps=[{
        "type": "UiManager",
        "car": [f"Cars/Car{i}" for i in range(len(GRID))],
        "cameras": ["Cars/Car0/Chase Camera", "Grandstand Camera", "Driver Camera", "Fly Camera"],
        "dollyCam": "Grid Camera",
        "finalCam": "Final Camera",
        "startLights": ["StartLights/Lamp1", "StartLights/Lamp2", "StartLights/Lamp3"],
        "rendStartLight": "StartLights/LightPanel",
        "lightTextureR": "Race/LampRed",
        "lightTextureG": "Race/LampGreen",
        "interiorLow": "Cars/Car0/LowDetail",
        "interiorHi": "Cars/Car0/Interior",
        "totalLaps": 3,
    }]))
    write_json("Scenes/Race.scene", {"objects": objs})


if __name__ == "__main__":
    root = sys.argv[1] if len(sys.argv) > 1 else "assets"
    build()
    print(f"gen_race: wrote {written} files")
