// Level 1 driven by touch with the on-screen steering wheel and pedals, steered by what the
// game says of the bus (its place and heading): up the first straight, right at the first bend,
// along the second straight, left at the second bend, on to the finish.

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
      this.angle += clamp(degrees - this.angle, -20, 20);
      const touch = this.game.touches.get("wheel");
      [touch.x, touch.y] = await this.point(this.angle);
      await this.game.sendTouches("touchMove");
      await this.game.page.waitForTimeout(20);
    }
  }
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

  // Each leg: the heading to hold, the speed to keep (m/s), and when the leg is over.
  const legs = [
    { name: "first straight", heading: 0, speed: 8, done: (p) => p[2] > 42 },
    { name: "first bend", heading: 90, speed: 4, done: (p, h) => h > 84 },
    { name: "second straight", heading: 90, speed: 8, done: (p) => p[0] > 115 },
    { name: "second bend", heading: 0, speed: 4, done: (p, h) => h < 6 },
    { name: "last straight", heading: 0, speed: 8, done: () => false },
  ];
  let leg = 0;
  let last = null;
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    const complete = await game.visible("MainGameController.levelCmpltPanel");
    if (complete) break;
    const bus = await game.find("bus");
    const now = Date.now();
    const p = bus.position;
    const h = heading(bus.euler);
    let speed = 0;
    if (last) speed = Math.hypot(p[0] - last.p[0], p[2] - last.p[2]) / ((now - last.t) / 1000);
    last = { p, t: now };
    while (legs[leg].done(p, h)) leg++;
    const l = legs[leg];
    // The wheel turns toward the leg's heading; in a bend the error is large and the wheel
    // goes over as far as it goes.
    const error = l.heading - h;
    await wheel.turnTo(clamp(error * 4, -150, 150));
    await pedals(speed < l.speed, speed > l.speed + 1.5);
    if (onSample) onSample({ leg: l.name, position: p, heading: h, speed });
    await game.page.waitForTimeout(20);
  }
  await pedals(false, false);
  await game.touchUp("wheel");
  return game.visible("MainGameController.levelCmpltPanel");
}
