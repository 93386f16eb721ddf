"""The events won by points: street-show arenas (scoring and penalty boxes) and drift-run courses (a drift pad
marked with cones, or a line of drift checkpoints from the starter), their later starters, the drift
checkpoint and their panels on the events' UI. Called by gen_events.py; deterministic like it."""
import json
import math
import os
from dataclasses import dataclass


def _write(root, rel, data):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1, sort_keys=True)
        f.write("\n")


def _r2(v):
    return [round(x, 2) for x in v]


def _node(name, position=None, yaw=None, components=None, children=None):
    n = {"name": name, "components": components or []}
    if position is not None:
        n["position"] = _r2(position)
    if yaw is not None:
        n["rotation"] = [0.0, round(yaw, 1), 0.0]
    if children:
        n["children"] = children
    return n


class _Random:
    """A small seeded generator, the same on every machine."""

    def __init__(self, seed):
        self.state = seed & 0x7FFFFFFF or 1

    def next(self):
        self.state = (self.state * 1103515245 + 12345) % (1 << 31)
        return (self.state >> 8) / float(1 << 23)


# --- street shows ---

@dataclass(frozen=True)
class ShowStage:
    lose_cash: int
    win_cash: int
    cup_reward: int
    seconds: float
    rows: int           # rows of boxes across the arena
    per_row: int
    penalty_share: float  # the part of the boxes that take points
    required_share: float  # the part of the scoring boxes' points needed to win


# Each stage stakes more, pays more, lays more penalty boxes and asks a bigger share in less time.
SHOW_STAGES = [
    ShowStage(lose_cash=800, win_cash=2500, cup_reward=6, seconds=60.0, rows=6, per_row=5, penalty_share=0.15,
              required_share=0.40),
    ShowStage(lose_cash=2500, win_cash=6500, cup_reward=12, seconds=50.0, rows=7, per_row=6, penalty_share=0.25,
              required_share=0.55),
    ShowStage(lose_cash=6000, win_cash=15000, cup_reward=24, seconds=45.0, rows=8, per_row=6, penalty_share=0.35,
              required_share=0.70),
]


@dataclass(frozen=True)
class Arena:
    start: tuple        # (x, z): where the car starts, at the arena's back edge
    yaw: float          # the way into the arena (0 = +z, 90 = +x)
    length: float       # metres of boxes ahead of the start
    half_width: float


# Slot 0 on the plaza's open middle, slot 1 on the port's quay strip between the containers and the cranes,
# slot 2 on the airport's apron.
ARENAS = [
    Arena(start=(385.0, 0.0), yaw=90.0, length=125.0, half_width=36.0),
    Arena(start=(460.0, -953.0), yaw=90.0, length=130.0, half_width=13.0),
    Arena(start=(1340.0, 1150.0), yaw=-90.0, length=115.0, half_width=34.0),
]

# A scoring box's points by its size; a penalty box takes its points.
SCORING_BOXES = [(10, 1.2), (25, 1.5), (50, 1.8)]
PENALTY_BOXES = [(20, 1.4), (40, 1.6)]


def _frame(yaw):
    f = (math.sin(math.radians(yaw)), math.cos(math.radians(yaw)))
    return f, (f[1], -f[0])


def _place(start, yaw, ahead, side, y=0.0):
    f, r = _frame(yaw)
    return [start[0] + f[0] * ahead + r[0] * side, y, start[1] + f[1] * ahead + r[1] * side]


def _box(name, at, points, size, penalty, yaw):
    kind = ("Penalty%d" if penalty else "Score%d") % points
    return _node(name, at, yaw, components=[
        {"type": "SmashBox", "point": points, "penalty": penalty},
        {"type": "RigidBody", "mass": 10.0 + 6.0 * size, "angularDrag": 0.4},
        {"type": "BoxCollider", "size": [size, size, size]},
        {"type": "MeshRenderer", "mesh": "Meshes/Events/SmashBox%s" % kind, "materials": ["Events/SmashBox%s" % kind]},
    ], children=[
        # A little wider than the box, so the car meets it before it knocks it away.
        _node("Hit", components=[{"type": "BoxCollider", "isTrigger": True,
                                  "size": [size + 0.8, size + 0.4, size + 0.8]}]),
    ])


