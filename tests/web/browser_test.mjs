// The browser build played in headless Chromium: the page reaches the game scene, taps start frenzy
// mode and earn currency, the autosave lands in IndexedDB, and a reload finds the currency again.
// It also prints the frame rates the page reaches idle and in frenzy.
// node browser_test.mjs PAGE_DIR SERVE_PY CHROMIUM
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createRequire } from 'node:module';

const [pageDir, servePy, chromium] = process.argv.slice(2);
const puppeteer = createRequire(import.meta.url)('puppeteer-core');

function serve() {
  const server = spawn('python3', [servePy, pageDir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let out = '';
    server.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/serving (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (m) resolve({ server, url: m[1] });
    });
    server.on('exit', (code) => reject(new Error(`the page server ended (${code}) before it listened`)));
  });
}

const state = (page) => page.evaluate(() => {
  try { return Module.fizzaroState(); } catch (e) { return null; }
});

// Waits for the game scene, tapping the flashing warning's button away when it shows.
async function waitForGame(page) {
  for (const end = Date.now() + 120000; Date.now() < end; await sleep(500)) {
    const s = await state(page);
    if (s && s.scene === 'room_game') return;
    if (s && s.scene === 'room_warning' && s.frame > 60) await page.mouse.click(300, 795);
  }
  throw new Error('the page never reached the game scene');
}

// Frames the game ran per second of wall time, over `ms`.
async function fps(page, ms, during) {
  const a = await state(page);
  const t0 = Date.now();
  if (during) await during(); else await new Promise((r) => setTimeout(r, ms));
  const b = await state(page);
  return (b.frame - a.frame) / ((Date.now() - t0) / 1000);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const tap = (page) => page.mouse.click(300, 650);

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

const profile = mkdtempSync(join(tmpdir(), 'fizzaro-browser-'));
const { server, url } = await serve();
const browser = await puppeteer.launch({
  executablePath: chromium, headless: true, userDataDir: profile,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'],
});
try {
  const page = await browser.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.setViewport({ width: 600, height: 1000 });

  const t0 = Date.now();
  await page.goto(url);
  await waitForGame(page);
  console.log(`the game scene after ${((Date.now() - t0) / 1000).toFixed(1)} s`);
  await sleep(2000);  // the opening fade
  const idle = await fps(page, 4000);

  const before = await state(page);
  check(before.oZOQ && before.oZOQ.ZOQ === 0, 'calm before the first tap');
  await tap(page);
  await sleep(300);
  check((await state(page)).oZOQ.ZOQ === 1, 'a tap starts frenzy mode');
  const frenzy = await fps(page, 0, async () => {
    for (let i = 0; i < 20; i++) { await tap(page); await sleep(200); }
  });
  const played = await state(page);
  check(played.rizadozeza > before.rizadozeza, `taps earn currency (${before.rizadozeza} -> ${played.rizadozeza})`);
  console.log(`frames per second in headless Chromium: idle ${idle.toFixed(1)}, frenzy ${frenzy.toFixed(1)}`);

  // The autosave comes within 10 seconds; then its copy must reach IndexedDB.
  const synced = await page.evaluate(() => Module.fizzaroSynced || 0);
  await page.waitForFunction((n) => (Module.fizzaroSynced || 0) > n, { timeout: 30000 }, synced);
  const saved = (await state(page)).rizadozeza;

  await page.reload();
  await waitForGame(page);
  const back = await state(page);
  check(back.rizadozeza >= played.rizadozeza && back.rizadozeza >= saved,
        `the reloaded page keeps the currency (${saved} saved, ${back.rizadozeza} after the reload)`);
  // The game's one line about its sound device is news, not a failure.
  const bad = errors.filter((e) => /fizzaro:|Aborted|RuntimeError/.test(e) && !/^fizzaro: sound: /.test(e));
  check(bad.length === 0, `no failure reported by the page${bad.length ? ': ' + bad.join(' | ') : ''}`);
} catch (e) {
  console.log(`FAIL ${e.stack || e}`);
  failures++;
} finally {
  await browser.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
process.exit(failures ? 1 : 0);
