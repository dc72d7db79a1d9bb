"""Where things lie: the roads, the ground under them, and placements along a road."""

import math

from .objects import comp, look, obj, r3, shape

WAYPOINT_SPACING = 20  # metres between route points on straights
WAYPOINT_TURN_STEP = 10  # degrees between route points in turns
ROAD_WIDTH = 7.0  # metres of drawn road surface
ROAD_COLOUR = [0.46, 0.43, 0.4]
ROAD_TURN_STEP = 6  # degrees of a turn that one drawn piece of road covers
ROAD_HILL_STEP = 6  # metres one drawn piece covers on hills, so that it follows the ground
ROAD_LIFT = 0.03  # metres the surface lies above the ground


class Road:
    """A turtle drive on the ground plane from the origin, heading +z. Yaw grows clockwise seen
    from above, so forward is (sin h, 0, cos h) and right is (cos h, 0, -sin h)."""

    def __init__(self, program):
        self.pieces = []  # (kind, start distance, length, start pose, turn degrees, radius)
        x = z = heading = s = 0.0
        for step in program:
            if step[0] == "straight":
                self.pieces.append(("straight", s, step[1], (x, z, heading), 0, 0))
                x, z, _ = self._along_straight((x, z, heading), step[1])
                s += step[1]
            else:
                _, degrees, radius = step
                length = math.radians(abs(degrees)) * radius
                self.pieces.append(("turn", s, length, (x, z, heading), degrees, radius))
                x, z, heading = self._along_turn((x, z, heading), degrees, radius, 1.0)
                s += length
        self.length = s

    @staticmethod
    def _along_straight(pose, d):
        x, z, h = pose
        return x + d * math.sin(math.radians(h)), z + d * math.cos(math.radians(h)), h

    @staticmethod
    def _along_turn(pose, degrees, radius, share):
        x, z, h = pose
        side = 1 if degrees > 0 else -1
        cx = x + side * radius * math.cos(math.radians(h))
        cz = z - side * radius * math.sin(math.radians(h))
        h2 = h + degrees * share
        return (cx - side * radius * math.cos(math.radians(h2)),
                cz + side * radius * math.sin(math.radians(h2)), h2)

    def piece_at(self, s):
        for piece in self.pieces:
            if piece[1] <= s <= piece[1] + piece[2]:
                return piece
        return self.pieces[-1]

    def pose(self, s):
        """(x, z, heading) at distance s; past the end the last straight goes on."""
        kind, start, length, pose, degrees, radius = self.piece_at(min(max(s, 0), self.length))
        if s > self.length:
            return self._along_straight(self.pose(self.length), s - self.length)
        if kind == "straight":
            return self._along_straight(pose, s - start)
        return self._along_turn(pose, degrees, radius, (s - start) / length)

    def on_straight(self, a, b):
        return any(k == "straight" and st <= a and b <= st + ln
                   for k, st, ln, *_ in self.pieces)

    def route_distances(self, end):
        """Distances of the route points up to `end`: sparse on straights, denser in turns."""
        points = [0.0]
        for kind, start, length, _, degrees, radius in self.pieces:
            if kind == "straight":
                count = max(1, math.ceil(length / WAYPOINT_SPACING))
            else:
                count = max(1, math.ceil(abs(degrees) / WAYPOINT_TURN_STEP))
            points += [start + length * (k + 1) / count for k in range(count)]
        if end > self.length:
            points.append(end)
        return [p for p in points if p <= end + 1e-6]

    def bounds(self, margin):
        xs, zs = [], []
        for k in range(int(self.length) + 40):
            x, z, _ = self.pose(k)
            xs.append(x)
            zs.append(z)
        return min(xs) - margin, max(xs) + margin, min(zs) - margin, max(zs) + margin



