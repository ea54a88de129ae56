// The web page's costs, for the note, everything served by `make
// serve-web`'s own server (scripts/serve-web):
// - what a first visit downloads: every file of the site as the server
//   sends it to Chromium (brotli; gzip for a browser without it), and the
//   total (aim: under 80 KiB, better 64); the module's raw size;
// - the time from navigation to the first complete frame in headless
//   Chromium, against a bare page that draws the same start-up picture
//   into a canvas (bench/web/bare.html), taken in turn, each in a fresh
//   context (aim: the page's median within 1.25x of the bare page's,
//   better 1.10x), and the longest task on the page's main thread until
//   then (aim: none over 50 ms); beside them the page with its program's
//   start-up left out, which shows what the page costs before the program
//   draws anything, and the module alone (bench/web/module.html: the
//   runtime started and a blank frame, no page around it), the floor of
//   any page that runs the module;
// - Lighthouse 12.2.3 (tests/web's lock file) on the same chromium, mobile,
//   its defaults: the four scores and the times (aims: performance 95,
//   the others 100, total blocking time at most 150 ms); its report is
//   kept in REPORTS;
// - the page's JS heap and WebAssembly memory after start-up.
// A missed aim is reported, not a failure. Timings taken on a loaded
// machine say little: the script prints the load average with them.
//
// Usage: node bench/web/web_bench.mjs SITE REPORTS
//   (WEB_BENCH_RUNS=9 by default; LIGHTHOUSE=0 leaves Lighthouse out)
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, statSync } from 'node:fs';
import { request } from 'node:http';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';
import { bareSite, failInOneLine, firstFrame, loadAverage, median, moduleSite } from './first_frame.mjs';

// playwright-core and Lighthouse live with the browser tests (tests/web/node_modules).
const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '..', '..');
const tests = join(root, 'tests', 'web');
const { chromium } = createRequire(join(tests, 'package.json'))('playwright-core');
const { CHROMIUM, serve } = await import(join(tests, 'browser.mjs'));

failInOneLine('web_bench');

const [site, reports] = process.argv.slice(2);
const runs = Number(process.env.WEB_BENCH_RUNS || 9);
if (process.argv.length !== 4 || !Number.isInteger(runs) || runs < 1) {
  console.error('usage: node bench/web/web_bench.mjs SITE REPORTS   (WEB_BENCH_RUNS: a positive number)');
  process.exit(2);
}
if (!existsSync(join(site, 'index.html'))) {
  console.error(`web_bench: no index.html in ${site} (make web)`);
  process.exit(1);
}
// The report's folder before the minutes of measuring, not after them.
if (process.env.LIGHTHOUSE !== '0') mkdirSync(reports, { recursive: true });
const aim = (met) => (met ? 'met' : 'MISSED');

const gameServer = await serve(site);

// ---- Bytes of a first visit ----

// The body's length as the server sends it for an Accept-Encoding.
function sentBytes(path, accept) {
  return new Promise((resolve, reject) => {
    const req = request(new URL(path, gameServer.url), { headers: { 'Accept-Encoding': accept } }, (response) => {
      let n = 0;
      response.on('data', (c) => { n += c.length; });
      response.on('end', () => (response.statusCode === 200 ? resolve(n) : reject(new Error(`${path}: ${response.statusCode}`))));
    });
    req.on('error', reject);
    req.end();
  });
}

