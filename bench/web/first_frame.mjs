// What the web benchmarks share: the bare page (the floor that the game's
// page is held against: the start-up picture drawn into a canvas, nothing
// else), the module-alone page (the floor of any page that runs the game's
// module), and the time from navigation to a page's first complete frame.
import { copyFileSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { loadavg, tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
// Far longer than any start-up takes, even on a loaded machine.
const FRAME_LIMIT_MS = 30000;

// A site of `files` ([source, name] each) and of `written` (name: its
// text), in a temporary folder of its own, removed by remove() or else as
// the process ends.
function temporarySite(prefix, files, written = {}) {
  const dir = mkdtempSync(join(tmpdir(), `lumarow-${prefix}-`));
  const remove = () => {
    process.off('exit', remove);
    rmSync(dir, { recursive: true, force: true });
  };
  process.on('exit', remove);
  for (const [source, name] of files) copyFileSync(source, join(dir, name));
  for (const [name, text] of Object.entries(written)) writeFileSync(join(dir, name), text);
  return { dir, remove };
}

// The bare page's site.
export const bareSite = () => temporarySite('bare', [
  [join(here, 'bare.html'), 'index.html'],
  [join(here, 'bare.js'), 'bare.js'],
  [join(here, '..', '..', 'tests', 'reference', 'startup.bmp'), 'startup.bmp'],
]);

// What stands for the program where a page leaves it out: once the
// runtime is ready, a blank frame of the canvas's size, marked as the
// game's page marks its first. It runs in the page, which is sent its
// source.
function blankFrame() {
  performance.mark('lumarow-runtime-ready');
  const canvas = document.getElementById('canvas');
  canvas.style.visibility = '';
  canvas.getContext('2d', { alpha: false }).putImageData(new ImageData(canvas.width, canvas.height), 0, 0);
  requestAnimationFrame(() => performance.mark('lumarow-full-frame'));
}

// The module-alone page's site (module.html): the game's runtime script
// and module from `site`, with the compressed copies that the server
// sends, and module.js, which gives the runtime blankFrame.
export const moduleSite = (site) => temporarySite('module', [
  [join(here, 'module.html'), 'index.html'],
  ...['lumarow.js', 'lumarow.wasm'].flatMap((f) => ['', '.br', '.gz'].map((z) => [join(site, f + z), f + z])),
], { 'module.js': `'use strict';\n${blankFrame}\nwindow.Module = { onRuntimeInitialized: blankFrame };\n` });

// The game's page with the program's start-up left out: the page, its
// scripts and the module load as they do, and once the runtime is ready
// blankFrame runs instead of the pictures' expansion and main(). What the
// page costs before the program draws anything. Run in the page beside
// blankFrame.
function leaveOutTheProgram() {
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (value) => {
      value.onRuntimeInitialized = blankFrame;
      module = value;
    },
  });
}

// Milliseconds from navigation to the page's 'lumarow-full-frame' mark in a
// fresh context of `browser` (nothing cached, no service worker yet), the
// longest main-thread task until then (the Long Tasks API reports those
// over 50 ms; 0: none), and the game's own marks on the way (the bare page
// has none): [ms, longest, { ready, expanded }]. withoutProgram: the game's
// page without its program's start-up (leaveOutTheProgram). network:
// { latency (ms), kbps (0: no limit) }, each answer delayed and the
// download limited by Chromium as a real network would (none: loopback as
// it is).
export async function firstFrame(browser, url, { withoutProgram = false, network = null } = {}) {
  const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
  const page = await context.newPage();
  if (network) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    // Bytes a second; -1: no limit.
    const rate = network.kbps > 0 ? (network.kbps * 1000) / 8 : -1;
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: network.latency,
      downloadThroughput: rate, uploadThroughput: rate });
  }
  // The page tells of its frame, or of a start that failed, on the
  // console, so that nothing of the benchmark's runs in the page while it
  // starts: an evaluation that polled for the frame there took about a
  // millisecond of the main thread in a trace (Playwright's script
  // compiled, then a task every 5 ms).
  await page.addInitScript(() => {
    window.lumarowLongest = 0;
    new PerformanceObserver((list) => list.getEntries().forEach((e) => {
      window.lumarowLongest = Math.max(window.lumarowLongest, e.duration);
    })).observe({ type: 'longtask', buffered: true });
    new PerformanceObserver((list) => {
      if (list.getEntriesByName('lumarow-full-frame').length) console.debug('lumarow-bench: frame');
    }).observe({ type: 'mark' });
    new MutationObserver(() => {
      if (document.body?.dataset.lumarow === 'failed') console.debug('lumarow-bench: failed');
    }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-lumarow'] });
  });
  if (withoutProgram) await page.addInitScript({ content: `${blankFrame}\n(${leaveOutTheProgram})();` });
  const news = new Promise((resolve) => page.on('console', (message) => {
    const m = message.text().match(/^lumarow-bench: (\w+)$/);
    if (m) resolve(m[1]);
  }));
  let timer;
  const limit = new Promise((resolve) => { timer = setTimeout(() => resolve('late'), FRAME_LIMIT_MS); });
  try {
    await page.goto(url, { waitUntil: 'commit' });
    const what = await Promise.race([news, limit]);
    if (what === 'failed') throw new Error(`${url}: ${await page.evaluate(() => document.getElementById('status').textContent)}`);
    if (what === 'late') throw new Error(`${url}: no frame in ${FRAME_LIMIT_MS / 1000} s`);
    // The long tasks until the frame are reported a moment after it.
    await new Promise((resolve) => setTimeout(resolve, 100));
    return await page.evaluate(() => {
      const at = (name) => performance.getEntriesByName(name)[0]?.startTime;
      return [at('lumarow-full-frame'), window.lumarowLongest,
              { ready: at('lumarow-runtime-ready'), expanded: at('lumarow-resources-expanded') }];
    });
  } finally {
    clearTimeout(timer);
    await context.close();
  }
}

// How a web benchmark fails: one line naming it, exit status 1. The
// servers and temporary folders go with the process (browser.mjs, bareSite),
// and Playwright closes the browser.
export function failInOneLine(tool) {
  process.on('uncaughtException', (e) => {
    console.error(`${tool}: ${e.message.split('\n')[0]}`);
    process.exit(1);
  });
}

// The machine's load, as uptime gives it, for a figure to carry.
export const loadAverage = () => `load average ${loadavg().map((l) => l.toFixed(2)).join(' ')}`;

export const median = (list) => { const s = [...list].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
