// The browser build as a phone meets it, in headless Chromium: several fingers at once (real touch
// events, not the mouse) taking pointers 0 to 4 in order of arrival; haptic cues as vibrations,
// behind the game's vibration setting; the share picture handed to the system share sheet; the
// system's reduced motion turning on reduced flashing; progress that cannot be kept said on the page,
// outside the canvas (no IndexedDB, site data blocked, a write refused for want of room), with the
// game still playing; one game per browser (a second tab takes over, and back, keeping the progress
// of both); and a backing store drawn smaller while frames run over budget, never below 600 x 1000.
// It also prints the frame rates at pixel ratios 2 and 3, at full sharpness and as the page adapts.
// node phone_test.mjs PAGE_DIR SERVE_PY CHROMIUM
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createRequire } from 'node:module';
import { at, openPage, servePage, sleep, state, tap, toGame, until } from './harness.mjs';

const [pageDir, servePy, chromium] = process.argv.slice(2);
const puppeteer = createRequire(import.meta.url)('puppeteer-core');


const serve = () => servePage(servePy, pageDir);
let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}
const attempt = (p, what) => p.then(() => check(true, what), (e) => check(false, `${what}: ${e.message}`));

// The notice of `kind` over the page ('storage', 'tab'): its text, or null when none shows.
const notice = (page, kind) => page.evaluate((k) => {
  const el = document.getElementById('fizzaro-notice-' + k);
  return el ? el.textContent : null;
}, kind);
// Whether the notice lies outside the canvas's drawing: its own element, over the page, shown.
const noticeShown = (page, kind) => page.evaluate((k) => {
  const el = document.getElementById('fizzaro-notice-' + k);
  if (!el) return false;
  const r = el.getBoundingClientRect();
  return r.width > 100 && r.height > 20 && getComputedStyle(el).visibility !== 'hidden' &&
         document.elementFromPoint(r.left + r.width / 2, r.top + 5)?.closest('.fizzaro-notice') === el;
}, kind);
const canvasPixels = (page) => page.evaluate(() => [document.getElementById('canvas').width,
                                                    document.getElementById('canvas').height]);

// A page of the game; `lines` collects its console errors. wait: 'game' (the game scene, the
// flashing warning tapped away), 'script' (the page's script ran) or nothing.
async function open(browser, url, lines, { viewport = { width: 600, height: 1000 }, before, wait = 'game' } = {}) {
  const page = await openPage(browser, url, viewport, lines, before);
  if (wait === 'game') await toGame(page);
  if (wait === 'script') {
    await until('the page script', () => page.evaluate(() => typeof Module === 'object' && !!Module.fizzaroNotice), 60000);
  }
  return page;
}
async function frenzyTaps(page, n, gap = 120) {
  for (let i = 0; i < n; i++) { await tap(page, 300, 650); await sleep(gap); }
}
const keptWrites = (page) => page.evaluate(() => Module.fizzaroKeptWrites || 0);
async function saved(page) {  // a save now, and its write to IndexedDB whole
  const before = await keptWrites(page);
  await page.evaluate(() => Module.fizzaroSaveNow());
  await until('the write to IndexedDB', async () => (await keptWrites(page)) > before, 10000);
}
const currency = async (page) => (await state(page)).rizadozeza;
// Frames the game ran per second of wall time over `ms`.
async function fps(page, ms) {
  const a = await state(page);
  const t0 = Date.now();
  await sleep(ms);
  const b = await state(page);
  return (b.frame - a.frame) / ((Date.now() - t0) / 1000);
}
// The console's prompt box: Control asks for the access code, each later Control for a command.
const accessCode = readFileSync(join(pageDir, '..', 'CMakeCache.txt'), 'utf8').match(/^FIZZARO_ACCESS_CODE:\w+=(.*)$/m)[1];
async function answer(page, text) {
  await sleep(400);
  await page.keyboard.type(text, { delay: 20 });
  await page.keyboard.press('Enter');
}
// Lines that report a failure: the game's own, aborts and crashes.
const failing = (all) => all.filter((e) => /fizzaro:|Aborted|RuntimeError/.test(e) && !/^fizzaro: sound: /.test(e));

