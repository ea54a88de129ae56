// The web page's costs, for the note:
// - what a first visit downloads: every file of the site compressed as a
//   server would send it (gzip -9; PNG as it is), and the total (aim:
//   under 80 KiB);
// - the time from navigation to the first complete frame in headless
//   Chromium, against a bare page that draws the same start-up picture
//   into a canvas (bench/web/bare.html), taken in turn, each in a fresh
//   context (aim: the page's median within 1.25x of the bare page's);
// - the page's JS heap and WebAssembly memory after start-up.
// A missed aim is reported, not a failure. Timings taken on a loaded
// machine say little: the script prints the load average with them.
//
// Usage: node bench/web/web_bench.mjs SITE   (WEB_BENCH_RUNS=9 by default)
import { copyFileSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { loadavg, tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { createRequire } from 'node:module';

// playwright-core lives with the browser tests (tests/web/node_modules).
const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '..', '..');
const { chromium } = createRequire(join(root, 'tests', 'web', 'package.json'))('playwright-core');
const { CHROMIUM, serve } = await import(join(root, 'tests', 'web', 'browser.mjs'));

const site = process.argv[2];
const runs = Number(process.env.WEB_BENCH_RUNS || 9);
if (!site || !Number.isInteger(runs) || runs < 1) {
  console.error('usage: node bench/web/web_bench.mjs SITE   (WEB_BENCH_RUNS: a positive number)');
  process.exit(2);
}

// ---- Bytes of a first visit ----

// The site's files: the page and everything its service worker keeps.
const sw = readFileSync(join(site, 'sw.js'), 'utf8');
const files = ['index.html', 'sw.js',
  ...[...sw.match(/const FILES = \[([^\]]*)\]/)[1].matchAll(/'([^']+)'/g)].map((m) => m[1]).filter((f) => f !== './')]
  .filter((f, i, all) => all.indexOf(f) === i);
let total = 0;
console.log('What a first visit downloads (bytes; compressed as served):');
for (const file of files) {
  const raw = readFileSync(join(site, file));
  const sent = file.endsWith('.png') ? raw.length : gzipSync(raw, { level: 9 }).length;
  total += sent;
  console.log(`  ${file.padEnd(22)} ${String(raw.length).padStart(9)} ${String(sent).padStart(8)}`);
}
const kib = total / 1024;
console.log(`  ${'total'.padEnd(22)} ${''.padStart(9)} ${String(total).padStart(8)}  = ${kib.toFixed(1)} KiB (aim: under 80 KiB: ${kib < 80 ? 'met' : 'MISSED'})`);

// ---- First complete frame, against the bare page ----

const bareDir = mkdtempSync(join(tmpdir(), 'lumarow-bare-'));
copyFileSync(join(here, 'bare.html'), join(bareDir, 'index.html'));
copyFileSync(join(root, 'tests', 'reference', 'startup.bmp'), join(bareDir, 'startup.bmp'));
const gameServer = await serve(site);
const bareServer = await serve(bareDir);
const browser = await chromium.launch(CHROMIUM);

// Milliseconds from navigation to the frame, in a fresh context (nothing
// cached, no service worker yet).
async function firstFrame(url) {
  const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
  const page = await context.newPage();
  await page.goto(url, { waitUntil: 'commit' });
  const ms = await page.evaluate(() => new Promise((resolve) => {
    const seen = () => performance.getEntriesByName('lumarow-full-frame');
    const poll = () => (seen().length ? resolve(seen()[0].startTime) : setTimeout(poll, 5));
    poll();
  }));
  await context.close();
  return ms;
}

const times = { game: [], bare: [] };
// One of each first, not counted: the browser's own first-use costs.
await firstFrame(gameServer.url);
await firstFrame(bareServer.url);
for (let i = 0; i < runs; i++) {
  times.game.push(await firstFrame(gameServer.url));
  times.bare.push(await firstFrame(bareServer.url));
}
const median = (list) => { const s = [...list].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const show = (list) => list.map((t) => t.toFixed(0)).join(' ');
const ratio = median(times.game) / median(times.bare);
console.log(`First complete frame after navigation (ms, ${runs} runs each, in turn; load average ${loadavg().map((l) => l.toFixed(2)).join(' ')}):`);
console.log(`  page: median ${median(times.game).toFixed(0)}, min ${Math.min(...times.game).toFixed(0)}  [${show(times.game)}]`);
console.log(`  bare: median ${median(times.bare).toFixed(0)}, min ${Math.min(...times.bare).toFixed(0)}  [${show(times.bare)}]`);
console.log(`  page / bare: ${ratio.toFixed(2)}x (aim: within 1.25x: ${ratio <= 1.25 ? 'met' : 'MISSED'})`);

// ---- Memory after start-up ----

{
  const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
  const page = await context.newPage();
  await page.goto(gameServer.url);
  await page.waitForFunction(() => performance.getEntriesByName('lumarow-full-frame').length > 0);
  const cdp = await context.newCDPSession(page);
  await cdp.send('HeapProfiler.collectGarbage');
  const heap = await cdp.send('Runtime.getHeapUsage');
  const wasm = await page.evaluate(() => (typeof wasmMemory === 'object' ? wasmMemory.buffer.byteLength : 0));
  const mib = (n) => (n / 1048576).toFixed(2);
  console.log('Memory after start-up (MiB):');
  console.log(`  JS heap used ${mib(heap.usedSize)} of ${mib(heap.totalSize)}; WebAssembly memory ${mib(wasm)}`);
  await context.close();
}

await browser.close();
await gameServer.close();
await bareServer.close();
rmSync(bareDir, { recursive: true, force: true });
