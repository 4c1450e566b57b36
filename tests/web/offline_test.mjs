// The browser build as a phone first meets it, in headless Chromium: a first visit over a throttled
// link (10 Mbit/s, 40 ms) that shows the first frame after a small part of the game has come down
// and the whole game in a bounded number of bytes, installable as an app; streamed assets that fail to arrive or come from
// another build, said once each while the game plays on; a second start with the server gone
// (the service worker's copy); and a new build served later, which takes over whole, its old cache
// deleted. It also prints the times to the first frame and to a whole main screen.
// node offline_test.mjs PAGE_DIR SERVE_PY CHROMIUM PAGE_PY SW_TEMPLATE
import { execFileSync } from 'node:child_process';
import http from 'node:http';
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { createRequire } from 'node:module';
import { servePage, sleep, state, tap, until as waitUntil } from './harness.mjs';

const [pageDir, servePy, chromium, pagePy, swTemplate] = process.argv.slice(2);
const puppeteer = createRequire(import.meta.url)('puppeteer-core');

const MB = 1e6;
const kFirstFrameBytes = 5 * MB, kWholeGameBytes = 15 * MB;

// The page is served from a copy, which the update below changes as a new build would.
const site = mkdtempSync(join(tmpdir(), 'fizzaro-site-'));
cpSync(pageDir, site, { recursive: true });

// serve.py behind a counting relay: every byte the server sends, to the page or to its service
// worker (whose fetches the page's own network events do not show). The relay keeps its port, so the
// origin (and its service worker) stays the same when the server goes and comes back.
let sent = 0, upstream = 0, python = null;
const relay = http.createServer((req, res) => {
  const up = http.request({ host: '127.0.0.1', port: upstream, path: req.url, method: req.method, headers: req.headers }, (r) => {
    res.writeHead(r.statusCode, r.headers);
    r.on('data', (d) => { sent += d.length; });
    r.pipe(res);
  });
  up.on('error', () => res.destroy());
  req.pipe(up);
});
async function startServer() {
  const up = await servePage(servePy, site);
  python = up.server;
  return (upstream = up.port);
}
async function serve(port) {
  await startServer();
  await new Promise((resolve) => relay.listen(port, '127.0.0.1', resolve));
  return `http://127.0.0.1:${relay.address().port}/`;
}
async function serverGone() {
  await new Promise((resolve) => { relay.close(resolve); relay.closeAllConnections(); });
  await new Promise((resolve) => {
    if (python.exitCode !== null) return resolve();
    python.once('exit', resolve);
    python.kill();
  });
}

// The streamed page takes longer to come up than a preloaded one: a longer wait, polled more often.
const until = (what, test, ms = 20000) => waitUntil(what, test, ms, 50);
// Taps the flashing warning's button away as soon as it takes taps; true once the game scene runs.
async function pastWarning(page) {
  const s = await state(page);
  if (s && s.scene === 'room_warning' && s.frame > 60) await tap(page, 300, 795);
  return !!(s && s.scene === 'room_game');
}
const streamed = (page) => page.evaluate(() => Module.fizzaroStreamed && Object.assign({}, Module.fizzaroStreamed,
  { waiting: Module.fizzaroWaiting() })).catch(() => null);
const allHere = async (page) => {
  const s = await streamed(page);
  return s && s.total > 0 && s.files === s.total;
};
// The service worker's caches: name -> number of files.
const cached = (page) => page.evaluate(async () => {
  const out = {};
  for (const name of await caches.keys()) out[name] = (await (await caches.open(name)).keys()).length;
  return out;
});
const buildOf = (dir) => readFileSync(join(dir, 'sw.js'), 'utf8').match(/var BUILD = '(\w+)'/)[1];
function pageFileCount(dir) {
  let n = 0;
  const walk = (d) => readdirSync(d).forEach((f) => {
    const p = join(d, f);
    if (statSync(p).isDirectory()) return walk(p);
    const rel = relative(dir, p);
    if (rel !== 'sw.js' && !/\.(gz|tmp|part)$/.test(rel)) n++;
  });
  walk(dir);
  return n;
}

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}
function watch(page, lines) {
  page.on('console', (m) => { if (m.type() === 'error') lines.push(m.text()); });
  page.on('pageerror', (e) => lines.push(String(e)));
}
const failed = (lines) => lines.filter((l) => /fizzaro:|Aborted|RuntimeError|Error/.test(l));

