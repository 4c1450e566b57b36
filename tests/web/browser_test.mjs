// The browser build played in headless Chromium: a sharp canvas on a high-density screen that follows
// the window and the pixel ratio with taps still landing where they are aimed, the info page's link
// opening a new tab, the share offering the picture as a PNG download, the keys and the console's
// prompt box, taps starting frenzy mode and earning currency, the currency kept by a tab closed
// seconds after the taps, a failed write to IndexedDB counted as a failed save until one works
// again, a failed read never written over, and Backspace ending the game.
// It also prints the load time and the frame rates the page reaches idle and in frenzy.
// node browser_test.mjs PAGE_DIR SERVE_PY CHROMIUM
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createRequire } from 'node:module';
import { openGame, servePage, sleep, state, tap, until } from './harness.mjs';

const [pageDir, servePy, chromium] = process.argv.slice(2);
const puppeteer = createRequire(import.meta.url)('puppeteer-core');


const serve = () => servePage(servePy, pageDir);

const canvasPixels = (page) => page.evaluate(() => [document.getElementById('canvas').width,
                                                    document.getElementById('canvas').height]);

// Opens the page and waits for the game scene, tapping the flashing warning's button away.

// Frames the game ran per second of wall time while `during` ran.
async function fps(page, during) {
  const a = await state(page);
  const t0 = Date.now();
  await during();
  const b = await state(page);
  return (b.frame - a.frame) / ((Date.now() - t0) / 1000);
}
const keptWrites = (page) => page.evaluate(() => Module.fizzaroKeptWrites || 0);

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}
// Takes the console lines that match `re` out of `lines`: true when there was one.
function took(lines, re) {
  const i = lines.findIndex((l) => re.test(l));
  if (i >= 0) lines.splice(i, 1);
  return i >= 0;
}

