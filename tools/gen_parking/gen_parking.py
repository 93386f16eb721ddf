#!/usr/bin/env python3
"""Writes the parking levels, assets/Parking/Levels.json, from the typed table below.

Run from the repository root:  python3 tools/gen_parking/gen_parking.py assets
The output is deterministic; never edit the levels file by hand.

A level is a start for the car, one bay (centre, heading, size) and obstacles (cones, barriers, parked
cars) that count as hits. Levels 11 and later run against the clock. Each bay carries six sensors in its
own frame: four near the corners and one at the front and back lines; the car is parked when it covers
all six at once.
"""
import json
import sys
from dataclasses import dataclass, field
from typing import List, Tuple

Vec3 = Tuple[float, float, float]

BAY_SIZE = (2.8, 5.4)  # width, length (m)
# Sensor points in the bay's frame (x right, z forward): the car (about 1.9 m x 4.4 m) must cover them all.
SENSORS = [("t0", (-0.55, 1.45)), ("t1", (0.55, 1.45)), ("t2", (-0.55, -1.45)), ("t3", (0.55, -1.45)),
           ("tFront", (0.0, 1.85)), ("tBack", (0.0, -1.85))]


@dataclass(frozen=True)
class Obstacle:
    kind: str  # "Cone", "Barrier", "ParkedCar", "Wall"
    position: Tuple[float, float]
    heading: float = 0.0


@dataclass(frozen=True)
class Level:
    number: int
    bay: Tuple[float, float]
    bay_heading: float
    start: Tuple[float, float] = (0.0, 0.0)
    start_heading: float = 0.0
    obstacles: List[Obstacle] = field(default_factory=list)


SIZES = {"Cone": (0.4, 0.7, 0.4), "Barrier": (2.0, 1.0, 0.5), "ParkedCar": (1.9, 1.4, 4.4),
         "Wall": (8.0, 1.2, 0.4)}


def row_of_cars(x0, z, n, gap=3.0, heading=0.0, skip=()):
    return [Obstacle("ParkedCar", (x0 + i * gap, z), heading) for i in range(n) if i not in skip]


def cones_line(x0, z0, x1, z1, n):
    return [Obstacle("Cone", (x0 + (x1 - x0) * i / (n - 1), z0 + (z1 - z0) * i / (n - 1))) for i in range(n)]


def lane(bx, bz, h):
    """Cones along both sides of a bay's mouth, so the way in is marked."""
    import math
    out = []
    for side in (-1.0, 1.0):
        for d in (3.6, 5.6):
            x = bx + math.cos(math.radians(h)) * side * 1.9 + math.sin(math.radians(h)) * d
            z = bz - math.sin(math.radians(h)) * side * 1.9 + math.cos(math.radians(h)) * d
            out.append(Obstacle("Cone", (round(x, 2), round(z, 2))))
    return out


