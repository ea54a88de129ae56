// Several builds of the site side by side: the first complete frame of
// each, loaded in turn in fresh contexts of one browser, each served by
// `make serve-web`'s own server, with the bare page among them. For trying
// a change to the page or the program before it goes in: make a copy of
// build-web/ with the change, and compare it with the site as it is.
//
// Usage: node bench/web/compare_sites.mjs SITE [SITE...]
//   (WEB_BENCH_RUNS=15 loads of each by default; the bare page is added;
//   WEB_LATENCY_MS and WEB_KBPS: each answer that much later, the download
//   that fast, as over a real network)
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';
import { bareSite, failInOneLine, firstFrame, loadAverage, median } from './first_frame.mjs';

const tests = fileURLToPath(new URL('../../tests/web/', import.meta.url));
const { chromium } = createRequire(join(tests, 'package.json'))('playwright-core');
const { CHROMIUM, serve } = await import(join(tests, 'browser.mjs'));

failInOneLine('compare_sites');
const sites = process.argv.slice(2);
const runs = Number(process.env.WEB_BENCH_RUNS || 15);
const latency = Number(process.env.WEB_LATENCY_MS || 0);
const kbps = Number(process.env.WEB_KBPS || 0);
const network = latency > 0 || kbps > 0 ? { latency, kbps } : null;
const missing = sites.find((s) => !existsSync(join(s, 'index.html')));
if (!sites.length || !Number.isInteger(runs) || runs < 1 || !(latency >= 0) || !(kbps >= 0) || missing !== undefined) {
  console.error(missing !== undefined ? `compare_sites: no index.html in ${missing}`
                                      : 'usage: node bench/web/compare_sites.mjs SITE [SITE...]   (WEB_BENCH_RUNS: a positive number; WEB_LATENCY_MS, WEB_KBPS: 0 or more)');
  process.exit(2);
}
const bare = bareSite();
const names = [...sites, 'bare page'];
const servers = [];
for (const dir of [...sites, bare.dir]) servers.push(await serve(dir));
const browser = await chromium.launch(CHROMIUM);
console.log(`${loadAverage()} before`);
// One load of each first, not counted: the browser's own first-use costs.
for (const s of servers) await firstFrame(browser, s.url, { network });
const results = names.map(() => []);
for (let i = 0; i < runs; i++)
  for (let j = 0; j < servers.length; j++) results[j].push(await firstFrame(browser, servers[j].url, { network }));
const over = network ? `, each answer ${latency} ms later${kbps > 0 ? `, at ${kbps} kbit/s` : ''}` : '';
console.log(`First complete frame after navigation (ms, ${runs} loads each, in turn${over}; ${loadAverage()}):`);
const width = Math.max(...names.map((n) => n.length));
const floor = median(results[names.length - 1].map((r) => r[0]));
for (let j = 0; j < names.length; j++) {
  const frames = results[j].map((r) => r[0]);
  const mid = median(frames);
  const step = (key) => { const t = results[j].map((r) => r[2][key]).filter((v) => v !== undefined); return t.length ? median(t).toFixed(1) : '-'; };
  console.log(`  ${names[j].padEnd(width)}  median ${mid.toFixed(1)} (${(mid / floor).toFixed(2)}x the bare page), ` +
              `min ${Math.min(...frames).toFixed(1)}, max ${Math.max(...frames).toFixed(1)}; ` +
              `runtime ready ${step('ready')}, pictures expanded ${step('expanded')}; ` +
              `longest task ${Math.max(...results[j].map((r) => r[1])).toFixed(0)}`);
}
await browser.close();
for (const s of servers) await s.close();
bare.remove();