const profile = mkdtempSync(join(tmpdir(), 'fizzaro-browser-'));
const downloads = mkdtempSync(join(tmpdir(), 'fizzaro-downloads-'));
const { server, url } = await serve();
const browser = await puppeteer.launch({
  executablePath: chromium, headless: true, userDataDir: profile, protocolTimeout: 60000,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'],
});
const lines = [];
try {
  const t0 = Date.now();
  // Full sharpness held: the software GPU here would have the page draw a smaller backing store.
  let page = await openGame(browser, url + '?sharpness=full', { width: 600, height: 1000, deviceScaleFactor: 2 }, lines);
  console.log(`the game scene after ${((Date.now() - t0) / 1000 - 2).toFixed(1)} s`);

  // ---- sharp on a high-density screen, following the window and the ratio ----
  check(String(await canvasPixels(page)) === '1200,2000', `the canvas is 1200 x 2000 at ratio 2 (${await canvasPixels(page)})`);
  // The game fills all of it: a sample of each quarter is the backdrop, not the black around a smaller drawing.
  const quarters = await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => {
    const c = document.createElement('canvas');
    c.width = c.height = 2;
    c.getContext('2d').drawImage(document.getElementById('canvas'), 0, 0, 2, 2);
    const px = c.getContext('2d').getImageData(0, 0, 2, 2).data;
    resolve([0, 4, 8, 12].map((i) => px[i] + px[i + 1] + px[i + 2]));
  })));
  check(quarters.every((v) => v > 60), `the game is drawn over the whole canvas (quarters ${quarters})`);
  await page.setViewport({ width: 450, height: 750, deviceScaleFactor: 2 });
  await until('the canvas after the window shrank', async () => String(await canvasPixels(page)) === '900,1500')
    .then(() => check(true, 'a smaller window: 900 x 1500'), (e) => check(false, e.message));

  // ---- the info page's link opens a new tab (taps aimed at the smaller canvas) ----
  await tap(page, 300, 900);
  await until('the info page', async () => (await state(page)).oUI.info === 1)
    .then(() => check(true, 'a tap on the info button opens the info page'), (e) => check(false, e.message));
  const tab = new Promise((resolve) => browser.once('targetcreated', resolve));
  await tap(page, 300, 800);
  const opened = await Promise.race([tab, sleep(10000).then(() => null)]);
  check(opened && /^https:\/\/www\.instagram\.com\//.test(opened.url()),
        `a tap on the info page's lower part opens the social page in a new tab (${opened && opened.url()})`);
  if (opened) (await opened.page())?.close();
  await page.bringToFront();
  await until('the info page closed', async () => (await state(page)).oUI.info === 0);

  await page.setViewport({ width: 600, height: 1000, deviceScaleFactor: 1 });
  await until('the canvas after the ratio changed', async () => String(await canvasPixels(page)) === '600,1000')
    .then(() => check(true, 'ratio 1: 600 x 1000'), (e) => check(false, e.message));

  // ---- the share offers the picture as a PNG download ----
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
  const done = new Promise((resolve) => cdp.on('Browser.downloadProgress', (e) => {
    if (e.state !== 'inProgress') resolve(e.state);
  }));
  await tap(page, 436, 900);
  await until('the share page', async () => (await state(page)).oUI.share === 1);
  await tap(page, 455, 726);
  const outcome = await Promise.race([done, sleep(15000).then(() => 'none')]);
  const files = readdirSync(downloads);
  const png = files.includes('fizzaro.png') ? readFileSync(join(downloads, 'fizzaro.png')) : Buffer.alloc(0);
  check(outcome === 'completed' && png.subarray(0, 8).equals(Buffer.from([137, 80, 78, 71, 13, 10, 26, 10])),
        `the share downloads fizzaro.png, a PNG (${outcome}; ${files.join(', ') || 'no file'}; ${png.length} bytes)`);
  await tap(page, 300 - 155, 726);  // the share page's close button
  await until('the share page closed', async () => (await state(page)).oUI.share === 0);

  // ---- the keys and the console's prompt box: Control asks for the access code, typed in the box ----
  const code = readFileSync(join(pageDir, '..', 'CMakeCache.txt'), 'utf8').match(/^FIZZARO_ACCESS_CODE:\w+=(.*)$/m)[1];
  await page.keyboard.press('Control');
  await sleep(500);
  await page.keyboard.type(code, { delay: 30 });
  await page.keyboard.press('Enter');
  await until('the console opened', async () => (await state(page)).oGhostPlayer.access === 1)
    .then(() => check(true, 'Control and the code typed in the prompt box open the console'), (e) => check(false, e.message));
  await sleep(500);
  await page.keyboard.press('Escape');  // the console's next box, asking for a command, cancelled
  await sleep(500);

  // ---- frenzy ----
  const idle = await fps(page, () => sleep(4000));
  const before = await state(page);
  check(before.oZOQ && before.oZOQ.ZOQ === 0, 'calm before the first tap');
  await tap(page, 300, 650);
  await sleep(300);
  check((await state(page)).oZOQ.ZOQ === 1, 'a tap starts frenzy mode');
  const frenzy = await fps(page, async () => {
    for (let i = 0; i < 20; i++) { await tap(page, 300, 650); await sleep(200); }
  });
  const played = await state(page);
  check(played.rizadozeza > before.rizadozeza, `taps earn currency (${before.rizadozeza} -> ${played.rizadozeza})`);
  console.log(`frames per second in headless Chromium: idle ${idle.toFixed(1)}, frenzy ${frenzy.toFixed(1)}`);

  // ---- a tab closed seconds after its taps keeps them ----
  // Right after an autosave's write, the next one is ten seconds away: only the save on close can keep these.
  const writes = await keptWrites(page);
  await until('the autosave reaching IndexedDB', async () => (await keptWrites(page)) > writes, 30000);
  for (let i = 0; i < 10; i++) { await tap(page, 300, 650); await sleep(100); }
  const tapped = (await state(page)).rizadozeza;
  await page.close();
  page = await openGame(browser, url, { width: 600, height: 1000 }, lines);
  const back = (await state(page)).rizadozeza;
  check(back >= tapped && tapped > played.rizadozeza,
        `a closed and reopened tab keeps the currency of its last taps (${tapped} when closed, ${back} after)`);

  // A page sent to the background saves too (its event made here: a headless tab never hides).
  const hiddenFrom = await keptWrites(page);
  await until('the autosave reaching IndexedDB', async () => (await keptWrites(page)) > hiddenFrom, 30000);
  await tap(page, 300, 650);
  const beforeHidden = await keptWrites(page);
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
    delete document.visibilityState;
  });
  await until('the write of a hidden page', async () => (await keptWrites(page)) > beforeHidden, 3000)
    .then(() => check(true, 'a hidden page saves at once'), (e) => check(false, e.message));

  // ---- a failed write to IndexedDB is a failed save, until a write works ----
  // NOTE: add() in place of put() fails, as the storage would, when the transaction commits.
  await page.evaluate(() => {
    window.realPut = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (value, key) { return this.add(value, key); };
    Module.fizzaroSaveNow();
  });
  await until('the failed write', async () => (await state(page)).save_failing === true)
    .then(() => check(true, 'a failed write sets the failing save'), (e) => check(false, e.message));
  check(took(lines, /^fizzaro: cannot save the game .*browser storage/),
        'a failed write is said on the console as a failed save');
  await page.evaluate(() => {
    IDBObjectStore.prototype.put = window.realPut;
    Module.fizzaroSaveNow();
  });
  await until('the next write', async () => !(await state(page)).save_failing)
    .then(() => check(true, 'the next write that works clears it'), (e) => check(false, e.message));
  check(took(lines, /^fizzaro: saving works again/), 'saving working again is said on the console');

  // ---- a saved game the page cannot read is never written over ----
  const kept = (await state(page)).rizadozeza;
  await page.close();
  page = await openGame(browser, url, { width: 600, height: 1000 }, lines, () => {
    const open = IDBObjectStore.prototype.openCursor;  // the read's transaction aborts, as a broken store's would
    IDBObjectStore.prototype.openCursor = function () {
      const request = open.apply(this, arguments);
      this.transaction.abort();
      return request;
    };
  });
  check(took(lines, /^fizzaro: cannot read the saved game from the browser storage/),
        'a read that fails is said on the console, and the game still starts');
  await tap(page, 300, 650);
  await page.evaluate(() => Module.fizzaroSaveNow());
  check((await state(page)).save_failing === true && took(lines, /^fizzaro: cannot save the game/),
        'its saves are failed saves: nothing is written over the stored game');
  await page.close();
  page = await openGame(browser, url, { width: 600, height: 1000 }, lines);
  check((await state(page)).rizadozeza === kept, `the stored game is whole afterwards (${kept})`);

  // Backspace ends the game as Back does on a phone; the page says so over the stopped canvas.
  await page.keyboard.press('Backspace');
  await until('the ended game', () => page.evaluate(() => document.getElementById('loading').style.display === 'block' &&
                                                        /has ended/.test(document.getElementById('status').textContent)))
    .then(() => check(true, 'Backspace ends the game, and the page says so'), (e) => check(false, e.message));

  // Every error line is a failure: news (the sound device, the save read back) is a plain log line.
  const bad = lines.filter((e) => /fizzaro:|YOLO|Aborted|RuntimeError/.test(e));
  check(bad.length === 0, `no failure reported by the page${bad.length ? ': ' + bad.join(' | ') : ''}`);
} catch (e) {
  console.log(`FAIL ${e.stack || e}`);
  failures++;
} finally {
  await browser.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
  rmSync(downloads, { recursive: true, force: true });
}
process.exit(failures ? 1 : 0);
