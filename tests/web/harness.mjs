// The browser test's pieces: the build's own server, Debian's Chromium driven by playwright-core
// as a phone (390 x 844 CSS pixels, pixel ratio 3, touch), and the running game read through the
// page's Module.offroad.ask (src/app/web/web_main.cpp). Taps and holds are touches sent through
// the browser's input, at the places the game says its widgets are drawn.

import { spawn } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";

export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                       isMobile: true, hasTouch: true };

// Chromium from OFFROAD_CHROMIUM, else the first of its usual names on PATH; null when none.
export function findChromium() {
  const asked = process.env.OFFROAD_CHROMIUM;
  if (asked) return existsSync(asked) ? asked : null;
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const file = path.join(dir, name);
      if (existsSync(file)) return file;
    }
  }
  return null;
}

// Serves `root` on a free port of 127.0.0.1; resolves to { url, stop }.
export function serve(repo, root) {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [path.join(repo, "tools/web_serve.py"), "--root", root,
                                     "--port", "0", "--quiet"],
                         { stdio: ["ignore", "pipe", "inherit"] });
    let text = "";
    const timer = setTimeout(() => reject(new Error("the server did not start in 10 s")), 10000);
    server.on("exit", (code) => reject(new Error(`the server ended (${code})`)));
    server.stdout.on("data", (chunk) => {
      text += chunk;
      const m = /serving (http:\/\/\S+)/.exec(text);
      if (!m) return;
      clearTimeout(timer);
      resolve({ url: m[1], stop: () => server.kill() });
    });
  });
}

// Chromium on this machine's closed network: software WebGL2, none of its background traffic.
export async function launch(executablePath) {
  const profile = mkdtempSync(path.join(tmpdir(), "offroad-web-"));
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-default-apps", "--autoplay-policy=no-user-gesture-required"];
  const context = await chromium.launchPersistentContext(profile, {
    executablePath, headless: true, args, ...PHONE });
  return { context, close: async () => { await context.close(); rmSync(profile, { recursive: true, force: true }); } };
}

export class Game {
  constructor(page) {
    this.page = page;
    this.cdp = null;
    this.touches = new Map();  // name -> { id, x, y }
    this.nextId = 1;
    this.log = [];
    page.on("console", (m) => this.log.push(`${m.type()}: ${m.text()}`));
    page.on("pageerror", (e) => this.log.push(`page error: ${e.message}`));
  }

  // Loads the page and waits for the menu's first frame; resolves to that time in ms after
  // the navigation started.
  async open(url) {
    this.cdp = this.cdp || await this.page.context().newCDPSession(this.page);
    this.touches.clear();
    await this.page.goto(url);
    await this.page.waitForFunction(() => window.Module && Module.offroad.menuShownAt !== null,
                                    null, { timeout: 30000 });
    return this.page.evaluate(() => Module.offroad.menuShownAt);
  }

  ask(what, arg) {
    return this.page.evaluate(([w, a]) => Module.offroad.ask(w, a === null ? undefined : a),
                              [what, arg === undefined ? null : arg]);
  }

  find(target) { return this.ask("find", target); }

  // Polls `check` (an async function of the game) until it gives something truthy.
  async waitFor(what, check, seconds = 10) {
    const until = Date.now() + seconds * 1000;
    for (;;) {
      const value = await check(this);
      if (value) return value;
      if (Date.now() > until) throw new Error(`${what}: not within ${seconds} s`);
      await this.page.waitForTimeout(50);
    }
  }

  // The page point (CSS pixels) at fractions of the canvas.
  pagePoint(fx, fy) {
    return this.page.evaluate(([x, y]) => Module.offroad.pagePoint(x, y), [fx, fy]);
  }

  async centreOf(target) {
    const found = await this.find(target);
    const r = found.rect;
    return this.pagePoint(r.x + r.width / 2, r.y + r.height / 2);
  }

  async sendTouches(type) {
    const touchPoints = [...this.touches.values()].map((t) => ({ x: t.x, y: t.y, id: t.id }));
    await this.cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
  }

  async touchDown(name, [x, y]) {
    this.touches.set(name, { name, id: this.nextId++, x, y });
    await this.sendTouches("touchStart");
  }

  async touchUp(name) {
    const lifted = this.touches.get(name);
    if (!lifted) return;
    this.touches.delete(name);
    // Chromium's touch input lifts the fingers a touchEnd lists; the others stay down.
    await this.cdp.send("Input.dispatchTouchEvent", {
      type: "touchEnd", touchPoints: [{ x: lifted.x, y: lifted.y, id: lifted.id }] });
  }

  // A finger's tap on a widget once it is up, live and on top where it is drawn (no panel or
  // ad over it).
  async tap(target, seconds = 10) {
    const found = await this.waitFor(`${target} ready for a tap`, async (g) => {
      const f = await g.find(target);
      if (!f.found || !f.active) return null;
      if (f.top !== f.path && !f.top.startsWith(f.path + "/")) return null;
      if ((await g.ask("overlay")).length) return null;
      return f;
    }, seconds);
    const r = found.rect;
    const at = await this.pagePoint(r.x + r.width / 2, r.y + r.height / 2);
    await this.touchDown("tap", at);
    await this.page.waitForTimeout(60);
    await this.touchUp("tap");
    await this.page.waitForTimeout(60);
  }

  // Taps the ads' overlay button with that label while one is up.
  async tapOverlay(label) {
    const buttons = await this.ask("overlay");
    const button = buttons.find((b) => b.label === label);
    if (!button) return false;
    const r = button.rect;
    await this.touchDown("overlay", await this.pagePoint(r.x + r.width / 2, r.y + r.height / 2));
    await this.page.waitForTimeout(60);
    await this.touchUp("overlay");
    await this.page.waitForTimeout(60);
    return true;
  }

  // Closes full-screen ads as a player does, until none is up for a moment.
  async dismissAds(seconds = 15) {
    const until = Date.now() + seconds * 1000;
    let clearSince = Date.now();
    while (Date.now() - clearSince < 1500) {
      if (Date.now() > until) throw new Error("an ad stayed up");
      if (await this.tapOverlay("X")) clearSince = Date.now();
      else if ((await this.ask("overlay")).length) clearSince = Date.now();
      await this.page.waitForTimeout(100);
    }
  }

  async visible(target) {
    const f = await this.find(target);
    return f.found && f.active;
  }

  async pref(key) { return this.ask("pref", key); }

  async screenshot(file) {
    await this.page.screenshot({ path: file, scale: "css" });
  }
}