def _cone(name, at):
    return _node(name, at, components=[{"type": "MeshRenderer", "mesh": "Meshes/Events/DriftCone",
                                        "materials": ["Events/DriftCone"], "castShadows": "Off"}])


def street_show(slot, stage_no, stage, arena, least=0):
    rnd = _Random(slot * 977 + stage_no * 131 + 7)
    boxes = []
    scoring_points = 0
    for row in range(stage.rows):
        ahead = 18.0 + row * (arena.length - 18.0) / max(stage.rows - 1, 1)
        for k in range(stage.per_row):
            side = -arena.half_width + (k + 0.5) * 2.0 * arena.half_width / stage.per_row
            side += (rnd.next() - 0.5) * 3.0
            penalty = rnd.next() < stage.penalty_share
            table = PENALTY_BOXES if penalty else SCORING_BOXES
            points, size = table[int(rnd.next() * len(table)) % len(table)]
            if not penalty:
                scoring_points += points
            at = _place(arena.start, arena.yaw, ahead + (rnd.next() - 0.5) * 4.0, side, size / 2.0)
            boxes.append(_box("Box_%02d" % len(boxes), at, points, size, penalty, round(rnd.next() * 90.0, 1)))
    # A later stage never asks less than the one before, whatever its boxes came to.
    required = max(10, least, int(round(scoring_points * stage.required_share / 10.0)) * 10)
    fence = []
    for k in range(int(arena.length // 12.0) + 2):
        for side in (-1.0, 1.0):
            fence.append(_cone("Cone_%02d" % len(fence),
                               _place(arena.start, arena.yaw, 6.0 + k * 12.0, side * (arena.half_width + 4.0), 0.45)))
    start = [arena.start[0], 0.0, arena.start[1]]
    props = {"type": "EventProperties", "eventType": "StreetShow", "eventNo": str(slot), "eventName": "StreetShow",
             "winCash": stage.win_cash, "loseCash": stage.lose_cash, "cupReward": stage.cup_reward,
             "cashReward": stage.win_cash, "time": stage.seconds, "requiredPointsToComplete": required}
    return _node("%d_StreetShow" % slot, components=[props, {"type": "CheckPointKeeper"}], children=[
        _node("Checkpoints", children=[_node("Checkpoint_00", start, arena.yaw)]),
        _node("Boxes", children=boxes),
        _node("Fence", children=fence),
    ])


# --- drift runs ---

@dataclass(frozen=True)
class DriftStage:
    lose_cash: int
    win_cash: int
    cup_reward: int
    required_metres: int
    seconds: float = 60.0       # the clock of a timed run
    checkpoints: bool = False   # along the slot's checkpoint line instead of against the clock


@dataclass(frozen=True)
class DriftCourse:
    pad: tuple          # (x, z) of the drift pad's centre
    radius: float       # of the cone ring (0: a line of cones instead)
    line: tuple = ()    # ((x, z), ...) cones of a slalom
    start: tuple = ()   # (x, z, yaw) of a timed run's start
    loop: tuple = ()    # ((x, z), ...) the checkpoint line from the starter


# Slot 0 on the plaza, slot 1 on the airport's apron; slots 2 and 3 (whose starters stand in the port and the
# countryside) run on the airport's hangar apron and on its runway, against the clock.
DRIFT_COURSES = [
    DriftCourse(pad=(450.0, 0.0), radius=30.0, start=(450.0, -42.0, 90.0),
                loop=((505.0, 75.0), (515.0, 15.0), (475.0, -35.0), (410.0, -30.0), (392.0, 25.0), (430.0, 68.0),
                      (490.0, 40.0))),
    DriftCourse(pad=(1040.0, 1135.0), radius=36.0, start=(1040.0, 1090.0, 90.0),
                loop=((1150.0, 1095.0), (1190.0, 1140.0), (1150.0, 1182.0), (1080.0, 1178.0), (1000.0, 1150.0),
                      (990.0, 1095.0), (1060.0, 1100.0))),
    DriftCourse(pad=(400.0, 1095.0), radius=0.0, line=tuple((x, 1095.0) for x in range(220, 620, 40)),
                start=(180.0, 1095.0, 90.0)),
    DriftCourse(pad=(-300.0, 960.0), radius=0.0, line=tuple((x, 960.0) for x in range(-520, -60, 46)),
                start=(-580.0, 960.0, 90.0)),
]


def _drift_stages(slot):
    """Each stage stakes more, pays more and asks more metres; the plaza's and the apron's middle stage runs
    along checkpoints."""
    lift = 1.0 + 0.1 * slot
    def money(v):
        return int(round(v * lift / 100.0)) * 100
    middle_by_checkpoints = slot < 2
    return [
        DriftStage(money(600), money(2000), 5, 60 + 20 * slot, 60.0),
        DriftStage(money(2000), money(5500), 10, 200 + 30 * slot, 60.0, middle_by_checkpoints),
        DriftStage(money(5000), money(13000), 20, 400 + 40 * slot, 60.0),
    ]


DRIFT_SLOTS = len(DRIFT_COURSES)
SHOW_SLOTS = len(ARENAS)


def _yaw(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))


def drift_run(slot, stage, course, starter):
    cones = []
    if course.radius > 0.0:
        for k in range(24):
            a = 2.0 * math.pi * k / 24
            cones.append(_cone("Cone_%02d" % k, [course.pad[0] + math.sin(a) * course.radius, 0.45,
                                                 course.pad[1] + math.cos(a) * course.radius]))
        cones.append(_cone("Cone_Centre", [course.pad[0], 0.45, course.pad[1]]))
    for x, z in course.line:
        cones.append(_cone("Cone_%02d" % (len(cones)), [x, 0.45, z]))
    if stage.checkpoints:
        prev = (starter["position"][0], starter["position"][2])
        checkpoints = []
        for k, p in enumerate(course.loop):
            checkpoints.append(_node("Checkpoint_%02d" % k, [p[0], 0.0, p[1]], _yaw(prev, p)))
            prev = p
    else:
        x, z, yaw = course.start
        checkpoints = [_node("Checkpoint_00", [x, 0.0, z], yaw)]
    props = {"type": "EventProperties", "eventType": "DriftExtreme", "eventNo": str(slot),
             "eventName": "DriftExtreme", "winCash": stage.win_cash, "loseCash": stage.lose_cash,
             "cupReward": stage.cup_reward, "cashReward": stage.win_cash,
             "time": 0.0 if stage.checkpoints else stage.seconds,
             "requiredPointsToComplete": stage.required_metres, "driftCheckpointMode": stage.checkpoints}
    return _node("%d_DriftExtreme" % slot, components=[props, {"type": "CheckPointKeeper"}], children=[
        _node("Checkpoints", children=checkpoints),
        _node("Cones", children=cones),
    ])


def drift_checkpoint():
    def renderer(mesh):
        return {"type": "MeshRenderer", "mesh": mesh, "materials": ["Events/DriftCheckpointMarker"],
                "castShadows": "Off"}
    return _node("DriftCheckpoint", components=[
        {"type": "CheckpointMarker"},
        {"type": "BoxCollider", "isTrigger": True, "size": [13.0, 8.0, 6.0], "center": [0.0, 3.0, 0.0]},
    ], children=[
        _node("PostLeft", [-6.0, 2.5, 0.0], components=[renderer("Meshes/Events/DriftCheckpointPost")]),
        _node("PostRight", [6.0, 2.5, 0.0], components=[renderer("Meshes/Events/DriftCheckpointPost")]),
        _node("Banner", [0.0, 4.8, 0.0], components=[renderer("Meshes/Events/DriftCheckpointBar")]),
    ])


def _material(color, glow):
    return {"shader": "Standard", "properties": {"_Color": color, "_EmissionColor": glow, "_Glossiness": 0.3}}


def _check_ladders():
    """Every slot's stages must stake more, pay more and ask more than the stage before."""
    ladders = [[(s.lose_cash, s.win_cash, s.required_share, -s.seconds) for s in SHOW_STAGES]]
    ladders += [[(s.lose_cash, s.win_cash, s.required_metres) for s in _drift_stages(slot)]
                for slot in range(DRIFT_SLOTS)]
    for ladder in ladders:
        if len(ladder) < 3:
            raise SystemExit("a ladder of fewer than three stages: %r" % (ladder,))
        for lower, higher in zip(ladder, ladder[1:]):
            if not all(h > l for l, h in zip(lower, higher)):
                raise SystemExit("a stage that does not rise above the one before: %r -> %r" % (lower, higher))


def write_content(root, world_assets, later_stages_from):
    """Writes every arena, course, later starter, mesh and material of the two kinds."""
    _check_ladders()
    for points, size in SCORING_BOXES:
        _write(root, "Meshes/Events/SmashBoxScore%d.mesh" % points, {"generator": "box", "size": [size] * 3})
    for points, size in PENALTY_BOXES:
        _write(root, "Meshes/Events/SmashBoxPenalty%d.mesh" % points, {"generator": "box", "size": [size] * 3})
    box_colours = {"Score10": [1.0, 0.78, 0.2, 1.0], "Score25": [1.0, 0.55, 0.1, 1.0], "Score50": [0.3, 0.9, 0.35, 1.0],
                   "Penalty20": [0.9, 0.12, 0.1, 1.0], "Penalty40": [0.6, 0.05, 0.08, 1.0]}
    for name, c in box_colours.items():
        _write(root, "Events/SmashBox%s.mat" % name, _material(c, [v * 0.25 for v in c[:3]] + [1.0]))
    _write(root, "Meshes/Events/DriftCone.mesh",
           {"generator": "cylinder", "radius": 0.35, "height": 0.9, "segments": 12})
    _write(root, "Events/DriftCone.mat", _material([1.0, 0.45, 0.05, 1.0], [0.5, 0.2, 0.0, 1.0]))
    _write(root, "Meshes/Events/DriftCheckpointPost.mesh", {"generator": "cylinder", "radius": 0.3, "height": 5.0,
                                                            "segments": 12})
    _write(root, "Meshes/Events/DriftCheckpointBar.mesh", {"generator": "box", "size": [12.5, 0.7, 0.35]})
    _write(root, "Events/DriftCheckpointMarker.mat", _material([0.0, 1.0, 0.1, 1.0], [0.0, 0.8, 0.1, 1.0]))
    _write(root, "Events/DriftCheckpoint.prefab", drift_checkpoint())

    def starter(kind, slot):
        with open(os.path.join(world_assets, "Events", "EventStarters", "0", kind, "%d.prefab" % slot)) as f:
            return json.load(f)

    def later_starter(kind, slot, s, n):
        later = json.loads(json.dumps(s))
        later["components"][0]["amount"] = n
        _write(root, "Events/EventStarters/%d/%s/%d.prefab" % (n, kind, slot), later)

    for slot, arena in enumerate(ARENAS):
        s = starter("StreetShow", slot)
        least = 0
        for n, stage in enumerate(SHOW_STAGES):
            show = street_show(slot, n, stage, arena, least)
            least = show["components"][0]["requiredPointsToComplete"] + 50
            _write(root, "Events/%d/StreetShows/%d_StreetShow.prefab" % (n, slot), show)
            if n >= later_stages_from:
                later_starter("StreetShow", slot, s, n)
    for slot, course in enumerate(DRIFT_COURSES):
        s = starter("DriftExtreme", slot)
        for n, stage in enumerate(_drift_stages(slot)):
            _write(root, "Events/%d/DriftExtremes/%d_DriftExtreme.prefab" % (n, slot),
                   drift_run(slot, stage, course, s))
            if n >= later_stages_from:
                later_starter("DriftExtreme", slot, s, n)


def add_ui(tree, ui):
    """The two kinds' panels (under the run's dashboard) and their components on the events' UI root."""
    C, L = ui.corner, ui.label
    grey = [0.8, 0.85, 0.9, 1]

    # Left, under the minimap: the top centre belongs to the run's dashboard and the drift pop-up.
    def panel(name, title, caption, required, extra):
        # The kind's own dashboard, left under the minimap: the top centre stays free for the drift pop-up.
        return ui.backed(name, 330, 170, ui.PANEL, C(0, 1, 20, -500, 350, -330), [
            ui.node("Title", [L(title, 300, 30, 24, ui.ACCENT)], position=[0, 62, 0]),
            ui.node("Clock", [L("00:00:00", 300, 46, 40)], position=[0, 26, 0]),
            ui.node("Caption", [L(caption, 300, 22, 16, grey)], position=[0, -6, 0]),
            ui.node("Points", [L("0", 150, 40, 34, [0.3, 1.0, 0.35, 1], align="right")], position=[-80, -34, 0]),
            ui.node("Of", [L("/", 30, 36, 28, grey)], position=[0, -34, 0]),
            ui.node("Required", [L(required, 150, 40, 28, ui.GOLD, align="left")], position=[80, -34, 0]),
            ui.node("Bar", [ui.plain(290, 12, [0.25, 0.27, 0.3, 1], depth=3)], [
                ui.node("Fill", [dict(ui.plain(290, 12, ui.ACCENT, depth=4), spriteType="filled",
                                      fillAmount=0.0)]),
            ], position=[0, -66, 0]),
        ] + extra)

    show = panel("StreetShow", "SMASH-X", "SMASH POINTS", "0", [
        ui.node("Popup", [{"type": "UiWidget", "width": 420, "height": 60,
                           "anchor": C(0.5, 1, -210, -470, 210, -410)}],
                [ui.node("Label", [L("Smash:  +0", 420, 60, 44, [0.3, 1.0, 0.35, 1])])]),
    ])
    drift = panel("DriftRun", "DRIFT-X", "DRIFT METRES", "0 m", [
        ui.node("Checkpoints", [L("CHECKPOINT 0 / 0", 300, 40, 28, ui.CYAN)], position=[0, 26, 0]),
        ui.node("WrongWay", [{"type": "UiWidget", "width": 520, "height": 90,
                              "anchor": C(0.5, 1, -260, -400, 260, -310)}], [
            ui.node("Back", [ui.panel_sprite(520, 90, [0.75, 0.05, 0.05, 0.85], depth=1)]),
            ui.node("Label", [L("WRONG WAY!", 500, 80, 60, [1, 1, 1, 1], depth=3)]),
        ]),
        ui.button("DoubleDriftButton", "2X DRIFT", C(0.5, 1, 175, -180, 315, -110), "DoubleDrift", size=20,
                  children=[ui.node("Price", [L("1", 30, 30, 20, ui.CYAN)], position=[40, -22, 0]),
                            ui.node("Diamond", [ui.icon("Diamond", 18, 18, ui.CYAN)], position=[56, -22, 0])]),
        ui.node("DoubleDrift", [{"type": "UiWidget", "width": 140, "height": 70,
                                 "anchor": C(0.5, 1, 175, -180, 315, -110)}], [
            ui.node("Back", [ui.panel_sprite(140, 70, ui.PANEL, depth=0)]),
            ui.node("Label", [L("2X DRIFT!", 140, 40, 26, ui.GOLD)], position=[0, 10, 0]),
            ui.node("Bar", [ui.plain(120, 10, [0.25, 0.27, 0.3, 1], depth=3)], [
                ui.node("Fill", [dict(ui.plain(120, 10, ui.GOLD, depth=4), spriteType="filled", fillAmount=1.0)]),
            ], position=[0, -20, 0]),
        ]),
    ])
    for b in drift["children"]:
        if b["name"] == "DoubleDriftButton":
            for c in b["components"]:
                for binding in c.get("onClick", []):
                    binding["component"] = "DriftRun"
    tree["components"] += [{"type": "StreetShow"}, {"type": "DriftRun"}]
    tree["children"] = tree["children"][:1] + [show, drift] + tree["children"][1:]
    return tree
