"""The parkour courses: for every parkour slot and stage an obstacle course of ramps, decks, narrow beams,
jumps over gaps and turning pads, built from the tables below, with the checkpoints on its decks and fall
volumes on the ground under everything raised. A course's root sits at the world origin and its pieces
stand in world metres, starting at the slot's starter and heading the way it faces, inside the open ground
the world keeps free round the origin. Also the parkour's moving checkpoint and its controls.

Called by gen_events.py; deterministic.
"""
import json
import math
from dataclasses import dataclass

import gen_play_ui as ui


@dataclass(frozen=True)
class ParkourStage:
    lose_cash: int     # the stake
    win_cash: int
    cup_reward: int
    height: float      # deck height above the ground (m)
    deck_width: float
    beam_width: float  # the narrow beams
    gap: float         # the jumps' gaps (m, level ground distance)
    drop: float        # how much lower a jump lands than it takes off
    stretch: float     # beams grow longer with the stage


# Each stage stakes more, pays more, stands higher, narrows the beams and widens the gaps.
PARKOUR_STAGES = [
    ParkourStage(lose_cash=600, win_cash=2000, cup_reward=6, height=3.0, deck_width=11.0, beam_width=5.0,
                 gap=5.0, drop=1.0, stretch=1.0),
    ParkourStage(lose_cash=2000, win_cash=5500, cup_reward=12, height=4.5, deck_width=10.0, beam_width=4.2,
                 gap=7.0, drop=1.3, stretch=1.2),
    ParkourStage(lose_cash=5000, win_cash=13000, cup_reward=24, height=6.0, deck_width=9.0, beam_width=3.5,
                 gap=9.0, drop=1.6, stretch=1.4),
]
PARKOUR_SLOTS = 5

# A layout is read from the starter on: ("up",) climbs to the stage's height; ("step", m) climbs m more;
# ("deck", length, checkpoint); ("beam", length); ("jump",) a kicker, a gap and a lower landing deck (with a
# checkpoint); ("pad", degrees) a square turning pad, always left onto a wide deck, never straight onto a
# beam or a kicker; ("down",) back to the ground; ("finish",) the last checkpoint, on the ground.
LAYOUTS = [
    [("up",), ("deck", 14, True), ("beam", 20), ("deck", 12, True), ("jump",), ("pad", 45), ("deck", 10, False),
     ("beam", 16), ("deck", 12, True), ("down",), ("finish",)],
    [("up",), ("deck", 12, True), ("jump",), ("pad", -45), ("deck", 10, False), ("beam", 22), ("deck", 12, True),
     ("jump",), ("down",), ("finish",)],
    [("up",), ("deck", 12, True), ("beam", 18), ("pad", -45), ("deck", 10, False), ("beam", 14),
     ("deck", 12, True), ("jump",), ("pad", 45), ("down",), ("finish",)],
    [("up",), ("deck", 12, True), ("step", 2.0), ("deck", 12, True), ("beam", 20), ("pad", 45),
     ("deck", 10, False), ("jump",), ("down",), ("finish",)],
    [("up",), ("deck", 12, True), ("beam", 18), ("deck", 10, False), ("step", 2.0), ("deck", 12, True),
     ("jump",), ("pad", 90), ("deck", 10, False), ("beam", 16), ("deck", 12, True), ("down",), ("finish",)],
]

SLOPE = 0.22           # rise per metre of the ramps (about 12 degrees)
THICKNESS = 0.6        # decks, beams and ramps
KICKER = (4.0, 0.6)    # run and rise of a jump's take-off
LANDING = 14.0         # the deck a jump lands on
# The ground round a course is covered with fall volumes in cells, as far as a car flies off it at speed,
# except round the start and the finish, which stand on the ground.
FALL_REACH = 35.0
FALL_CELL = 10.0
FALL_HEIGHT = 0.8      # a car on the ground, not one on a ramp (0.8 m up a ramp is 3.6 m from its foot)
START_CLEAR = 14.0     # metres round the starter
FINISH_CLEAR = 16.0    # round the finish pad's centre: its foot of the last ramp too
OPEN_GROUND = 145.0    # every piece stays within this many metres of the origin on x and z
FINISH_LENGTH = 12.0
PAD_EXTRA = 8.0       # a turning pad is this much wider than the decks: room for a 90-degree turn
MATERIALS = {
    "deck": "Events/Parkour/Deck",
    "beam": "WorldMaterials/Hazard",
    "ramp": "Events/Parkour/Ramp",
    "pillar": "WorldMaterials/Metal",
    "finish": "Events/Parkour/Finish",
}


