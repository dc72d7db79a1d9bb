// Level 1 driven by touch with the on-screen steering wheel and pedals, steered along the
// level's road by what the game says of the bus (its place and heading): the finger on the wheel
// turns toward a point a few metres ahead on the road's middle line, the pedals keep a speed
// that suits a straight or a bend.

const WHEEL = "/Canvas/GameplayBtns/Wheel";
const GAS = "/Canvas/GameplayBtns/Accelerate";
const BRAKE = "/Canvas/GameplayBtns/Brake";

// Heading in degrees about the vertical, in (-180, 180].
function heading(euler) {
  const y = ((euler[1] % 360) + 360) % 360;
  return y > 180 ? y - 360 : y;
}

function clamp(v, lo, hi) { return Math.min(hi, Math.max(lo, v)); }

class Wheel {
  constructor(game, rect) {
    this.game = game;
    this.rect = rect;
    this.angle = null;  // degrees clockwise from the top, while a finger holds it
  }

  async point(degrees) {
    const r = this.rect;
    // Well inside the disc, so the finger stays on it at any angle.
    const rx = r.width * 0.35, ry = r.height * 0.35;
    const a = degrees * Math.PI / 180;
    return this.game.pagePoint(r.x + r.width / 2 + rx * Math.sin(a),
                               r.y + r.height / 2 - ry * Math.cos(a));
  }

  // Turns the wheel to `degrees` in steps small enough for the wheel to follow the finger.
  async turnTo(degrees) {
    if (this.angle === null) {
      await this.game.touchDown("wheel", await this.point(0));
      this.angle = 0;
      await this.game.page.waitForTimeout(40);
    }
    while (Math.abs(degrees - this.angle) > 0.5) {
      this.angle += clamp(degrees - this.angle, -40, 40);
      const touch = this.game.touches.get("wheel");
      [touch.x, touch.y] = await this.point(this.angle);
      await this.game.sendTouches("touchMove");
    }
  }
}

// Level 1's road (tools/gameplay_scene/levels.py: straight 70, right 90 on a 40 m radius,
// straight 80, left 90 on 45 m, then straight) from the bus's start, as points every metre, each
// with the speed to drive there; the last straight runs to the finish the scene has.
function level1Road(finish) {
  const points = [];
  const line = (x0, z0, x1, z1, speed) => {
    const n = Math.ceil(Math.hypot(x1 - x0, z1 - z0));
    for (let i = 0; i < n; i++) points.push({ x: x0 + (x1 - x0) * i / n, z: z0 + (z1 - z0) * i / n, speed });
  };
  const arc = (cx, cz, r, from, to, speed) => {
    const n = Math.ceil(Math.abs(to - from) * r);
    for (let i = 0; i < n; i++) {
      const a = from + (to - from) * i / n;
      points.push({ x: cx + r * Math.cos(a), z: cz + r * Math.sin(a), speed });
    }
  };
  line(0, 0, 0, 20, 7);
  arc(40, 20, 40, Math.PI, Math.PI / 2, 4.5);
  line(40, 60, 120, 60, 8);
  arc(120, 105, 45, -Math.PI / 2, 0, 4.5);
  const [fx, , fz] = finish;
  line(165, 105, fx, fz - 20, 7);
  line(fx, fz - 20, fx, fz + 1, 3);
  // At the finish the bus halts for the passengers to board.
  line(fx, fz + 1, fx, fz + 30, 0);
  return points;
}

export async function driveLevel1(game, { seconds = 150, onSample = null } = {}) {
  const wheelBox = (await game.find(WHEEL)).rect;
  const wheel = new Wheel(game, wheelBox);
  const gasAt = await game.centreOf(GAS);
  const brakeAt = await game.centreOf(BRAKE);
  let gas = false, brake = false;
  const pedals = async (wantGas, wantBrake) => {
    if (wantGas !== gas) {
      if (wantGas) await game.touchDown("gas", gasAt); else await game.touchUp("gas");
      gas = wantGas;
    }
    if (wantBrake !== brake) {
      if (wantBrake) await game.touchDown("brake", brakeAt); else await game.touchUp("brake");
      brake = wantBrake;
    }
  };

  const finish = await game.find("/Levels/Level1/AfterIntro/Finish");
  if (!finish.found) throw new Error("level 1 has no finish");
  const road = level1Road(finish.position);
  let along = 0;  // the road point nearest the bus, searched forward only
  let last = null;
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    if (await game.visible("MainGameController.levelCmpltPanel")) break;
    const bus = await game.find("bus");
    const now = Date.now();
    const [x, , z] = bus.position;
    const h = heading(bus.euler);
    // The speed along the bus's heading: negative while it rolls back.
    let speed = 0;
    if (last) {
      const a = h * Math.PI / 180;
      speed = ((x - last.x) * Math.sin(a) + (z - last.z) * Math.cos(a)) / ((now - last.t) / 1000);
    }
    last = { x, z, t: now };
    const distance = (p) => Math.hypot(p.x - x, p.z - z);
    for (let i = along; i < Math.min(road.length, along + 40); i++)
      if (distance(road[i]) < distance(road[along])) along = i;
    const aim = road[Math.min(road.length - 1, along + 9)];
    const want = Math.atan2(aim.x - x, aim.z - z) * 180 / Math.PI;
    let error = want - h;
    if (error > 180) error -= 360;
    if (error < -180) error += 360;
    await wheel.turnTo(clamp(error * 2.5, -120, 120));
    const target = road[along].speed;
    await pedals(speed < target, speed > target + 1);
    if (onSample) onSample({ along, position: bus.position, heading: h, speed });
  }
  await pedals(false, false);
  await game.touchUp("wheel");
  return game.visible("MainGameController.levelCmpltPanel");
}
