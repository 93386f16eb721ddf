#!/usr/bin/env python3
"""Writes the staked events: for every time-trial slot and stage its course (checkpoints along the
world's road network, from the starter through the city and over the connection roads) with the event's
values on the course's root, the starters of the stages the world does not place itself, the moving
checkpoint and the events' UI.

Run from the repository root:  python3 tools/gen_events/gen_events.py assets
It reads assets/Traffic/FreeroamRoads.json and the world's starters (assets/Events/EventStarters/0/...).
The output is deterministic; never edit what it writes by hand.
"""
import json
import math
import os
import sys
from dataclasses import dataclass

# No byte-code beside the play generator: the repository holds sources only.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "gen_play_ui"))
import gen_play_ui as ui  # noqa: E402  (the play UI's widget helpers, so both UIs look alike)
import point_events  # noqa: E402  (street shows and drift runs)
import gen_parkour  # noqa: E402


@dataclass(frozen=True)
class Stage:
    lose_cash: int        # the stake
    win_cash: int
    cup_reward: int
    checkpoints: int      # checkpoints along the road, after the way onto it
    spacing: float        # metres of road between checkpoints
    speed: float          # the average speed (m/s) the clock allows
    laps: int = 0


# The time-trial ladder: each stage stakes more, pays more and allows less time per metre.
TIME_TRIAL_STAGES = [
    Stage(lose_cash=500, win_cash=1500, cup_reward=5, checkpoints=5, spacing=160.0, speed=11.0),
    Stage(lose_cash=1500, win_cash=4000, cup_reward=10, checkpoints=7, spacing=170.0, speed=13.0),
    Stage(lose_cash=4000, win_cash=10000, cup_reward=20, checkpoints=6, spacing=180.0, speed=15.0, laps=2),
]
TIME_TRIAL_SLOTS = 7


@dataclass(frozen=True)
class CameraStage:
    required_kmh: int
    win_cash: int
    cup_reward: int


# Each capture raises the camera's requirement and its pay.
SPEED_CAMERA_STAGES = [
    CameraStage(required_kmh=85, win_cash=300, cup_reward=2),
    CameraStage(required_kmh=105, win_cash=700, cup_reward=4),
    CameraStage(required_kmh=130, win_cash=1500, cup_reward=8),
]
SPEED_CAMERA_SLOTS = 10
# The stages the world generator places itself; later stages' starters are written here.
WORLD_STARTER_STAGES = 2
START_ALLOWANCE = 8.0  # seconds for pulling away and the first turn
CORNER_MIN_METRES = 40.0  # no turn checkpoint closer than this behind the last checkpoint


def write(root, rel, data):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1, sort_keys=True)
        f.write("\n")


def r2(v):
    return [round(x, 2) for x in v]


def dist(a, b):
    return math.dist((a[0], a[2]), (b[0], b[2]))


def yaw_of(a, b):
    return round(math.degrees(math.atan2(b[0] - a[0], b[2] - a[2])), 1)


