// What the browser tests share: the page server, waiting for a condition, the game's state, and taps
// at the game's own points.
import { spawn } from 'node:child_process';

// serve.py on a free port for the folder `dir`; resolves to { server, url, port } once it listens.
export function servePage(servePy, dir) {
  const server = spawn('python3', [servePy, dir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let out = '';
    server.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/serving (http:\/\/127\.0\.0\.1:(\d+)\/)/);
      if (m) resolve({ server, url: m[1], port: Number(m[2]) });
    });
    server.on('exit', (code) => reject(new Error(`the page server ended (${code}) before it listened`)));
  });
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The game's state dump, or null while the game is not running (or the page is gone).
export const state = (page) => page.evaluate(() => {
  try { return Module.fizzaroState(); } catch (e) { return null; }
}).catch(() => null);

// Resolves once `test()` holds, polling every `step` ms; throws after `ms`.
export async function until(what, test, ms = 15000, step = 100) {
  for (const end = Date.now() + ms; Date.now() < end; await sleep(step)) if (await test()) return true;
  throw new Error(`${what}: not within ${ms / 1000} s`);
}

// The page's point for the game's (x, y) of its 600 x 1000, wherever the canvas is shown and however large.
export async function at(page, x, y) {
  const b = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  return { x: b.left + x * b.width / 600, y: b.top + y * b.height / 1000 };
}
export async function tap(page, x, y) {
  const p = await at(page, x, y);
  await page.mouse.click(p.x, p.y);
}

// A new page at `url` in `viewport`, its console errors and uncaught errors collected in `lines`;
// `before` (a function) runs in the page before any of its scripts.
export async function openPage(browser, url, viewport, lines, before) {
  const page = await browser.newPage();
  if (before) await page.evaluateOnNewDocument(before);
  page.on('console', (m) => { if (m.type() === 'error') lines.push(m.text()); });
  page.on('pageerror', (e) => lines.push(String(e)));
  await page.setViewport(viewport);
  await page.goto(url);
  return page;
}

// Through the warning (its first choice tapped) to the game scene, past its fade.
export async function toGame(page) {
  await until('the game scene', async () => {
    const s = await state(page);
    if (s && s.scene === 'room_warning' && s.frame > 60) await tap(page, 300, 795);
    return s && s.scene === 'room_game';
  }, 120000);
  await sleep(2000);  // the opening fade
}

// openPage, then on to the game scene.
export async function openGame(browser, url, viewport, lines, before) {
  const page = await openPage(browser, url, viewport, lines, before);
  await toGame(page);
  return page;
}