def r2(v):
    return [round(x, 2) for x in v]


class Walker:
    """Lays pieces one after the other from a place, a heading (degrees) and a height."""

    def __init__(self, slot, stage, start, yaw):
        self.slot = slot
        self.stage = stage
        self.at = [start[0], start[2]]
        self.yaw = yaw
        self.h = 0.0
        self.pieces = []
        self.falls = []
        self.checkpoints = []
        self.faults = []
        self.extent = []

    def fwd(self, yaw=None):
        a = math.radians(self.yaw if yaw is None else yaw)
        return math.sin(a), math.cos(a)

    def ahead(self, d, yaw=None):
        f = self.fwd(yaw)
        return [self.at[0] + f[0] * d, self.at[1] + f[1] * d]

    def keep_inside(self, centre, length, width):
        reach = math.hypot(length, width) / 2
        self.extent.append((centre, reach))
        if abs(centre[0]) + reach > OPEN_GROUND or abs(centre[1]) + reach > OPEN_GROUND:
            self.faults.append("parkour %d stage %d leaves the open ground at %s" % (self.slot, self.stage, r2(centre)))

    def box(self, kind, centre_xz, y, length, width, pitch=0.0, thickness=THICKNESS):
        name = "%s_%02d" % (kind.capitalize(), len(self.pieces))
        self.keep_inside(centre_xz, length, width)
        piece = {"name": name, "position": r2([centre_xz[0], y, centre_xz[1]]),
                 "rotation": [round(pitch, 2), round(self.yaw, 1), 0.0],
                 "components": [
                     {"type": "MeshRenderer", "mesh": self.mesh(width, thickness, length),
                      "materials": [MATERIALS[kind]]},
                     {"type": "BoxCollider", "size": r2([width, thickness, length])}]}
        self.pieces.append(piece)
        return piece

    meshes = {}

    def mesh(self, w, t, l):
        key = "Box_%s_%s_%s" % (fmt(w), fmt(t), fmt(l))
        Walker.meshes[key] = {"generator": "box", "size": r2([w, t, l])}
        return "Meshes/Events/Parkour/" + key

    def pillars(self, centre, length, width, top):
        """Legs under a raised piece, every 10 m or so along its sides."""
        if top < 1.0:
            return
        n = max(2, int(length // 10) + 1)
        f = self.fwd()
        right = (f[1], -f[0])
        for i in range(n):
            along = -length / 2 + 1.0 + (length - 2.0) * i / (n - 1)
            for side in (-1, 1):
                off = side * (width / 2 - 0.6)
                p = [centre[0] + f[0] * along + right[0] * off, centre[1] + f[1] * along + right[1] * off]
                height = top - THICKNESS
                self.pieces.append({"name": "Pillar_%02d" % len(self.pieces),
                                    "position": r2([p[0], height / 2, p[1]]),
                                    "rotation": [0.0, round(self.yaw, 1), 0.0],
                                    "components": [{"type": "MeshRenderer",
                                                    "mesh": self.mesh(0.5, round(height, 2), 0.5),
                                                    "materials": [MATERIALS["pillar"]]}]})

    def ground_falls(self, start, finish):
        """Rows of fall cells over the ground round the course, merged into one box per run of cells."""
        xs = [c[0] - r for c, r in self.extent] + [c[0] + r for c, r in self.extent]
        zs = [c[1] - r for c, r in self.extent] + [c[1] + r for c, r in self.extent]
        lo_x = max(min(xs) - FALL_REACH, -OPEN_GROUND)
        hi_x = min(max(xs) + FALL_REACH, OPEN_GROUND)
        lo_z = max(min(zs) - FALL_REACH, -OPEN_GROUND)
        hi_z = min(max(zs) + FALL_REACH, OPEN_GROUND)
        half = FALL_CELL / 2 * math.sqrt(2)

        def open_cell(x, z):
            return (math.dist((x, z), start) > START_CLEAR + half and
                    math.dist((x, z), finish) > FINISH_CLEAR + half)
        nx = int((hi_x - lo_x) // FALL_CELL)
        nz = int((hi_z - lo_z) // FALL_CELL)
        for j in range(nz):
            z = lo_z + (j + 0.5) * FALL_CELL
            i = 0
            while i < nx:
                if not open_cell(lo_x + (i + 0.5) * FALL_CELL, z):
                    i += 1
                    continue
                first = i
                while i < nx and open_cell(lo_x + (i + 0.5) * FALL_CELL, z):
                    i += 1
                x0, x1 = lo_x + first * FALL_CELL, lo_x + i * FALL_CELL
                self.falls.append({"name": "Fall_%02d" % len(self.falls),
                                   "position": r2([(x0 + x1) / 2, FALL_HEIGHT / 2, z]),
                                   "components": [{"type": "ParkourFallMarker"},
                                                  {"type": "BoxCollider", "isTrigger": True,
                                                   "size": r2([x1 - x0, FALL_HEIGHT, FALL_CELL])}]})
                self.fall_boxes.append(((x0 + x1) / 2, z, (x1 - x0) / 2, FALL_CELL / 2))

    def flat(self, kind, length, width, checkpoint=False):
        centre = self.ahead(length / 2)
        self.box(kind, centre, self.h - THICKNESS / 2, length, width)
        self.pillars(centre, length, width, self.h)
        if checkpoint:
            self.checkpoint(centre)
        self.at = self.ahead(length)

    def ramp(self, run, rise, width):
        slope_len = math.hypot(run, rise) + 1.0
        pitch = -math.degrees(math.atan2(rise, run))
        mid = self.ahead(run / 2)
        # The top face runs from this height to the next; the box hangs below it.
        top_mid = self.h + rise / 2
        c = math.cos(math.radians(pitch))
        s = math.sin(math.radians(pitch))
        f = self.fwd()
        # The box's centre sits half a thickness under the top face, along its normal.
        off_along = -s * THICKNESS / 2
        centre = [mid[0] + f[0] * off_along, mid[1] + f[1] * off_along]
        self.box("ramp", centre, top_mid - c * THICKNESS / 2, slope_len, width, pitch=pitch)
        self.at = self.ahead(run)
        self.h += rise

    def checkpoint(self, xz):
        self.checkpoints.append({"name": "Checkpoint_%02d" % len(self.checkpoints),
                                 "position": r2([xz[0], self.h, xz[1]]), "rotation": [0.0, round(self.yaw, 1), 0.0],
                                 "components": []})

    def lay(self, layout):
        s = self.stage_values
        self.fall_boxes = []
        previous = None
        for step in layout:
            kind = step[0]
            if previous == "pad" and kind in ("beam", "jump"):
                self.faults.append("parkour %d: a turning pad leads straight onto a %s" % (self.slot, kind))
            previous = kind
            if kind == "up":
                self.ramp(s.height / SLOPE, s.height, s.deck_width)
            elif kind == "step":
                self.ramp(step[1] / SLOPE, step[1], s.deck_width)
            elif kind == "deck":
                self.flat("deck", step[1], s.deck_width, step[2])
            elif kind == "beam":
                self.flat("beam", step[1] * s.stretch, s.beam_width)
            elif kind == "jump":
                self.ramp(KICKER[0], KICKER[1], s.deck_width * 0.8)
                self.at = self.ahead(s.gap)
                self.h -= KICKER[1] + s.drop
                self.flat("deck", LANDING, s.deck_width, True)
            elif kind == "pad":
                side = s.deck_width + PAD_EXTRA
                centre = self.ahead(side / 2)
                self.box("deck", centre, self.h - THICKNESS / 2, side, side)
                self.pillars(centre, side, side, self.h)
                self.at = centre
                self.yaw = (self.yaw + step[1] + 180.0) % 360.0 - 180.0
                self.at = self.ahead(side / 2)
            elif kind == "down":
                self.ramp(self.h / SLOPE, -self.h, s.deck_width)
            elif kind == "finish":
                centre = self.ahead(FINISH_LENGTH / 2)
                self.box("finish", centre, -0.2, FINISH_LENGTH, s.deck_width, thickness=0.5)
                self.checkpoint(centre)
                self.at = self.ahead(FINISH_LENGTH)
            else:
                raise ValueError("unknown parkour piece " + kind)

    def inside_fall(self, xz, radius):
        for x, z, half_x, half_z in self.fall_boxes:
            if abs(xz[0] - x) < half_x + radius and abs(xz[1] - z) < half_z + radius:
                return True
        return False


def fmt(v):
    return ("%g" % round(v, 2)).replace(".", "p")


def parkour_course(slot, stage_no, stage, starter):
    start = starter["position"]
    yaw = (starter.get("rotation") or [0, 0, 0])[1]
    w = Walker(slot, stage_no, start, yaw)
    w.stage_values = stage
    w.lay(LAYOUTS[slot])
    w.ground_falls((start[0], start[2]), (w.checkpoints[-1]["position"][0], w.checkpoints[-1]["position"][2]))
    # The start and the finish stand on the ground: neither may count as a fall.
    if w.inside_fall([start[0], start[2]], 4.0):
        w.faults.append("parkour %d stage %d starts inside a fall volume" % (slot, stage_no))
    last = w.checkpoints[-1]["position"]
    if w.inside_fall([last[0], last[2]], 0.0):
        w.faults.append("parkour %d stage %d finishes inside a fall volume" % (slot, stage_no))
    if len(w.checkpoints) < 3:
        w.faults.append("parkour %d stage %d has fewer than three checkpoints" % (slot, stage_no))
    if w.faults:
        raise SystemExit("\n".join(w.faults))
    props = {"type": "EventProperties", "eventType": "Parkour", "eventNo": str(slot), "eventName": "Parkour",
             "winCash": stage.win_cash, "loseCash": stage.lose_cash, "cupReward": stage.cup_reward,
             "cashReward": stage.win_cash}
    return {"name": "%d_Parkour" % slot, "position": [0.0, 0.0, 0.0],
            "components": [props, {"type": "CheckPointKeeper"}],
            "children": [{"name": "Checkpoints", "components": [], "children": w.checkpoints},
                         {"name": "Pieces", "components": [], "children": w.pieces},
                         {"name": "Falls", "components": [], "children": w.falls}]}


def checkpoint_collider_parkour():
    mat = ["Events/Parkour/CheckpointMarker"]

    def renderer(mesh):
        return {"type": "MeshRenderer", "mesh": mesh, "materials": mat, "castShadows": "Off"}
    return {"name": "CheckpointColliderParkour", "components": [
        {"type": "CheckpointMarker"},
        {"type": "BoxCollider", "isTrigger": True, "size": [8.0, 6.0, 5.0], "center": [0.0, 3.0, 0.0]},
    ], "children": [
        {"name": "PostLeft", "position": [-3.6, 2.5, 0.0], "components": [renderer("Meshes/Events/Parkour/GatePost")]},
        {"name": "PostRight", "position": [3.6, 2.5, 0.0], "components": [renderer("Meshes/Events/Parkour/GatePost")]},
        {"name": "Banner", "position": [0.0, 4.9, 0.0], "components": [renderer("Meshes/Events/Parkour/GateBar")]},
    ]}


def add_ui(tree):
    """The parkour's controls beside the run's dashboard (return, next checkpoint, the fall hint) and its
    component on the events' UI root."""
    C, L = ui.corner, ui.label
    ret = ui.button("ReturnButton", "RETURN (R)", C(0, 1, 20, -400, 240, -336), "ReturnParkour", size=24,
                    color=ui.ACCENT)
    ret["components"].append({"type": "ScaleTween", "from": [1, 1, 1], "to": [1.15, 1.15, 1.15], "duration": 0.35,
                              "style": 2, "enabled": False})
    nxt = ui.button("NextCheckpointButton", "NEXT CHECKPOINT", C(0, 1, 20, -476, 240, -412),
                    "NextParkourCheckpoint", size=18, children=[
                        ui.node("Price", [L("1", 40, 26, 20, ui.CYAN)], position=[60, -22, 0]),
                        ui.node("Diamond", [ui.icon("Diamond", 20, 20, ui.CYAN)], position=[84, -22, 0])])
    nxt["children"][0]["position"] = [0, 8, 0]
    advisor = ui.backed("Advisor", 620, 56, [0.35, 0.05, 0.08, 0.8], C(0.5, 1, -310, -356, 310, -300), [
        ui.node("Label", [L("YOU FELL OFF!  PRESS RETURN TO GO BACK", 600, 50, 26)]),
    ], [{"type": "ScaleTween", "from": [0.8, 0.8, 0.8], "to": [1, 1, 1], "duration": 0.25, "easing": "easeOutBack",
         "enabled": False}], active=False)
    panel = ui.node("ParkourUi", [{"type": "UiWidget", "width": 100, "height": 100, "anchor": ui.FULL}],
                    [ui.node("Controls", [], [ret, nxt], active=False), advisor])
    bind(panel)
    tree["components"].append({"type": "Parkour"})
    tree["children"] = tree["children"][:1] + [panel] + tree["children"][1:]
    return tree


def bind(tree):
    """The parkour's buttons call its component on the events' UI root."""
    for c in tree.get("components", []):
        for b in c.get("onClick", []):
            b["component"] = "Parkour"
    for child in tree.get("children", []):
        bind(child)


def write_parkour(root, src, write):
    """Writes every parkour course, the later stages' starters, the moving checkpoint and the controls."""
    Walker.meshes = {}
    for slot in range(PARKOUR_SLOTS):
        with open("%s/Events/EventStarters/0/Parkour/%d.prefab" % (src, slot)) as f:
            starter = json.load(f)
        for n, stage in enumerate(PARKOUR_STAGES):
            write(root, "Events/%d/Parkours/%d_Parkour.prefab" % (n, slot), parkour_course(slot, n, stage, starter))
            if n >= 2:
                later = json.loads(json.dumps(starter))
                later["components"][0]["amount"] = n
                write(root, "Events/EventStarters/%d/Parkour/%d.prefab" % (n, slot), later)
    Walker.meshes["GatePost"] = {"generator": "cylinder", "radius": 0.3, "height": 5.0, "segments": 12}
    Walker.meshes["GateBar"] = {"generator": "box", "size": [7.8, 0.7, 0.35]}
    for name in sorted(Walker.meshes):
        write(root, "Meshes/Events/Parkour/%s.mesh" % name, Walker.meshes[name])
    write(root, "Events/CheckpointColliderParkour.prefab", checkpoint_collider_parkour())
    write(root, "Events/Parkour/CheckpointMarker.mat", {
        "shader": "Standard",
        "properties": {"_Color": [0.45, 0.2, 1.0, 1.0], "_EmissionColor": [0.35, 0.15, 0.9, 1.0], "_Glossiness": 0.4}})
    write(root, "Events/Parkour/Deck.mat", {
        "shader": "Standard",
        "properties": {"_Color": [0.28, 0.3, 0.42, 1.0], "_Glossiness": 0.25, "_Metallic": 0.3}})
    write(root, "Events/Parkour/Ramp.mat", {
        "shader": "Standard",
        "properties": {"_Color": [1.0, 0.5, 0.12, 1.0], "_Glossiness": 0.3, "_Metallic": 0.0}})
    write(root, "Events/Parkour/Finish.mat", {
        "shader": "Standard",
        "properties": {"_Color": [0.2, 0.85, 0.35, 1.0], "_EmissionColor": [0.05, 0.3, 0.1, 1.0], "_Glossiness": 0.3}})