class Roads:
    def __init__(self, data):
        self.lanes = data["lanes"]
        self.next = {}
        xs = [j["position"][0] for j in data["junctions"]]
        zs = [j["position"][2] for j in data["junctions"]]
        self.box = (min(xs) - 30, max(xs) + 30, min(zs) - 30, max(zs) + 30)
        for a, b in data["turns"]:
            self.next.setdefault(a, []).append(b)

    def in_city(self, at):
        return self.box[0] <= at[0] <= self.box[1] and self.box[2] <= at[2] <= self.box[3]

    def reverse_of(self, lane_in, lane_out):
        a, b = self.lanes[lane_in], self.lanes[lane_out]
        return a["from"] == b["to"] and a["to"] == b["from"]

    def nearest_lane(self, at, forward):
        if not self.in_city(at):
            # A starter out of town stands on a connection road: the course runs in along it.
            entries = [i for i, l in enumerate(self.lanes) if l["from"] == -1]
            if entries:
                return min(entries, key=lambda i: (dist(at, self.lanes[i]["points"][0]), i))
        def score(i):
            p = self.lanes[i]["points"]
            d = dist(at, p[0])
            heading = (p[1][0] - p[0][0], p[1][2] - p[0][2])
            n = math.hypot(*heading) or 1.0
            aligned = (heading[0] * forward[0] + heading[1] * forward[1]) / n
            # Prefer a lane that leads away the way the starter faces.
            return d + (0.0 if aligned > 0.3 else 150.0)
        return min(range(len(self.lanes)), key=lambda i: (score(i), i))

    def route(self, start, forward, count, spacing, seed, corners=False):
        """Checkpoint places (point, yaw): the way onto the road, then `count` along it."""
        lane = self.nearest_lane(start, forward)
        places = []
        entry = self.lanes[lane]["points"][0]
        gap = dist(start, entry)
        # Remote starters stand on the connection roads: checkpoints lead onto the network.
        steps = int(gap // spacing)
        for k in range(1, steps + 1):
            t = k / (steps + 1)
            p = [start[c] + (entry[c] - start[c]) * t for c in range(3)]
            places.append((p, yaw_of(start, entry)))
        travelled = 0.0
        state = seed
        visited = 0
        spaced = 0
        since = 0.0
        while spaced < count and visited < 400:
            visited += 1
            pts = self.lanes[lane]["points"]
            for a, b in zip(pts, pts[1:]):
                travelled += dist(a, b)
                since += dist(a, b)
            placed = travelled >= spacing
            if placed:
                places.append((pts[-1], yaw_of(pts[-2], pts[-1])))
                travelled = since = 0.0
                spaced += 1
            options = [o for o in self.next.get(lane, []) if not self.reverse_of(lane, o)]
            if not options or spaced >= count:
                break
            state = (state * 1103515245 + 12345) % (1 << 31)
            following = options[(state >> 16) % len(options)]
            # A checkpoint stands at every turn, so the next one is always in sight down the road.
            if corners and not placed and since >= CORNER_MIN_METRES and self.turns(lane, following):
                places.append((pts[-1], yaw_of(pts[-2], pts[-1])))
                since = 0.0
            lane = following
        return places

    def heading(self, lane):
        p = self.lanes[lane]["points"]
        return math.atan2(p[-1][0] - p[-2][0], p[-1][2] - p[-2][2])

    def turns(self, lane_in, lane_out):
        p = self.lanes[lane_out]["points"]
        out = math.atan2(p[1][0] - p[0][0], p[1][2] - p[0][2])
        d = abs((out - self.heading(lane_in) + math.pi) % (2 * math.pi) - math.pi)
        return d > math.radians(30)


def course_length(start, places, laps):
    pts = [start] + [p for p, _ in places]
    one = sum(dist(a, b) for a, b in zip(pts, pts[1:]))
    if laps > 1:
        loop = one - dist(start, places[0][0]) + dist(places[-1][0], places[0][0])
        return one + loop * (laps - 1)
    return one


def node(name, position=None, yaw=None, components=None, children=None):
    n = {"name": name, "components": components or []}
    if position is not None:
        n["position"] = r2(position)
    if yaw is not None:
        n["rotation"] = [0.0, yaw, 0.0]
    if children:
        n["children"] = children
    return n


def time_trial(slot, stage_no, stage, starter, roads):
    start = starter["position"]
    yaw = (starter.get("rotation") or [0, 0, 0])[1]
    forward = (math.sin(math.radians(yaw)), math.cos(math.radians(yaw)))
    places = roads.route(start, forward, stage.checkpoints, stage.spacing, seed=slot * 31 + stage_no * 7 + 1,
                         corners=True)
    length = course_length(start, places, stage.laps)
    seconds = round(START_ALLOWANCE + length / stage.speed, 1)
    checkpoints = [node("Checkpoint_%02d" % i, p, y) for i, (p, y) in enumerate(places)]
    props = {"type": "EventProperties", "eventType": "TimeTrial", "eventNo": str(slot), "eventName": "TimeTrial",
             "winCash": stage.win_cash, "loseCash": stage.lose_cash, "cupReward": stage.cup_reward,
             "cashReward": stage.win_cash, "time": seconds, "lap": stage.laps}
    return node("%d_TimeTrial" % slot, components=[props, {"type": "CheckPointKeeper"}],
                children=[node("Checkpoints", children=checkpoints)])


def checkpoint_collider():
    post = {"generator": "cylinder", "radius": 0.35, "height": 7.0, "segments": 12}
    bar = {"generator": "box", "size": [15.0, 0.8, 0.4]}
    mat = ["Events/CheckpointMarker"]

    def renderer(mesh):
        return {"type": "MeshRenderer", "mesh": mesh, "materials": mat, "castShadows": "Off"}
    return {"mesh_post": post, "mesh_bar": bar,
            "prefab": node("CheckpointCollider", components=[
                {"type": "CheckpointMarker"},
                {"type": "BoxCollider", "isTrigger": True, "size": [16.0, 8.0, 6.0], "center": [0.0, 3.0, 0.0]},
            ], children=[
                node("PostLeft", [-7.5, 3.5, 0.0], components=[renderer("Meshes/Events/CheckpointPost")]),
                node("PostRight", [7.5, 3.5, 0.0], components=[renderer("Meshes/Events/CheckpointPost")]),
                node("Banner", [0.0, 6.6, 0.0], components=[renderer("Meshes/Events/CheckpointBar")]),
            ])}


def bind_events(tree):
    """The events' buttons call the events capability on the UI's root (unless they name another)."""
    for c in tree.get("components", []):
        for b in c.get("onClick", []):
            if b["component"] == "MenuController":
                b["component"] = "ChallengeEvents"
    for child in tree.get("children", []):
        bind_events(child)
    return tree


def speed_camera_ui():
    """The capture shot (a viewfinder over the frozen car, its speed and pay in a band below), the flash,
    the too-slow panel with its lowering offer and the info panel of the camera ahead."""
    A, C = ui.anchor, ui.corner
    L = ui.label
    grey = [0.8, 0.85, 0.9, 1]
    red = [1, 0.35, 0.3, 1]

    def bracket(name, ax, ay, sx, sy):
        # An L of two white bars in one corner of the viewfinder.
        x0, y0 = (60 if ax == 0 else -60), (60 if ay == 0 else -60)
        return ui.node(name, [{"type": "UiWidget", "width": 10, "height": 10,
                               "anchor": C(ax, ay, x0, y0, x0, y0)}], [
            ui.node("Across", [ui.plain(90, 6, ui.WHITE, depth=8)], position=[sx * 42, 0, 0]),
            ui.node("Down", [ui.plain(6, 90, ui.WHITE, depth=8)], position=[0, sy * 42, 0]),
        ])

    def panels_button(name, caption, anchor_, operation, **more):
        b = ui.button(name, caption, anchor_, operation, **more)
        for c in b["components"]:
            for binding in c.get("onClick", []):
                binding["component"] = "SpeedCameraPanels"
        return b

    band = ui.backed("Band", 1280, 150, [0.05, 0.06, 0.08, 0.8], A([0, 0], [1, 0], [0, 0], [0, 150]), [
        ui.node("SpeedCaption", [L("MEASURED", 300, 28, 22, grey)], position=[-380, 45, 0]),
        ui.node("CashCaption", [L("PAID", 300, 28, 22, grey)], position=[330, 45, 0]),
    ])
    captured = ui.node("SpeedCaptured", [{"type": "UiWidget", "width": 100, "height": 100, "anchor": ui.FULL}], [
        bracket("TopLeft", 0, 1, 1, -1), bracket("TopRight", 1, 1, -1, -1),
        bracket("BottomLeft", 0, 0, 1, 1), bracket("BottomRight", 1, 0, -1, 1),
        band,
        ui.node("Stamp", [{"type": "UiWidget", "width": 400, "height": 100, "anchor": C(0, 1, 90, -190, 490, -90)}],
                [ui.node("Place", [L("SPEED CAMERA", 400, 40, 30, ui.ACCENT, align="left")], position=[0, 25, 0]),
                 ui.node("Title", [L("CAPTURED", 400, 50, 44, red, align="left")], position=[0, -20, 0])]),
        ui.node("Speed", [L("0", 260, 90, 84, ui.WHITE, align="right", anchor_=C(0.5, 0, -560, 10, -300, 100))]),
        ui.node("Unit", [L("KPH", 120, 50, 34, grey, align="left", anchor_=C(0.5, 0, -285, 22, -165, 72))]),
        ui.node("Cash", [L("+$0", 320, 80, 64, ui.GOLD, anchor_=C(0.5, 0, 170, 15, 490, 95))]),
        ui.button("CloseButton", "OK", C(0.5, 0, -80, 30, 80, 90), "DisableCapturedSpeed", size=28,
                  color=ui.ACCENT),
    ], active=False)
    flash = ui.node("Flash", [ui.plain(100, 100, ui.WHITE, ui.FULL, depth=40),
                              {"type": "AlphaTween", "from": 1, "to": 0, "duration": 0.6,
                               "onFinished": [ui.bind("DisableFlash", "SpeedCameraPanels")]}], active=False)
    too_slow = ui.backed("TooSlow", 420, 170, ui.PANEL, C(0.5, 1, -210, -470, 210, -300), [
        ui.node("Title", [L("TOO SLOW!", 400, 40, 32, red)], position=[0, 55, 0]),
        ui.node("Measured", [L("0", 120, 50, 40)], position=[-140, 10, 0]),
        ui.node("Unit", [L("KPH / NEEDED", 150, 30, 18, grey)], position=[-20, 10, 0]),
        ui.node("Required", [L("0", 120, 50, 40, ui.GOLD)], position=[110, 10, 0]),
        panels_button("LowerButton", "-10 KPH  1", C(0.5, 1, -110, -460, 110, -415), "LowerRequiredSpeed", size=20,
                      color=ui.BUTTON),
    ], active=False)
    speed_info = ui.backed("SpeedInfo", 250, 96, ui.PANEL, C(1, 1, -270, -266, -20, -170), [
        ui.node("Name", [L("SPEED CAMERA", 240, 26, 20, ui.ACCENT)], position=[0, 28, 0]),
        ui.node("Purpose", [L("0 KPH", 240, 34, 28)], position=[0, -2, 0]),
        ui.node("Cash", [L("$0", 240, 26, 22, ui.GOLD)], position=[0, -32, 0]),
    ], active=False)
    return captured, too_slow, flash, speed_info


def event_ui():
    A, C = ui.anchor, ui.corner
    L = ui.label

    def page(name, w, h, kids):
        return ui.backed(name, w, h, ui.PANEL, C(0.5, 0.5, -w / 2, -h / 2, w / 2, h / 2), kids)

    offer = page("Offer", 460, 300, [
        ui.node("Title", [L("TIME TRIAL", 420, 56, 44, ui.ACCENT)], position=[0, 105, 0]),
        ui.node("Stage", [L("STAGE 1", 420, 30, 24, ui.CYAN)], position=[0, 62, 0]),
        ui.node("Win", [L("WIN $0", 420, 44, 34, ui.GOLD)], position=[0, 20, 0]),
        ui.node("Stake", [L("STAKE $0", 420, 32, 26)], position=[0, -18, 0]),
        ui.node("Best", [L("NO BEST TIME YET", 420, 28, 22, [0.8, 0.85, 0.9, 1])], position=[0, -52, 0]),
        ui.button("StartButton", "RACE", C(0.5, 0.5, 10, -135, 210, -85), "ActivateAcceptBetParent", size=26,
                  color=ui.ACCENT),
        ui.button("CloseButton", "LATER", C(0.5, 0.5, -210, -135, -10, -85), "CancelEventTrigger", size=24),
    ])
    # Pages are centred on their holder; the buttons' anchors are relative to the screen centre.
    bet = page("Bet", 520, 320, [
        ui.node("Heading", [L("PLACE YOUR BET", 480, 50, 38, ui.ACCENT)], position=[0, 115, 0]),
        ui.node("StakeCaption", [L("STAKE", 220, 30, 22, [0.8, 0.85, 0.9, 1])], position=[-120, 62, 0]),
        ui.node("Stake", [L("$0", 220, 50, 40)], position=[-120, 25, 0]),
        ui.node("WinCaption", [L("WIN", 220, 30, 22, [0.8, 0.85, 0.9, 1])], position=[120, 62, 0]),
        ui.node("Win", [L("$0", 220, 50, 40, ui.GOLD)], position=[120, 25, 0]),
        ui.node("Tip", [L("BIGGER RISKS MEANS BIGGER REWARDS!", 480, 30, 20)], position=[0, -30, 0]),
        ui.button("AcceptButton", "ACCEPT", C(0.5, 0.5, 10, -145, 240, -85), "StartEvent", size=28,
                  color=ui.ACCENT),
        ui.button("CancelBetButton", "CANCEL", C(0.5, 0.5, -240, -145, -10, -85), "DisableAcceptBetParent",
                  size=26),
    ])
    # The count-down's number on a dark disc, so it reads over the car and a bright sky alike.
    countdown = ui.node("CountDown", [{"type": "UiWidget", "width": 200, "height": 200,
                                       "anchor": C(0.5, 0.5, -100, -80, 100, 120)}],
                        [ui.node("Disc", [ui.icon("Dot", 190, 190, [0, 0, 0, 0.45], depth=3)]),
                         ui.node("Label", [L("3", 300, 200, 150, ui.GOLD)])])
    # The run's dashboard stands left, under the minimap, so the road ahead and its checkpoint stay in view.
    dashboard = ui.backed("Dashboard", 250, 180, ui.PANEL, C(0, 1, 25, -510, 275, -330), [
        ui.node("Title", [L("TIME TRIAL", 240, 30, 22, ui.ACCENT)], position=[0, 66, 0]),
        ui.node("Clock", [L("00:00:00", 240, 56, 46)], position=[0, 26, 0]),
        ui.node("CheckpointsCaption", [L("CHECKPOINT", 120, 24, 16, [0.8, 0.85, 0.9, 1])],
                position=[-58, -16, 0]),
        ui.node("Checkpoints", [L("0 / 0", 120, 34, 26, ui.CYAN)], position=[-58, -44, 0]),
        ui.node("Lap", [L("LAP 1 / 2", 120, 34, 24, ui.CYAN)], position=[62, -44, 0]),
        ui.node("LastCheckpoint", [L("FINAL CHECKPOINT", 240, 24, 18, [1, 0.3, 0.25, 1])],
                position=[0, -74, 0]),
        ui.button("ExtraTimeButton", "+5 secs", C(0, 1, 362, -400, 492, -330), "ExtraTime", size=22,
                  color=ui.BUTTON),
        ui.button("LeaveEventButton", "LEAVE", C(0, 1, 362, -475, 492, -415), "LeaveButton", size=20),
    ])
    result = page("Result", 560, 340, [
        ui.node("Title", [L("CHALLENGE COMPLETE!", 520, 56, 42, ui.ACCENT)], position=[0, 120, 0]),
        ui.node("Reward", [L("$0", 520, 60, 48, ui.GOLD)], position=[0, 55, 0]),
        ui.node("Time", [L("", 520, 32, 26)], position=[0, 5, 0]),
        ui.node("Best", [L("", 520, 30, 22, ui.CYAN)], position=[0, -30, 0]),
        ui.button("ContinueButton", "CONTINUE", C(0.5, 0.5, -120, -150, 120, -90), "FinishedContinue", size=28,
                  color=ui.ACCENT),
        ui.button("RetryButton", "RETRY", C(0.5, 0.5, 10, -150, 250, -90), "RetryButton", size=28,
                  color=ui.ACCENT),
        ui.button("LeaveButton", "LEAVE", C(0.5, 0.5, -250, -150, -10, -90), "LeaveButton", size=26),
    ])
    message = ui.node("Message", [{"type": "UiWidget", "width": 600, "height": 50,
                                   "anchor": C(0.5, 1, -300, -340, 300, -290)}],
                      [ui.node("Label", [L("", 600, 50, 30, ui.GOLD)])])
    captured, too_slow, flash, speed_info = speed_camera_ui()
    return ui.node("EventUi", [{"type": "UiWidget", "width": 100, "height": 100, "anchor": ui.FULL},
                               {"type": "ChallengeEvents"}, {"type": "EventSounds"},
                               {"type": "SpeedCameraPanels"}],
                   [dashboard, countdown, message, too_slow, speed_info, offer, bet, result, captured, flash])


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: gen_events.py ASSETS")
    root = sys.argv[1]
    src = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    with open(os.path.join(src, "Traffic", "FreeroamRoads.json")) as f:
        roads = Roads(json.load(f))
    for slot in range(TIME_TRIAL_SLOTS):
        with open(os.path.join(src, "Events", "EventStarters", "0", "TimeTrial", "%d.prefab" % slot)) as f:
            starter = json.load(f)
        for n, stage in enumerate(TIME_TRIAL_STAGES):
            write(root, "Events/%d/TimeTrials/%d_TimeTrial.prefab" % (n, slot),
                  time_trial(slot, n, stage, starter, roads))
            if n >= WORLD_STARTER_STAGES:
                later = json.loads(json.dumps(starter))
                later["components"][0]["amount"] = n
                write(root, "Events/EventStarters/%d/TimeTrial/%d.prefab" % (n, slot), later)
    for slot in range(SPEED_CAMERA_SLOTS):
        with open(os.path.join(src, "Events", "EventStarters", "0", "SpeedCamera", "%d.prefab" % slot)) as f:
            starter = json.load(f)
        for n, stage in enumerate(SPEED_CAMERA_STAGES):
            # Cameras on the longer straights ask a little more.
            props = {"type": "EventProperties", "eventType": "SpeedCamera", "eventNo": str(slot),
                     "eventName": "SpeedCamera", "winCash": stage.win_cash, "cashReward": stage.win_cash,
                     "cupReward": stage.cup_reward, "requiredPointsToComplete": stage.required_kmh + 5 * (slot % 3)}
            write(root, "Events/%d/SpeedCameras/%d_SpeedCamera.prefab" % (n, slot),
                  node("%d_SpeedCamera" % slot, components=[props]))
            if n >= WORLD_STARTER_STAGES:
                later = json.loads(json.dumps(starter))
                later["components"][0]["amount"] = n
                write(root, "Events/EventStarters/%d/SpeedCamera/%d.prefab" % (n, slot), later)
    cp = checkpoint_collider()
    write(root, "Meshes/Events/CheckpointPost.mesh", cp["mesh_post"])
    write(root, "Meshes/Events/CheckpointBar.mesh", cp["mesh_bar"])
    write(root, "Events/CheckpointCollider.prefab", cp["prefab"])
    write(root, "Events/CheckpointMarker.mat", {
        "shader": "Standard",
        "properties": {"_Color": [0.0, 1.0, 1.0, 1.0], "_EmissionColor": [0.0, 0.8, 0.8, 1.0], "_Glossiness": 0.4}})
    point_events.write_content(root, src, WORLD_STARTER_STAGES)
    gen_parkour.write_parkour(root, src, write)
    write(root, "Events/EventUi.prefab", gen_parkour.add_ui(point_events.add_ui(bind_events(event_ui()), ui)))


if __name__ == "__main__":
    main()
