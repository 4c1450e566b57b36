// The browser build with a leaderboard service: the page's played sessions reach a real local
// service (build/fizzaro-leaderboard, replaying them with the desktop's code) and rank with exactly
// the currency the player holds, verified. With the service down the game plays on, its posts are
// kept in /save, and they are sent once the service answers: after the page is closed and opened
// again, and while it runs. The leaderboards button opens the service's board page, which shows it.
// node leaderboard_test.mjs PAGE_DIR SERVE_PY CHROMIUM SERVICE PORT (the page was built for PORT)
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createRequire } from 'node:module';
import { openGame, servePage, sleep, state, tap, until } from './harness.mjs';

const [pageDir, servePy, chromium, servicePath, port] = process.argv.slice(2);
const puppeteer = createRequire(import.meta.url)('puppeteer-core');
const board = `http://127.0.0.1:${port}`;

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

// The service on the page's port, its database in `dbDir`; resolves once it listens.
function startService(dbDir) {
  const svc = spawn(servicePath, [port, '--db', `sqlite:${dbDir}`, '--quiet'], { stdio: ['ignore', 'pipe', 'pipe'] });
  svc.stderr.on('data', (d) => process.stderr.write(`service: ${d}`));
  return new Promise((resolve, reject) => {
    let out = '';
    svc.stdout.on('data', (d) => {
      out += d;
      if (out.includes(`leaderboard on ${board}/`)) resolve(svc);
    });
    svc.on('exit', (code) => reject(new Error(`the service ended (${code}) before it listened: ${out}`)));
  });
}
const stopService = (svc) => new Promise((resolve) => { svc.once('exit', resolve); svc.kill('SIGTERM'); });

const json = async (path) => {
  const r = await fetch(board + path);
  return { status: r.status, body: await r.json() };
};
// The player's rank once the service has checked what it has.
async function settled(player, what) {
  let r;
  await until(what, async () => {
    r = await json(`/v1/rank?player=${player}`);
    return r.status === 200 && r.body.status !== 'queued';
  }, 60000, 250);
  return r.body;
}

// A file of the page's data folder, or null.
const saved = (page, name) => page.evaluate((n) => {
  try { return Module.FS.readFile('/save/' + n, { encoding: 'utf8' }); } catch (e) { return null; }
}, name);

async function taps(page, n) {
  for (let i = 0; i < n; i++) { await tap(page, 300, 650); await sleep(150); }
}
// Whether the game goes on running frames (a stopped loop never gets 30 further).
async function playsOn(page) {
  const a = (await state(page)).frame;
  return until('the game running on', async () => (await state(page)).frame > a + 30, 30000).catch(() => false);
}