class Ground:
    """Flat ground at height 0, or gentle hills sampled on a grid (a TerrainCollider). The hills
    fade out near the origin so that every level's spawn point lies at height 0."""

    SPACING = 8.0

    def __init__(self, kind, road, seed):
        self.kind = kind
        self.x0, x1, self.z0, z1 = road.bounds(60)
        self.width, self.depth = x1 - self.x0, z1 - self.z0
        if kind == "hills":
            self.resolution = int(math.ceil(max(self.width, self.depth) / self.SPACING)) + 1
            self.size = (self.resolution - 1) * self.SPACING
            self.heights = [round(self._hill(self.x0 + c * self.SPACING, self.z0 + r * self.SPACING,
                                             seed), 2)
                            for r in range(self.resolution) for c in range(self.resolution)]

    @staticmethod
    def _hill(x, z, seed):
        fade = min(1.0, math.hypot(x, z) / 60.0)
        fade = fade * fade * (3 - 2 * fade)
        h = (1.5 * math.sin(2 * math.pi * x / 200 + seed) * math.sin(2 * math.pi * z / 240 + seed)
             + 0.75 * math.sin(2 * math.pi * (x + z) / 130 + 2 * seed))
        return h * fade

    def height(self, x, z):
        """The grid's height at (x, z), read between samples as the ground's triangles are."""
        if self.kind != "hills":
            return 0.0
        fx = min(max((x - self.x0) / self.SPACING, 0), self.resolution - 1.001)
        fz = min(max((z - self.z0) / self.SPACING, 0), self.resolution - 1.001)
        c, r = int(fx), int(fz)
        tx, tz = fx - c, fz - r
        at = lambda cc, rr: self.heights[rr * self.resolution + cc]
        return ((at(c, r) * (1 - tx) + at(c + 1, r) * tx) * (1 - tz)
                + (at(c, r + 1) * (1 - tx) + at(c + 1, r + 1) * tx) * tz)

    def objects(self):
        if self.kind == "hills":
            return obj("Ground", comp("TerrainCollider", width=self.size, depth=self.size,
                                      resolution=self.resolution, heights=self.heights),
                       look("Grass", [0.35, 0.55, 0.25]), position=[self.x0, 0, self.z0])
        cx, cz = self.x0 + self.width / 2, self.z0 + self.depth / 2
        return obj("Ground", comp("BoxCollider", size=r3([self.width, 1, self.depth])),
                   look("Dirt", [0.55, 0.45, 0.3]), position=[cx, -0.5, cz])


def road_pieces(road, ground):
    """The road's surface as flat pieces, each turned along the road and tilted to the ground
    under it; in turns they reach a little further, so the outer edge shows no gaps."""
    pieces = []
    for kind, start, length, _, degrees, _ in road.pieces:
        if kind == "straight":
            count = max(1, math.ceil(length / ROAD_HILL_STEP)) if ground.kind == "hills" else 1
        else:
            count = max(1, math.ceil(abs(degrees) / ROAD_TURN_STEP))
        step = length / count
        overlap = 0.1 + (ROAD_WIDTH * math.radians(abs(degrees) / count) if kind == "turn" else 0)
        for k in range(count):
            x0, z0, _ = road.pose(start + k * step)
            x1, z1, _ = road.pose(start + (k + 1) * step)
            cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
            chord = math.hypot(x1 - x0, z1 - z0)
            heading = math.degrees(math.atan2(x1 - x0, z1 - z0))
            rx, rz = math.cos(math.radians(heading)), -math.sin(math.radians(heading))
            half = ROAD_WIDTH / 2
            left = ground.height(cx - rx * half, cz - rz * half)
            right = ground.height(cx + rx * half, cz + rz * half)
            pitch = math.degrees(math.atan2(ground.height(x0, z0) - ground.height(x1, z1), chord))
            roll = math.degrees(math.atan2(right - left, ROAD_WIDTH))
            y = max(ground.height(cx, cz), (left + right) / 2) + ROAD_LIFT
            pieces.append(obj(f"Piece{len(pieces) + 1}",
                              shape("Road", ROAD_COLOUR, "road",
                                    size=[ROAD_WIDTH, 1, chord + overlap]),
                              position=[cx, y, cz], rotation=[pitch, heading, roll]))
    return obj("Road", children=pieces)


class Placer:
    """World placements along one level's road, at the ground's height."""

    def __init__(self, road, ground):
        self.road, self.ground = road, ground

    def at(self, s, side=0.0, up=0.0):
        """World position `side` metres right of the road at distance s, `up` above ground."""
        x, z, h = self.road.pose(s)
        x += side * math.cos(math.radians(h))
        z -= side * math.sin(math.radians(h))
        return [x, self.ground.height(x, z) + up, z]

    def heading(self, s):
        return self.road.pose(s)[2]

    def placed(self, name, s, *components, side=0.0, up=0.0, **options):
        """An object at distance s, turned along the road."""
        return obj(name, *components, position=self.at(s, side, up),
                   rotation=[0, self.heading(s), 0], **options)


def local_to(parent_position, parent_heading, world):
    """`world` in the space of a parent that is only turned about y."""
    dx, dy, dz = (w - p for w, p in zip(world, parent_position))
    h = math.radians(parent_heading)
    return [dx * math.cos(h) - dz * math.sin(h), dy, dx * math.sin(h) + dz * math.cos(h)]