const profile = mkdtempSync(join(tmpdir(), 'fizzaro-offline-'));
const url = await serve(0);
const port = relay.address().port;
const browser = await puppeteer.launch({
  executablePath: chromium, headless: true, userDataDir: profile, protocolTimeout: 120000,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'],
});
try {
  // ---- the first visit, over a phone's link ----
  {
    const page = await browser.newPage();
    const lines = [];
    watch(page, lines);
    await page.setViewport({ width: 600, height: 1000 });
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8,
    });
    const got = new Map();  // request -> bytes over the wire so far
    cdp.on('Network.dataReceived', (e) => got.set(e.requestId, (got.get(e.requestId) || 0) + e.encodedDataLength));
    cdp.on('Network.loadingFinished', (e) => got.set(e.requestId, Math.max(got.get(e.requestId) || 0, e.encodedDataLength)));
    const wire = () => [...got.values()].reduce((a, b) => a + b, 0);

    const t0 = Date.now();
    await page.goto(url);
    await until('the first frame', async () => ((await state(page)) || { frame: 0 }).frame >= 1, 60000);
    const firstFrame = (Date.now() - t0) / 1000, firstBytes = wire();
    check(firstBytes <= kFirstFrameBytes,
          `the first frame after ${(firstBytes / MB).toFixed(2)} MB over the wire (at most ${kFirstFrameBytes / MB})`);
    let warned = 0;
    await until('the game scene', async () => {
      if (!warned && ((await state(page)) || {}).frame > 60) warned = (Date.now() - t0) / 1000;
      return pastWarning(page);
    }, 60000);
    const gameScene = (Date.now() - t0) / 1000;
    await until('a whole main screen', async () => {
      const s = await streamed(page);
      return s && s.waiting.length === 0 && (await state(page)).scene === 'room_game';
    }, 60000).catch(async (e) => { throw new Error(`${e.message} (${JSON.stringify(await streamed(page))})`); });
    const mainScreen = (Date.now() - t0) / 1000;
    console.log(`on 10 Mbit/s, 40 ms: the first frame after ${firstFrame.toFixed(1)} s, the warning's button ` +
                `taking taps (its 60th frame) after ${warned.toFixed(1)} s, the game scene after ${gameScene.toFixed(1)} s, ` +
                `a whole main screen after ${mainScreen.toFixed(1)} s (load ${readFileSync('/proc/loadavg', 'utf8').split(' ')[0]})`);
    await until('every streamed asset', () => allHere(page), 120000);
    const s = await streamed(page);
    check(s.total > 20, `the rest of the game streams in behind it (${s.files} of ${s.total} files, ${(s.bytes / MB).toFixed(2)} MB)`);
    // The service worker keeps the game once all of it is here; its copy costs revalidations, not the bytes again.
    await until('the offline copy', async () => Object.values(await cached(page)).includes(pageFileCount(site)), 60000)
      .then(() => check(true, 'the service worker holds every file of the build'), (e) => check(false, e.message));
    // Installable: the browser's own checks of the app manifest, its icons and the service worker.
    const { errors: manifestErrors } = await cdp.send('Page.getAppManifest');
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    const problems = [...manifestErrors.map((e) => e.message), ...installabilityErrors.map((e) => e.errorId)];
    check(problems.length === 0, `the browser takes the page as an installable app${problems.length ? ': ' + problems.join(' | ') : ''}`);
    check(sent <= kWholeGameBytes, `the whole game, offline copy made, in ${(sent / MB).toFixed(2)} MB from the server (at most ${kWholeGameBytes / MB})`);
    // Drawn through: a tap into frenzy on the streamed pages, and nothing said as failed.
    await tap(page, 300, 650);
    await sleep(500);
    check((await state(page)).oZOQ.ZOQ === 1, 'a tap on the streamed main screen starts frenzy');
    const bad = failed(lines);
    check(bad.length === 0, `no failure said on the first visit${bad.length ? ': ' + bad.join(' | ') : ''}`);
    await page.close();
  }

  // ---- a streamed file that does not come, or comes from another build, is said once; the game plays on ----
  {
    const ctx = await browser.createBrowserContext();  // NOTE: its own storage: no service worker answers for it
    const page = await ctx.newPage();
    const lines = [];
    watch(page, lines);
    await page.setRequestInterception(true);
    page.on('request', (r) => {
      if (r.url().endsWith('/assets/atlas19.webp')) return r.respond({ status: 404, body: 'gone' });
      if (r.url().endsWith('/assets/atlas18.webp')) return r.respond({ status: 200, contentType: 'image/webp', body: Buffer.alloc(1000, 7) });
      if (r.url().endsWith('/sw.js')) return r.respond({ status: 404, body: '' });  // this context keeps no copy
      return r.continue();
    });
    await page.setViewport({ width: 600, height: 1000 });
    await page.goto(url);
    await until('the game scene', () => pastWarning(page), 60000);
    await until('the two failures said', () => lines.filter((l) => /did not arrive/.test(l)).length >= 2, 60000)
      .catch(() => {});
    await sleep(3000);  // room for a second line, were it said twice
    for (const [file, why] of [['atlas19.webp', /HTTP 404/], ['atlas18.webp', /bytes, not/]]) {
      const said = lines.filter((l) => l.includes(file));
      check(said.length === 1 && /^fizzaro: .*did not arrive/.test(said[0]) && why.test(said[0]),
            `${file} not arriving is said once (${said.join(' | ') || 'not said'})`);
    }
    const s = await streamed(page);
    check(s.files === s.total - 2, `everything else still comes (${s.files} of ${s.total})`);
    const before = (await state(page)).frame;
    await sleep(1000);
    check((await state(page)).frame > before, 'the game goes on running');
    // NOTE: the browser's own lines for the refused requests name no file.
    const others = failed(lines).filter((l) => !/atlas1[89]\.webp|Failed to load resource/.test(l));
    check(others.length === 0, `nothing else said as failed${others.length ? ': ' + others.join(' | ') : ''}`);
    await ctx.close();
  }

  // ---- the next start, with no server at all ----
  await serverGone();
  {
    const page = await browser.newPage();
    const lines = [];
    watch(page, lines);
    await page.setViewport({ width: 600, height: 1000 });
    await page.goto(url);
    await until('the game scene with no server', () => pastWarning(page), 60000)
      .then(() => check(true, 'with the server gone the game starts from the offline copy'), (e) => check(false, e.message));
    await until('every streamed asset from the offline copy', () => allHere(page), 60000)
      .then(() => check(true, 'every streamed asset comes from the offline copy'), (e) => check(false, e.message));
    const bad = failed(lines);
    check(bad.length === 0, `no failure said offline${bad.length ? ': ' + bad.join(' | ') : ''}`);
    await page.close();
  }

  // ---- a new build on the server: it takes over whole at the next start, the old copy deleted ----
  const oldBuild = buildOf(site);
  writeFileSync(join(site, 'index.html'),
                readFileSync(join(site, 'index.html'), 'utf8').replace('<body>', '<body data-build="next">'));
  execFileSync('python3', [pagePy, 'finish', site, swTemplate]);
  const newBuild = buildOf(site);
  check(newBuild !== oldBuild, `the changed page is a new build (${oldBuild} -> ${newBuild})`);
  await serve(port);
  {
    const page = await browser.newPage();
    const lines = [];
    watch(page, lines);
    await page.setViewport({ width: 600, height: 1000 });
    await page.goto(url);  // the old build, from its copy; the new one installs behind it
    check(await page.evaluate(() => !document.body.dataset.build), 'the start after the new build is served runs the old one whole');
    await until('the game scene of the old build', () => pastWarning(page), 60000);
    await until('the new build taking over', async () => {
      const c = await cached(page);
      return Object.keys(c).length === 1 && c[`fizzaro-${newBuild}`] === pageFileCount(site);
    }, 60000).then(() => check(true, 'the new build takes over, every file of it kept and the old copy deleted'),
                   async (e) => check(false, `${e.message}: ${JSON.stringify(await cached(page))}`));
    const before = (await state(page)).frame;
    await sleep(1000);
    check((await state(page)).frame > before, 'the old build plays on meanwhile');
    await page.goto(url);
    check(await page.evaluate(() => document.body.dataset.build === 'next'), 'the next start runs the new build');
    await until('the game scene of the new build', () => pastWarning(page), 60000);
    const bad = failed(lines);
    check(bad.length === 0, `no failure said through the update${bad.length ? ': ' + bad.join(' | ') : ''}`);
    await page.close();
  }
} catch (e) {
  console.log(`FAIL ${e.stack || e}`);
  failures++;
} finally {
  await browser.close();
  await serverGone().catch(() => {});
  rmSync(profile, { recursive: true, force: true });
  rmSync(site, { recursive: true, force: true });
}
process.exit(failures ? 1 : 0);
