// Drives bench/web's page in headless Chromium (SwiftShader's WebGL 2, the software renderer a
// headless browser has) and prints its "web-frame:" lines. node frame.mjs PAGE_DIR SERVE_PY CHROMIUM FRAMES
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createRequire } from 'node:module';

const [pageDir, servePy, chromium, frames] = process.argv.slice(2);
const puppeteer = createRequire(import.meta.url)('puppeteer-core');
const server = spawn('python3', [servePy, pageDir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
const url = await new Promise((resolve, reject) => {
  let out = '';
  server.stdout.on('data', (d) => {
    out += d;
    const m = out.match(/serving (http:\/\/127\.0\.0\.1:\d+\/)/);
    if (m) resolve(m[1]);
  });
  server.on('exit', (code) => reject(new Error(`the page server ended (${code}) before it listened`)));
});
const profile = mkdtempSync(join(tmpdir(), 'fizzaro-web-frame-'));
const browser = await puppeteer.launch({
  executablePath: chromium, headless: true, userDataDir: profile, protocolTimeout: 600000,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'],
});
let code = 0;
try {
  const page = await browser.newPage();
  page.on('console', (m) => { if (process.env.WEB_FRAME_ALL || /^web-frame:|fizzaro:|Aborted|RuntimeError/.test(m.text())) console.log(m.text()); });
  page.on('pageerror', (e) => { console.log(`web-frame: the page failed: ${e}`); code = 1; });
  await page.setViewport({ width: 600, height: 1000 });
  await page.goto(`${url}?frames=${Number(frames) || 600}`);
  await page.waitForFunction(() => Module.benchDone === true, { timeout: 600000, polling: 1000 });
} catch (e) {
  console.log(`web-frame: ${e.message || e}`);
  code = 1;
} finally {
  await browser.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
process.exit(code);