// The site's files: the page and everything its service worker keeps.
const sw = readFileSync(join(site, 'sw.js'), 'utf8');
// The worker's list: [name, its SHA-256] for each file it keeps.
const kept = JSON.parse(sw.match(/^const FILES = (\[.*\]);$/m)[1].replace(/'/g, '"')).map(([name]) => name);
const files = ['index.html', 'sw.js', ...kept.filter((f) => f !== './')]
  .filter((f, i, all) => all.indexOf(f) === i);
const totals = { br: 0, gzip: 0 };
console.log('What a first visit downloads (bytes of each body as make serve-web sends it):');
console.log(`  ${'file'.padEnd(22)} ${'raw'.padStart(9)} ${'brotli'.padStart(8)} ${'gzip'.padStart(8)}`);
for (const file of files) {
  const br = await sentBytes(file, 'gzip, deflate, br');
  const gzip = await sentBytes(file, 'gzip, deflate');
  totals.br += br;
  totals.gzip += gzip;
  console.log(`  ${file.padEnd(22)} ${String(statSync(join(site, file)).size).padStart(9)} ${String(br).padStart(8)} ${String(gzip).padStart(8)}`);
}
const kib = (n) => (n / 1024).toFixed(1);
console.log(`  total: ${kib(totals.br)} KiB with brotli, ${kib(totals.gzip)} KiB with gzip ` +
            `(aim: under 80 KiB, better 64: ${aim(totals.br < 80 * 1024)}, ${totals.br < 64 * 1024 ? 'met' : 'missed'})`);
console.log(`  the module, raw: lumarow.wasm ${statSync(join(site, 'lumarow.wasm')).size} bytes`);

// ---- First complete frame, against the bare page ----

const bare = bareSite();
const bareServer = await serve(bare.dir);
const moduleAlone = moduleSite(site);
const moduleServer = await serve(moduleAlone.dir);
const browser = await chromium.launch(CHROMIUM);

const times = { game: [], bare: [], floor: [], module: [] };
const longest = [];
// Where the page's time goes: the runtime ready, the pictures expanded.
const steps = { ready: [], expanded: [] };
// One of each first, not counted: the browser's own first-use costs.
await firstFrame(browser, gameServer.url);
await firstFrame(browser, bareServer.url);
await firstFrame(browser, moduleServer.url);
for (let i = 0; i < runs; i++) {
  const [ms, task, step] = await firstFrame(browser, gameServer.url);
  times.game.push(ms);
  longest.push(task);
  steps.ready.push(step.ready);
  steps.expanded.push(step.expanded);
  times.bare.push((await firstFrame(browser, bareServer.url))[0]);
  times.floor.push((await firstFrame(browser, gameServer.url, { withoutProgram: true }))[0]);
  times.module.push((await firstFrame(browser, moduleServer.url))[0]);
}
const show = (list) => list.map((t) => t.toFixed(0)).join(' ');
// A list of loads: its median, its least and every one.
const loads = (list) => `median ${median(list).toFixed(0)}, min ${Math.min(...list).toFixed(0)}  [${show(list)}]`;
const ratio = median(times.game) / median(times.bare);
console.log(`First complete frame after navigation (ms, ${runs} runs each, in turn; ${loadAverage()}):`);
console.log(`  page: ${loads(times.game)}`);
console.log(`  bare: ${loads(times.bare)}`);
// The floors beside the two pages, each against the bare page.
for (const [what, list] of [['the page without the program\'s start-up (a blank frame once the runtime is ready)', times.floor],
                            ['the module alone (its runtime started and a blank frame, no page around it)', times.module]])
  console.log(`  ${what}: ${loads(list)}, ${(median(list) / median(times.bare)).toFixed(2)}x the bare page`);
console.log(`  the page's steps, medians: runtime ready ${median(steps.ready).toFixed(0)}, pictures expanded ` +
            `${median(steps.expanded).toFixed(0)}, first frame ${median(times.game).toFixed(0)}`);
console.log(`  page / bare: ${ratio.toFixed(2)}x (aim: within 1.25x: ${aim(ratio <= 1.25)}; 1.10x: ${ratio <= 1.1 ? 'met' : 'missed'})`);
console.log(`  the page's longest main-thread task until then (0: none over 50 ms): [${show(longest)}] ` +
            `(aim: none over 50 ms: ${aim(Math.max(...longest) <= 50)})`);

// ---- Lighthouse ----

if (process.env.LIGHTHOUSE !== '0') {
  const out = join(reports, 'lighthouse');
  const cli = createRequire(join(tests, 'package.json')).resolve('lighthouse/cli/index.js');
  execFileSync(process.execPath, [cli, gameServer.url, '--quiet', '--output=json', '--output=html', `--output-path=${out}`,
    `--chrome-flags=${CHROMIUM.args.join(' ')}`], { env: { ...process.env, CHROME_PATH: CHROMIUM.executablePath }, stdio: 'inherit' });
  const report = JSON.parse(readFileSync(`${out}.report.json`, 'utf8'));
  const score = (id) => Math.round(report.categories[id].score * 100);
  const ms = (id) => report.audits[id].numericValue;
  const tbt = ms('total-blocking-time');
  console.log(`Lighthouse ${report.lighthouseVersion}, ${report.configSettings.formFactor}, ${report.environment.hostUserAgent.match(/Chrome\/[\d.]+/)[0]} (${loadAverage()}):`);
  console.log(`  performance ${score('performance')}, accessibility ${score('accessibility')}, ` +
              `best practices ${score('best-practices')}, SEO ${score('seo')} ` +
              `(aims: 95, 100, 100, 100: ${aim(score('performance') >= 95 && ['accessibility', 'best-practices', 'seo'].every((c) => score(c) === 100))})`);
  console.log(`  first contentful paint ${ms('first-contentful-paint').toFixed(0)} ms, largest ${ms('largest-contentful-paint').toFixed(0)} ms, ` +
              `speed index ${ms('speed-index').toFixed(0)} ms, interactive ${ms('interactive').toFixed(0)} ms, ` +
              `total blocking time ${tbt.toFixed(0)} ms (aim: at most 150 ms: ${aim(tbt <= 150)})`);
  for (const [id, c] of Object.entries(report.categories))
    for (const ref of c.auditRefs) {
      const a = report.audits[ref.id];
      if (ref.weight > 0 && a.score !== null && a.score < 1) console.log(`  below full marks in ${id}: ${ref.id} ${a.displayValue || a.score}`);
    }
  // An audit that could not run (an error inside Lighthouse, such as a
  // trace of a newer chromium than it reads) is no mark against the page,
  // but the report then says nothing of what it checks.
  const failed = Object.entries(report.audits).filter(([, a]) => a.scoreDisplayMode === 'error');
  if (failed.length)
    console.log(`  audits that could not run (${failed.length}): ${failed.map(([id]) => id).join(', ')}: ` +
                `${failed[0][1].errorMessage.split('\n')[0]}`);
  console.log(`  report: ${out}.report.html`);
}

// ---- Memory after start-up ----

{
  const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
  const page = await context.newPage();
  await page.goto(gameServer.url);
  await page.waitForFunction(() => performance.getEntriesByName('lumarow-full-frame').length > 0);
  const cdp = await context.newCDPSession(page);
  await cdp.send('HeapProfiler.collectGarbage');
  const heap = await cdp.send('Runtime.getHeapUsage');
  const wasm = await page.evaluate(() => Module.HEAPU8.buffer.byteLength);
  const mib = (n) => (n / 1048576).toFixed(2);
  console.log('Memory after start-up (MiB):');
  console.log(`  JS heap used ${mib(heap.usedSize)} of ${mib(heap.totalSize)}; WebAssembly memory ${mib(wasm)}`);
  await context.close();
}

await browser.close();
await gameServer.close();
await bareServer.close();
await moduleServer.close();
bare.remove();
moduleAlone.remove();