const profile = mkdtempSync(join(tmpdir(), 'fizzaro-board-browser-'));
const dbDir = mkdtempSync(join(tmpdir(), 'fizzaro-board-db-'));
const { server, url } = await servePage(servePy, pageDir);
const browser = await puppeteer.launch({
  executablePath: chromium, headless: true, userDataDir: profile, protocolTimeout: 60000,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'],
});
const lines = [];
let svc = null;
try {
  // ---- the service is down: the game plays on and keeps its posts ----
  let page = await openGame(browser, url, { width: 600, height: 1000 }, lines);
  await taps(page, 15);
  await until('the post that finds no service', async () => lines.some((l) => /leaderboard at .* is out of reach/.test(l)), 60000)
    .then(() => check(true, 'a post to a service that is down is said once on the console'), (e) => check(false, e.message));
  const before = (await state(page)).rizadozeza;
  await taps(page, 5);
  check((await state(page)).rizadozeza > before && (await playsOn(page)),
        'the game plays on and taps earn while the service is out of reach');
  const pending = JSON.parse((await saved(page, 'leaderboard-pending.json')) || '{}');
  check((pending.posts || []).length >= 1 && pending.posts[0].seq === 0 && 'start_save' in pending.posts[0],
        `the unsent posts are kept in /save, the session's first post first (${(pending.posts || []).length} kept)`);
  await page.close();  // as a player closing the tab: the game saves, and posts what it has

  // ---- the service answers: what was kept is sent first, and ranks ----
  svc = await startService(dbDir);
  page = await openGame(browser, url, { width: 600, height: 1000 }, lines);
  const start = (await state(page)).rizadozeza;
  let token = null;
  await until('the sign-in', async () => (token = JSON.parse((await saved(page, 'leaderboard-token.json')) || 'null')), 60000);
  const first = await settled(token.player, 'the kept session checked');
  check(first.verified && first.rank === 1 && first.score === start && start > 0,
        `the closed session ranks verified with the currency the player reopened with (${JSON.stringify(first)}, ${start} held)`);

  // The next session goes on from that one, and its ten-second posts rank as they come.
  await taps(page, 15);
  const played = (await state(page)).rizadozeza;
  await until('the next session checked', async () => {
    const r = await json(`/v1/rank?player=${token.player}`);
    return r.body.status === 'verified' && r.body.score >= played;
  }, 60000, 500).then(() => check(true, `the reopened session ranks too, chained to the first (${played} and on)`),
                      (e) => check(false, e.message));

  // ---- the service goes away mid-session and comes back ----
  await stopService(svc);
  svc = null;
  lines.length = 0;
  await taps(page, 10);
  await until('the post that finds no service', async () => lines.some((l) => /out of reach/.test(l)), 60000);
  check(await playsOn(page), 'the game plays on while the service is gone');
  const offline = (await state(page)).rizadozeza;
  svc = await startService(dbDir);
  await until('the service answering again', async () => lines.some((l) => /answers again/.test(l)), 90000)
    .then(() => check(true, 'the page finds the service again by itself'), (e) => check(false, e.message));
  await until('the posts kept while it was gone', async () => {
    const r = await json(`/v1/rank?player=${token.player}`);
    return r.body.status === 'verified' && r.body.score >= offline;
  }, 60000, 500).then(() => check(true, `what was played while it was gone ranks (${offline} and on)`),
                      (e) => check(false, e.message));

  // ---- the leaderboards button opens the board, which shows the player ----
  const now = await json(`/v1/rank?player=${token.player}`);
  const top = await json('/v1/top?n=10');
  check(top.body.length === 1 && top.body[0].score === now.body.score && top.body[0].verified,
        `the board's top is the player, verified (${JSON.stringify(top.body)})`);
  const tab = new Promise((resolve) => browser.once('targetcreated', resolve));
  await tap(page, 164, 900);
  const opened = await Promise.race([tab, sleep(10000).then(() => null)]);
  const boardPage = opened && await opened.page();
  if (boardPage) await boardPage.waitForFunction(() => document.readyState === 'complete', { timeout: 10000 }).catch(() => {});
  const text = boardPage ? await boardPage.evaluate(() => document.body.innerText) : '';
  check(opened && opened.url() === `${board}/` && text.includes(top.body[0].name) && text.includes(String(top.body[0].score)),
        `the leaderboards button opens the service's board, which lists the player (${opened && opened.url()})`);

  // The only error lines are the two outages' own.
  const expected = /out of reach|answers again|Failed to load resource: net::ERR_CONNECTION_REFUSED/;
  const bad = lines.filter((e) => !expected.test(e) && /fizzaro:|YOLO|Aborted|RuntimeError/.test(e));
  check(bad.length === 0, `no other failure reported by the page${bad.length ? ': ' + bad.join(' | ') : ''}`);
} catch (e) {
  console.log(`FAIL ${e.stack || e}`);
  if (lines.length) console.log(`the page said:\n${lines.join("\n")}`);
  failures++;
} finally {
  await browser.close();
  server.kill();
  if (svc) await stopService(svc);
  rmSync(profile, { recursive: true, force: true });
  rmSync(dbDir, { recursive: true, force: true });
}
process.exit(failures ? 1 : 0);
