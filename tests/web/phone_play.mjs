// Plays the browser build as a phone would: headless Chromium in phone emulation (390 x 844 CSS
// pixels, pixel ratio 3, touch), the game turned to landscape across the upright phone. First
// start, consent, the daily reward, the menu, the garage, level 1 driven by touch to its complete
// panel, back to the menu; then a reload keeps the wallet and the unlocked level.
//   node phone_play.mjs --build DIR [--shots DIR]
// Exits 0 when all held, 1 at the first step that did not (with the page's log), 77 when there
// is no Chromium to run.

import path from "node:path";
import { fileURLToPath } from "node:url";
import { driveLevel1 } from "./drive.mjs";
import { Game, findChromium, launch, serve } from "./harness.mjs";

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const args = process.argv.slice(2);
const option = (name) => { const i = args.indexOf(name); return i >= 0 ? args[i + 1] : null; };
const build = path.resolve(option("--build") || path.join(repo, "build-web"));
const shots = option("--shots");

const chromiumPath = findChromium();
if (!chromiumPath) {
  console.log("skipped: no Chromium (set OFFROAD_CHROMIUM, or put chromium on PATH)");
  process.exit(77);
}

let passed = 0;
async function step(name, body) {
  const started = Date.now();
  await body();
  passed++;
  console.log(`ok ${passed} - ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
}

const server = await serve(repo, build);
const browser = await launch(chromiumPath);
const page = browser.context.pages()[0] || await browser.context.newPage();
const game = new Game(page);
const shot = async (name) => { if (shots) await game.screenshot(path.join(shots, `web_${name}.png`)); };
let failed = null;
try {
  await step("first start: the menu's first frame", async () => {
    const ms = await game.open(server.url);
    console.log(`# first menu frame ${Math.round(ms)} ms after the page started loading`);
  });
  await step("consent: the privacy panel accepted by a tap", async () => {
    await game.waitFor("the privacy panel", (g) => g.visible("/Canvas/PrivacyPanel/AcceptButton"));
    await shot("consent");
    await game.tap("/Canvas/PrivacyPanel/AcceptButton");
    await game.waitFor("the privacy panel closed",
                       async (g) => !(await g.visible("/Canvas/PrivacyPanel")));
  });
  await step("the daily reward claimed and closed", async () => {
    await game.tap("/Canvas/DailyBonusPanel/Days/Day1/Claim");
    await game.tap("/Canvas/DailyBonusPanel/RewardPopup/CloseButton");
    await game.tap("/Canvas/DailyBonusPanel/CloseButton");
    await game.dismissAds();
  });
  await step("the menu", async () => {
    await game.waitFor("the menu's start button", (g) => g.visible("/Canvas/MenuPanel/StartButton"));
    await shot("menu");
  });
  await step("the garage", async () => {
    await game.tap("/Canvas/MenuPanel/StartButton");
    await game.waitFor("the garage", async (g) =>
      await g.visible("/Canvas/GaragePanel") && !(await g.visible("/Canvas/FakeLoading")), 15);
    await page.waitForTimeout(500);
    await shot("garage");
  });
  await step("level 1 chosen from the level list", async () => {
    await game.tap("/Canvas/GaragePanel/SelectButton");
    await game.tap("/Canvas/GaragePanel/ModePanel/CareerButton");
    await game.tap("/Canvas/LvlsPanel/Level1");
    await game.tap("/Canvas/LvlsPanel/NextButton");
    await game.waitFor("the gameplay scene",
                       async (g) => (await g.ask("state")).scenes[0] === "OffroadBusGamePlay", 30);
    await game.tap("MainGameController.StartBtn", 30);
  });
  await step("level 1 driven by touch to its complete panel", async () => {
    let seen = 0;
    const before = { frames: (await game.ask("state")).frames, at: Date.now() };
    const complete = await driveLevel1(game, { onSample: async () => {
      if (seen++ === 40) await shot("driving");
    } });
    const frames = (await game.ask("state")).frames - before.frames;
    const seconds = (Date.now() - before.at) / 1000;
    console.log(`# level 1: ${frames} frames in ${seconds.toFixed(1)} s, ` +
                `${(frames / seconds).toFixed(1)} fps (software WebGL)`);
    if (!complete) throw new Error("the complete panel did not open");
    await game.waitFor("the complete panel's buttons",
                       (g) => g.visible("/Canvas/LevelComplete/HomeButton"), 10);
    await shot("complete");
  });
  let wallet = null;
  await step("back to the menu, the save written", async () => {
    await game.tap("/Canvas/LevelComplete/HomeButton", 15);
    await game.waitFor("the menu", async (g) => (await g.ask("state")).scenes[0] === "MainMenu", 30);
    await game.dismissAds();
    const asked = await page.evaluate(() => Module.offroad.save.requests);
    await game.waitFor("the save written to the browser's storage",
                       () => page.evaluate((n) => Module.offroad.save.written >= n, asked), 15);
    wallet = await game.pref("Cash");
    const level1 = await game.pref("Levels1");
    if (level1 !== 1) throw new Error(`level 1 not marked done in the save (Levels1 = ${level1})`);
    console.log(`# wallet ${wallet} coins`);
  });
  await step("a reload keeps the wallet and the unlocked level", async () => {
    await game.open(server.url);
    const cash = await game.pref("Cash");
    const level1 = await game.pref("Levels1");
    if (cash !== wallet) throw new Error(`the wallet reads ${cash} after the reload, not ${wallet}`);
    if (level1 !== 1) throw new Error(`level 1 reads ${level1} after the reload`);
    if (await game.visible("/Canvas/PrivacyPanel/AcceptButton"))
      throw new Error("the privacy panel asks again after the reload");
  });
} catch (error) {
  failed = error;
  console.log(`not ok ${passed + 1} - ${error.message}`);
  console.log(game.log.slice(-30).map((line) => `# ${line}`).join("\n"));
  if (shots) await game.screenshot(path.join(shots, "web_failure.png")).catch(() => {});
} finally {
  await browser.close();
  server.stop();
}
console.log(`${passed} passed, ${failed ? 1 : 0} failed`);
process.exit(failed ? 1 : 0);