const { server, url } = await serve();
const profiles = [];
const launch = (preferences) => {
  const dir = mkdtempSync(join(tmpdir(), 'fizzaro-phone-'));
  profiles.push(dir);
  if (preferences) {
    mkdirSync(join(dir, 'Default'), { recursive: true });
    writeFileSync(join(dir, 'Default', 'Preferences'), JSON.stringify(preferences));
  }
  return puppeteer.launch({
    executablePath: chromium, headless: true, userDataDir: dir, protocolTimeout: 60000,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'],
  });
};
let browser = await launch();
const lines = [];
try {
  // ---- several fingers: real touch events, pointers 0 to 4 in order of arrival ----
  // The console's access gesture holds pointer 0 in the top left corner and pointer 1 in the bottom
  // left one: it counts only when the fingers are those pointers.
  let page = await open(browser, url, lines, {
    viewport: { width: 600, height: 1000, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
    before: () => {
      window.fizzaroMice = 0;
      for (const t of ['mousedown', 'mouseup', 'mousemove']) addEventListener(t, () => { window.fizzaroMice++; }, true);
    },
  });
  await page.evaluate(() => { window.fizzaroMice = 0; });  // the warning was tapped away with the mouse
  const touch = await page.target().createCDPSession();
  const fingers = new Map();  // id -> page point, the fingers on the screen
  const send = (type) => touch.send('Input.dispatchTouchEvent', {
    type, touchPoints: [...fingers].map(([id, p]) => ({ x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1 })),
  });
  const down = async (id, x, y) => { fingers.set(id, await at(page, x, y)); await send('touchStart'); await sleep(60); };
  // NOTE: a touchEnd's points are the ones that end (none: all of them).
  const up = async (id) => {
    const p = fingers.get(id);
    fingers.delete(id);
    await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [{ x: p.x, y: p.y, id }] });
    await sleep(60);
  };
  const lift = async () => { fingers.clear(); await send('touchEnd'); await sleep(300); };
  const held = async () => (await state(page)).oGhostPlayer.count;
  const spot = { topLeft: [12, 12], bottomLeft: [12, 988], middle: [300, 500], right: [560, 500] };
  const orders = [
    { name: 'top left first, then bottom left: pointers 0 and 1', steps: [[1, 'topLeft'], [2, 'bottomLeft']], counts: true },
    { name: 'bottom left first: it is pointer 0, so the gesture does not count', steps: [[1, 'bottomLeft'], [2, 'topLeft']], counts: false },
    { name: 'a lifted finger frees its pointer for the next one', steps: [[1, 'topLeft'], [2, 'right'], [-2], [3, 'bottomLeft']], counts: true },
    { name: 'pointer 0 lifted: the next finger takes it, the one still down stays pointer 1',
      steps: [[1, 'middle'], [2, 'bottomLeft'], [-1], [3, 'topLeft']], counts: true },
  ];
  for (const o of orders) {
    for (const [id, where] of o.steps) {
      if (id > 0) await down(id, ...spot[where]);
      else await up(-id);
    }
    await sleep(1500);
    const c = await held();
    check((c > 1) === o.counts, `${o.name} (the gesture held ${c.toFixed(2)} s)`);
    await lift();
    await until('the gesture let go', async () => (await held()) === 0, 5000).catch(() => {});
  }
  check((await page.evaluate(() => window.fizzaroMice)) === 0, 'the fingers make no mouse events');

  // Five fingers: with the console open, a fifth finger (pointer 4) asks for a command; four do not.
  await page.keyboard.press('Control');
  await answer(page, accessCode);
  await until('the console', async () => (await state(page)).oGhostPlayer.access === 1);
  await sleep(400);
  await page.keyboard.press('Escape');  // the command asked for after the code: none
  await sleep(400);
  const spots = [[150, 300], [450, 300], [150, 700], [450, 700], [300, 450], [300, 800]];
  for (let i = 0; i < 4; i++) await down(i + 1, ...spots[i]);
  await answer(page, 'exit');  // typed into a box, if one asked
  await sleep(500);
  check((await state(page)).oGhostPlayer.access === 1, 'four fingers ask for no command');
  await down(5, ...spots[4]);
  await answer(page, 'exit');
  await attempt(until('the console closed', async () => (await state(page)).oGhostPlayer.access === 0, 5000),
                'the fifth finger is pointer 4: it asks for a command ("exit" closes the console)');
  await lift();
  await page.close();

  // ---- haptic cues as vibrations, behind the game's vibration setting ----
  // The autoplay with a fortune buys every meme it can, and their effects play their haptic cues.
  const buzzing = () => {
    window.fizzaroBuzzes = [];
    Object.defineProperty(navigator, 'vibrate', { value: (p) => { window.fizzaroBuzzes.push(p); return true; }, configurable: true });
  };
  const richAutoplay = async (p) => {
    await p.keyboard.press('Control');
    await answer(p, accessCode);
    await answer(p, 'play');
    await until('the autoplay', async () => (await state(p)).oGhostPlayer.play === 1);
    await p.keyboard.press('Control');
    await answer(p, 'loom');
    await answer(p, '1000000000000');
    await sleep(500);
    await tap(p, 300, 650);
  };
  const buzzes = (p) => p.evaluate(() => window.fizzaroBuzzes);
  page = await open(browser, url, lines, { before: buzzing });
  check((await state(page)).haptic === 1, 'the vibration setting starts on');
  await richAutoplay(page);
  await attempt(until('a vibration', async () => (await buzzes(page)).some((p) => Array.isArray(p) && p.length > 0), 60000),
                'an effect\'s haptic cue makes the phone vibrate');
  const felt = await buzzes(page);
  check(felt.every((p) => p === 0 || (Array.isArray(p) && p.length % 2 === 1 && p.every((ms) => ms > 0 && ms <= 200))),
        `each cue is a short pattern (${JSON.stringify(felt.slice(0, 6))})`);
  await page.close();

  // The vibration button turns the setting off: the same effects, and nothing vibrates.
  page = await open(browser, url, lines, { before: buzzing });
  await tap(page, 436, 780);
  await attempt(until('the setting off', async () => (await state(page)).haptic === 0, 5000), 'the vibration button turns the setting off');
  await page.evaluate(() => { window.fizzaroBuzzes = []; });  // what came before the setting changed
  await richAutoplay(page);
  const effectStarted = async () => (await state(page)).multipliers?.some((m) => /RITO|PEW|BLAZE/.test(m.text));
  await attempt(until('an effect with a haptic cue', effectStarted, 60000), 'the autoplay\'s effects start');
  await sleep(1000);
  const none = await buzzes(page);
  check(none.length === 0, `with the setting off nothing vibrates (${JSON.stringify(none.slice(0, 6))})`);
  await page.close();

  // ---- the share sheet, where the browser can share files ----
  page = await open(browser, url, lines, {
    before: () => {
      window.fizzaroShared = [];
      navigator.canShare = (d) => !!(d && d.files && d.files.length && d.files.every((f) => f instanceof File));
      navigator.share = async (d) => {
        const f = d.files[0];
        window.fizzaroShared.push({ name: f.name, type: f.type, head: [...new Uint8Array(await f.slice(0, 8).arrayBuffer())], text: d.text });
      };
    },
  });
  const cdp = await browser.target().createCDPSession();
  const downloads = mkdtempSync(join(tmpdir(), 'fizzaro-downloads-'));
  profiles.push(downloads);
  let downloaded = 0;
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
  cdp.on('Browser.downloadWillBegin', () => { downloaded++; });
  await tap(page, 436, 900);
  await until('the share page', async () => (await state(page)).oUI.share === 1);
  await tap(page, 455, 726);
  await attempt(until('the share sheet', async () => (await page.evaluate(() => window.fizzaroShared.length)) > 0, 10000),
                'the share button opens the system share sheet');
  const shared = (await page.evaluate(() => window.fizzaroShared))[0];
  check(shared && shared.name === 'fizzaro.png' && shared.type === 'image/png' &&
        String(shared.head) === '137,80,78,71,13,10,26,10' && /\S/.test(shared.text || ''),
        `it is handed the picture as a PNG file with the share text (${JSON.stringify(shared)})`);
  await sleep(1000);
  check(downloaded === 0, 'and nothing is downloaded');
  await page.close();

  // ---- the system's reduced motion turns on reduced flashing ----
  page = await browser.newPage();
  await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
  await page.setViewport({ width: 600, height: 1000 });
  await page.goto(url);
  await until('the game', async () => !!(await state(page)));
  check((await state(page)).flash_safe === true, 'a system that asks for reduced motion gets reduced flashing');
  await page.close();
  page = await open(browser, url, lines);
  check((await state(page)).flash_safe === undefined, 'one that does not, gets the game as drawn');
  await page.close();

  // ---- one game per browser: a second tab takes over, and the first takes it back ----
  // The taps a tab made are its progress (the currency also grows by itself, with the skins' income).
  // NOTE: a headless tab behind another runs no frames: each is brought to the front to play.
  const taps = async (p) => (await state(p)).totalclicks;
  let a = await open(browser, url, lines);
  await frenzyTaps(a, 8);
  await saved(a);
  const b = await open(browser, url, lines, { wait: 'script' });
  await attempt(until('the notice of the second tab', async () => /open in another tab/.test(await notice(b, 'tab') || '')),
                'a second tab says the game is open in another tab');
  check(await noticeShown(b, 'tab'), 'on the page, over the canvas, where it can be read and pressed');
  await sleep(1000);
  check((await state(b)) === null, 'and does not start the game meanwhile');
  await a.bringToFront();
  await frenzyTaps(a, 8);  // progress of the first tab that no autosave has written yet
  await sleep(2600);  // its frenzy ends
  const tapsA = await taps(a), moneyA = await currency(a);
  await b.bringToFront();
  await b.click('#fizzaro-notice-tab button');
  await attempt(toGame(b), 'the second tab takes the game over');
  check((await taps(b)) === tapsA && (await currency(b)) >= moneyA,
        `with the first tab's progress, its last taps too (${tapsA} taps there, ${await taps(b)} here)`);
  await a.bringToFront();
  check(/open in another tab/.test(await notice(a, 'tab') || ''), 'the first tab says it gave the game up');
  const stopped = (await state(a)).frame;
  await sleep(1500);
  check((await state(a)).frame === stopped, 'and has stopped');
  await b.bringToFront();
  await frenzyTaps(b, 8);
  await sleep(2600);
  const tapsB = await taps(b);
  check(tapsB > tapsA, `the second tab plays on (${tapsA} -> ${tapsB} taps)`);
  await a.bringToFront();
  await a.click('#fizzaro-notice-tab button');  // back to the first tab: it reloads
  await attempt(toGame(a), 'the first tab takes the game back');
  check((await taps(a)) === tapsB, `with the second tab's progress (${tapsB} taps there, ${await taps(a)} here)`);
  check(/open in another tab/.test(await notice(b, 'tab') || ''), 'and the second tab stops in its turn');
  await frenzyTaps(a, 4);
  await sleep(2600);
  await saved(a);
  const finalA = await taps(a);
  await b.close();
  await a.close();
  a = await open(browser, url, lines);
  check((await taps(a)) === finalA, `nothing either tab wrote went over the other's (${finalA} taps kept)`);
  await a.close();

  // ---- a write refused for want of room: said on the page until one works again ----
  // NOTE: the storage refuses as a full one does, with a QuotaExceededError (a tiny quota set through
  // the DevTools protocol still lets a save's few kilobytes through).
  page = await open(browser, url, lines);
  await frenzyTaps(page, 4);
  await page.evaluate(() => {
    window.realPut = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function () { throw new DOMException('the storage is full', 'QuotaExceededError'); };
    Module.fizzaroSaveNow();
  });
  await attempt(until('the notice', async () => /storage for this site is full/.test(await notice(page, 'storage') || ''), 10000),
                'a write refused for want of room says on the page that progress is not being saved, and what to do');
  check(await noticeShown(page, 'storage'), 'the notice shows over the page');
  check((await state(page)).save_failing === true, 'the save counts as failed');
  await frenzyTaps(page, 4);
  await sleep(2600);
  const kept = (await state(page)).totalclicks;
  await page.evaluate(() => { IDBObjectStore.prototype.put = window.realPut; });
  await attempt(until('the notice gone', async () => (await notice(page, 'storage')) === null, 15000),
                'the notice goes once a save works again (the game retries every second)');
  await page.close();
  page = await open(browser, url, lines);
  check((await state(page)).totalclicks === kept, `the taps made while saving failed are kept (${kept})`);
  await page.close();
  lines.splice(0, lines.length, ...lines.filter((l) => !/^fizzaro: (cannot save the game|saving works again)/.test(l)));

  // ---- no IndexedDB at all: the game starts, and says that progress will not be kept ----
  const bare = [];
  page = await open(browser, url, bare, { before: () => { delete window.indexedDB; } });
  check(typeof (await page.evaluate(() => typeof indexedDB)) === 'string' && (await page.evaluate(() => typeof indexedDB)) === 'undefined',
        'a browser without IndexedDB');
  check(/will not be kept/.test(await notice(page, 'storage') || ''), `starts the game and says progress will not be kept ("${await notice(page, 'storage')}")`);
  await frenzyTaps(page, 6);
  check((await currency(page)) > 0, 'and plays');
  await page.evaluate(() => Module.fizzaroSaveNow());
  await sleep(500);
  check((await state(page)).save_failing === true, 'its saves count as failed');
  check(!bare.some((l) => /Aborted|RuntimeError/.test(l)), `without aborting (${bare.filter((l) => /Aborted/.test(l)).join(' | ')})`);
  await page.close();
} catch (e) {
  console.log(`FAIL ${e.stack || e}`);
  failures++;
} finally {
  await browser.close();
}