LEVELS = [
    # The first levels: a straight drive into an open bay, then a few cones.
    Level(1, (0.0, 14.0), 0.0),
    Level(2, (0.0, 16.0), 0.0, obstacles=cones_line(-2.2, 6, -2.2, 20, 6) + cones_line(2.2, 6, 2.2, 20, 6)),
    Level(3, (4.0, 16.0), 0.0, obstacles=cones_line(-1.5, 8, -1.5, 20, 5)),
    Level(4, (-5.0, 18.0), 0.0, obstacles=[Obstacle("Barrier", (0.0, 10.0))]),
    Level(5, (0.0, 18.0), 0.0, obstacles=row_of_cars(-6.0, 18.0, 5, skip=(2,))),
    Level(6, (3.0, 20.0), 0.0, obstacles=row_of_cars(-6.0, 20.0, 5, skip=(3,)) + [Obstacle("Wall", (0, 24))]),
    Level(7, (8.0, 14.0), 90.0, obstacles=[Obstacle("ParkedCar", (8.0, 11.0), 90), Obstacle("ParkedCar", (8.0, 17.0), 90)]),
    Level(8, (-8.0, 14.0), -90.0, obstacles=[Obstacle("ParkedCar", (-8.0, 11.0), -90), Obstacle("ParkedCar", (-8.0, 17.0), -90)]),
    Level(9, (0.0, -10.0), 180.0, start_heading=0.0, obstacles=row_of_cars(-3.0, -10.0, 3, skip=(1,))),
    Level(10, (0.0, 22.0), 0.0, obstacles=row_of_cars(-6.0, 22.0, 5, skip=(2,)) + cones_line(-2.5, 8, 2.5, 8, 2)
          + [Obstacle("Barrier", (0.0, 14.0))]),
    # From level 11 the clock runs.
    Level(11, (6.0, 18.0), 0.0, obstacles=row_of_cars(0.0, 18.0, 5, skip=(2,))),
    Level(12, (-6.0, 18.0), 0.0, obstacles=row_of_cars(-12.0, 18.0, 5, skip=(2,)) + [Obstacle("Barrier", (-2.0, 10.0))]),
    Level(13, (10.0, 12.0), 90.0, obstacles=[Obstacle("ParkedCar", (10.0, 9.0), 90), Obstacle("ParkedCar", (10.0, 15.0), 90)]
          + cones_line(3.0, 6.0, 3.0, 18.0, 5)),
    Level(14, (-10.0, 12.0), -90.0, obstacles=[Obstacle("ParkedCar", (-10.0, 9.0), -90), Obstacle("ParkedCar", (-10.0, 15.0), -90)]
          + cones_line(-3.0, 6.0, -3.0, 18.0, 5)),
    Level(15, (0.0, 26.0), 0.0, obstacles=cones_line(-2.0, 6, -2.0, 22, 7) + cones_line(2.0, 6, 2.0, 22, 7)
          + row_of_cars(-6.0, 26.0, 5, skip=(2,))),
    Level(16, (0.0, -12.0), 180.0, obstacles=row_of_cars(-6.0, -12.0, 5, skip=(2,))),
    Level(17, (3.0, -12.0), 180.0, obstacles=row_of_cars(-6.0, -12.0, 5, skip=(3,)) + [Obstacle("Barrier", (0.0, -5.0))]),
    Level(18, (12.0, 20.0), 90.0, obstacles=[Obstacle("ParkedCar", (12.0, 17.0), 90), Obstacle("ParkedCar", (12.0, 23.0), 90),
                                            Obstacle("Wall", (0.0, 28.0))]),
    Level(19, (-12.0, 20.0), -90.0, obstacles=[Obstacle("ParkedCar", (-12.0, 17.0), -90), Obstacle("ParkedCar", (-12.0, 23.0), -90),
                                              Obstacle("Wall", (0.0, 28.0))]),
    Level(20, (0.0, 30.0), 0.0, obstacles=row_of_cars(-6.0, 30.0, 5, skip=(2,)) + [Obstacle("Barrier", (-2.5, 12.0)),
                                                                                 Obstacle("Barrier", (2.5, 20.0))]),
    # The last five: tight gaps, parked cars all round.
    Level(21, (0.0, 24.0), 0.0, obstacles=row_of_cars(-9.0, 24.0, 7, gap=3.0, skip=(3,)) + row_of_cars(-9.0, 12.0, 7, gap=3.0, skip=(3,))),
    Level(22, (-3.0, 24.0), 0.0, obstacles=row_of_cars(-9.0, 24.0, 7, skip=(2,)) + [Obstacle("Barrier", (2.0, 12.0))]),
    Level(23, (14.0, 16.0), 90.0, obstacles=[Obstacle("ParkedCar", (14.0, 13.0), 90), Obstacle("ParkedCar", (14.0, 19.0), 90),
                                            Obstacle("Barrier", (6.0, 10.0)), Obstacle("Barrier", (6.0, 22.0))]),
    Level(24, (0.0, -16.0), 180.0, obstacles=row_of_cars(-9.0, -16.0, 7, skip=(3,)) + [Obstacle("Barrier", (-2.5, -6.0)),
                                                                                     Obstacle("Barrier", (2.5, -6.0))]),
    Level(25, (0.0, 34.0), 0.0, obstacles=row_of_cars(-9.0, 34.0, 7, skip=(3,)) + cones_line(-2.0, 8, -2.0, 28, 8)
          + cones_line(2.0, 8, 2.0, 28, 8) + [Obstacle("Wall", (0.0, 38.0))]),
]

TIME_LIMIT_FROM = 11


def level_json(lv: Level):
    assert all(o.kind in SIZES for o in lv.obstacles)
    return {
        "number": lv.number,
        "timed": lv.number >= TIME_LIMIT_FROM,
        "start": {"position": [lv.start[0], 0.0, lv.start[1]], "heading": lv.start_heading},
        "bay": {"position": [lv.bay[0], 0.0, lv.bay[1]], "heading": lv.bay_heading,
                "size": list(BAY_SIZE),
                "sensors": [{"name": n, "point": [p[0], p[1]]} for n, p in SENSORS]},
        "obstacles": [{"kind": o.kind, "position": [o.position[0], 0.0, o.position[1]], "heading": o.heading,
                       "size": list(SIZES[o.kind])} for o in lv.obstacles],
    }


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else "assets"
    assert [lv.number for lv in LEVELS] == list(range(1, 26))
    data = {"version": 1, "levels": [level_json(lv) for lv in LEVELS]}
    with open(f"{out_dir}/Parking/Levels.json", "w") as f:
        json.dump(data, f, indent=1, sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    main()