// ---- site data blocked (the browser's cookie setting): the game starts and says so ----
try {
  browser = await launch({ profile: { default_content_setting_values: { cookies: 2 } } });
  const blocked = [];
  const page = await open(browser, url, blocked);
  check(/will not be kept/.test(await notice(page, 'storage') || ''),
        `with site data blocked the game starts and says progress will not be kept ("${await notice(page, 'storage')}")`);
  await frenzyTaps(page, 4);
  check((await currency(page)) > 0, 'and plays');
  check(!blocked.some((l) => /Aborted|RuntimeError/.test(l)), 'without aborting');
} catch (e) {
  console.log(`FAIL ${e.stack || e}`);
  failures++;
} finally {
  await browser.close();
}

// ---- slow GPUs: a smaller backing store while frames run over budget ----
// The frame rates at ratios 2 and 3 on the software renderer here, at full sharpness and as the page
// adapts, are printed. What is checked runs on a GPU made slow in a known way: each frame is held for
// a time that grows with the pixels of the backing store (the software renderer's own rate may be
// bound by the machine's busy CPUs instead, which a smaller store does not help, and rightly is not).
const fillBound = () => {
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (cb) => raf((t) => {
    const c = document.getElementById('canvas');
    const until = performance.now() + (c ? c.width * c.height : 0) / 1e6 * 14;  // 14 ms a megapixel
    while (performance.now() < until) {}
    cb(t);
  });
};
try {
  browser = await launch();
  for (const ratio of [2, 3]) {
    const viewport = { width: 600, height: 1000, deviceScaleFactor: ratio };
    const sharp = await open(browser, url + '?sharpness=full', lines, { viewport });
    const full = await fps(sharp, 4000);
    await sharp.close();
    const page = await open(browser, url, lines, { viewport });
    await sleep(6000);
    const [w, h] = await canvasPixels(page);
    const adapted = await fps(page, 4000);
    console.log(`ratio ${ratio}: ${full.toFixed(1)} fps at ${600 * ratio} x ${1000 * ratio}; ${adapted.toFixed(1)} fps at ${w} x ${h} as the page adapts`);
    await page.close();
  }
  const ratio = 3;
  const page = await open(browser, url, lines, { viewport: { width: 600, height: 1000, deviceScaleFactor: ratio }, before: fillBound });
  let smallest = [600 * ratio, 1000 * ratio];
  for (const t0 = Date.now(); Date.now() - t0 < 10000; await sleep(100)) {
    const [w, h] = await canvasPixels(page);
    if (w * h < smallest[0] * smallest[1]) smallest = [w, h];
  }
  const [w, h] = await canvasPixels(page);
  check(w < 600 * ratio && h < 1000 * ratio, `frames over budget draw a smaller store (${w} x ${h} of ${600 * ratio} x ${1000 * ratio})`);
  check(smallest[0] >= 600 && smallest[1] >= 1000, `never below the game's 600 x 1000 (${smallest.join(' x ')} at the least)`);
  check(Math.abs(w / h - 0.6) < 0.01, `the game's shape kept (${w} x ${h})`);
  await tap(page, 300, 900);
  await attempt(until('the info page', async () => (await state(page)).oUI.info === 1, 5000), 'taps still land where aimed');
  await page.close();
} catch (e) {
  console.log(`FAIL ${e.stack || e}`);
  failures++;
} finally {
  await browser.close();
  server.kill();
  for (const p of profiles) rmSync(p, { recursive: true, force: true });
}

const bad = failing(lines);
check(bad.length === 0, `no failure reported by the pages${bad.length ? ': ' + bad.join(' | ') : ''}`);
process.exit(failures ? 1 : 0);
