// The page as the tools that web developers trust judge it, and the server
// that `make serve-web` runs:
// - the server's answers: each file compressed as the browser asks (brotli,
//   gzip) or plain, with its type, cache policy and security headers, and
//   nothing outside the site, not even through a compressed file beside
//   one or a link to a hidden file; a file it cannot read not found; a
//   request it refuses ends its connection; no error when a visitor leaves
//   mid-answer;
// - axe-core in the page at device pixel ratio 1 and 2: no violation at
//   start, with the File menu open, with the Help and About boxes open,
//   after a 5 x 5 game and after File > Exit.
//
// Usage: node audit_test.mjs SITE
import { spawnSync } from 'node:child_process';
import { request } from 'node:http';
import { connect } from 'node:net';
import { chmodSync, closeSync, mkdirSync, mkdtempSync, openSync, readFileSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliDecompressSync, gunzipSync, gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { CHROMIUM, SERVE_WEB, policyViolations, serve, watchPolicy } from './browser.mjs';
import { assert, check, finish } from './checks.mjs';

const [SITE] = process.argv.slice(2);
if (!SITE) {
  console.error('usage: node audit_test.mjs SITE');
  process.exit(2);
}
const AXE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// One request as sent, the path untouched: status, headers and the body
// as it came; an answer that breaks off is an error (not a wait for ever).
function fetchRaw(url, path, headers = {}, method = 'GET') {
  return new Promise((resolve, reject) => {
    const req = request(new URL(url), { path, method, headers }, (response) => {
      response.on('error', (e) => reject(new Error(`${method} ${path}: ${response.statusCode}, then ${e.message}`)));
      const chunks = [];
      response.on('data', (c) => chunks.push(c));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

const decode = { br: brotliDecompressSync, gzip: gunzipSync, undefined: (b) => b };

// ---- make serve-web ----

const site = await serve(SITE);

await check('serve-web: each file as the browser accepts it (brotli, gzip, plain), exact, with its type and Vary', async () => {
  const cases = [
    // path, Accept-Encoding, coding sent, type, file
    ['/', 'gzip, deflate, br', 'br', 'text/html; charset=utf-8', 'index.html'],
    ['/lumarow.wasm', 'br;q=0, gzip', 'gzip', 'application/wasm', 'lumarow.wasm'],
    ['/lumarow.wasm', 'br', 'br', 'application/wasm', 'lumarow.wasm'],
    ['/page.js', 'identity', undefined, 'text/javascript; charset=utf-8', 'page.js'],
    ['/lumarow.css', '', undefined, 'text/css; charset=utf-8', 'lumarow.css'],
    ['/manifest.webmanifest', 'gzip', 'gzip', 'application/manifest+json', 'manifest.webmanifest'],
    ['/icon-192.png', 'gzip, br', undefined, 'image/png', 'icon-192.png'],
  ];
  for (const [path, accept, coding, type, file] of cases) {
    const r = await fetchRaw(site.url, path, { 'Accept-Encoding': accept });
    const what = `${path} for "${accept}"`;
    assert(r.status === 200, `${what}: status ${r.status}`);
    assert(r.headers['content-encoding'] === coding, `${what}: sent as ${r.headers['content-encoding']}, not ${coding}`);
    assert(r.headers['content-type'] === type, `${what}: type ${r.headers['content-type']}`);
    assert(decode[coding](r.body).equals(readFileSync(join(SITE, file))), `${what}: not the file's bytes`);
    if (coding) assert(r.headers.vary === 'Accept-Encoding', `${what}: Vary is ${r.headers.vary}`);
  }
});

await check('serve-web: no-cache for the page and the service worker, the security headers on every answer, 304 for an unchanged file', async () => {
  for (const path of ['/', '/index.html', '/sw.js', '/lumarow.wasm', '/nothing-here']) {
    const r = await fetchRaw(site.url, path);
    const csp = r.headers['content-security-policy'] || '';
    assert(/default-src 'self'/.test(csp) && /script-src 'self' 'wasm-unsafe-eval'/.test(csp) && !/unsafe-inline/.test(csp),
      `${path}: Content-Security-Policy "${csp}"`);
    assert(r.headers['x-content-type-options'] === 'nosniff', `${path}: no nosniff`);
    if (r.status === 200) assert(r.headers['cache-control'] === 'no-cache', `${path}: Cache-Control ${r.headers['cache-control']}`);
  }
  const first = await fetchRaw(site.url, '/sw.js');
  const again = await fetchRaw(site.url, '/sw.js', { 'If-None-Match': first.headers.etag });
  assert(again.status === 304 && again.body.length === 0, `an unchanged sw.js: status ${again.status}`);
});

await check('serve-web: a year\'s cache for a name that carries its content\'s hash', async () => {
  const dir = mkdtempSync(join(tmpdir(), 'lumarow-hashed-'));
  writeFileSync(join(dir, 'index.html'), '<!DOCTYPE html>');
  writeFileSync(join(dir, 'lumarow.0123abcd.js'), '');
  const hashed = await serve(dir);
  try {
    const r = await fetchRaw(hashed.url, '/lumarow.0123abcd.js');
    assert(r.headers['cache-control'] === 'public, max-age=31536000, immutable', `Cache-Control ${r.headers['cache-control']}`);
  } finally {
    await hashed.close();
    rmSync(dir, { recursive: true, force: true });
  }
});

await check('serve-web: a path out of the site, a hidden file or another method is refused', async () => {
  for (const [path, method, want] of [
    ['/../Makefile', 'GET', 404], ['/%2e%2e/Makefile', 'GET', 404], ['/..%2f..%2fMakefile', 'GET', 404],
    ['/%2e%2e%2f%2e%2e%2fscripts/serve-web', 'GET', 404], ['/.git/HEAD', 'GET', 404], ['/index.html%00', 'GET', 404],
    ['/index.html', 'POST', 501], ['/index.html', 'PUT', 501],
  ]) {
    const r = await fetchRaw(site.url, path, {}, method);
    assert(r.status === want, `${method} ${path}: status ${r.status}, not ${want}`);
  }
});

// The bytes a connection that sent `data` got back until the server
// closed it; '(still open)' at the end when it had not within 5 s.
function exchange(url, data) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    const socket = connect(new URL(url).port, '127.0.0.1', () => socket.end(data));
    const timer = setTimeout(() => { socket.destroy(); resolve(`${Buffer.concat(chunks)}(still open)`); }, 5000);
    socket.on('data', (c) => chunks.push(c));
    socket.on('end', () => { clearTimeout(timer); resolve(Buffer.concat(chunks).toString()); });
    socket.on('error', reject);
  });
}

await check('serve-web: a request it refuses ends its connection, so nothing left of it is read as another; a broken URL is refused', async () => {
  for (const [what, data, want] of [
    ['a POST whose body is a request', 'POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 24\r\n\r\nGET /sw.js HTTP/1.1\r\n\r\n', 501],
    ['a request line too long', `GET /${'a'.repeat(70000)} HTTP/1.1\r\nHost: x\r\n\r\n`, 414],
    ['a URL with a broken host', 'GET http://[::1/index.html HTTP/1.1\r\nHost: x\r\n\r\n', 400],
  ]) {
    const got = await exchange(site.url, data);
    const answers = got.match(/^HTTP\/1\.[01] \d+/gm) || [];
    assert(answers.length === 1 && answers[0].endsWith(` ${want}`) && !got.endsWith('(still open)'),
      `${what}: ${answers.join(', ') || 'no answer'}${got.endsWith('(still open)') ? ', and the connection stayed open' : ''}`);
  }
  assert(site.errors() === '', `the server wrote: ${site.errors().split('\n').filter(Boolean).slice(-1)[0]}`);
});

await check('serve-web: a standard output it cannot write is one line and status 1', () => {
  const full = openSync('/dev/full', 'w');
  try {
    const r = spawnSync(SERVE_WEB, [SITE, '0'], { encoding: 'utf8', timeout: 10000, stdio: ['ignore', full, 'pipe'] });
    const said = r.stderr.trim();
    assert(r.status === 1 && !said.includes('\n') && said.startsWith('serve-web: '), `status ${r.status}, said: ${said}`);
  } finally {
    closeSync(full);
  }
});

await check('serve-web: a port that is not plain digits from 0 to 65535 is one line and status 2, before it serves', () => {
  for (const port of ['abc', '-1', '65536', '1_000', ' 80', '', '8\n0']) {
    const r = spawnSync(SERVE_WEB, [SITE, port], { encoding: 'utf8', timeout: 10000 });
    const said = r.stderr.trim();
    assert(r.status === 2 && !said.includes('\n') && said.includes('not a port number') && r.stdout === '',
      `port "${port}": status ${r.status}, said: ${said}${r.stdout}`);
  }
});

await check('serve-web: a compressed file beside one that leads out of the site is passed over for the plain file', async () => {
  const dir = mkdtempSync(join(tmpdir(), 'lumarow-links-'));
  const root = join(dir, 'site');
  mkdirSync(join(root, 'sub'), { recursive: true });
  writeFileSync(join(root, 'index.html'), '<!DOCTYPE html>');
  writeFileSync(join(dir, 'outside.txt'), 'outside the site\n');
  writeFileSync(join(root, 'sub', 'a.txt'), 'inside the site\n');
  for (const suffix of ['.br', '.gz']) symlinkSync(join(dir, 'outside.txt'), join(root, 'sub', `a.txt${suffix}`));
  // A plain file out of the site is not found, whatever lies beside it.
  symlinkSync(join(dir, 'outside.txt'), join(root, 'sub', 'b.txt'));
  writeFileSync(join(root, 'sub', 'b.txt.gz'), gzipSync('inside the site\n'));
  // A link that stays in the site is followed, as for a plain file, but
  // not to a hidden one.
  writeFileSync(join(root, 'sub', 'c.txt'), 'inside the site\n');
  symlinkSync('b.txt.gz', join(root, 'sub', 'c.txt.gz'));
  writeFileSync(join(root, '.hidden'), 'hidden\n');
  symlinkSync('../.hidden', join(root, 'sub', 'd.txt'));
  const linked = await serve(root);
  try {
    for (const [path, accept, want, coding] of [
      ['/sub/a.txt', 'br', 200, undefined], ['/sub/a.txt', 'gzip', 200, undefined], ['/sub/a.txt', 'gzip, br', 200, undefined],
      ['/sub/b.txt', 'gzip', 404], ['/sub/c.txt', 'gzip', 200, 'gzip'], ['/sub/d.txt', '', 404],
    ]) {
      const r = await fetchRaw(linked.url, path, { 'Accept-Encoding': accept });
      const what = `${path} for "${accept}"`;
      assert(!r.body.includes('outside the site'), `${what}: sent the file out of the site`);
      assert(r.status === want, `${what}: status ${r.status}, not ${want}`);
      if (want !== 200) continue;
      assert(r.headers['content-encoding'] === coding, `${what}: sent as ${r.headers['content-encoding']}, not ${coding}`);
      assert(decode[coding](r.body).toString() === 'inside the site\n', `${what}: not the file's bytes`);
    }
  } finally {
    await linked.close();
    rmSync(dir, { recursive: true, force: true });
  }
});

// The site served by serve-web as a user that is not root: root reads any
// file, so as root the server runs without the capabilities that let it
// (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH).
function serveUnprivileged(root) {
  const caps = '-dac_override,-dac_read_search';
  return serve(root, new Set(), { under: process.getuid() === 0 ? ['setpriv', `--inh-caps=${caps}`, `--bounding-set=${caps}`] : [] });
}

await check('serve-web: a file it cannot read is not found and a compressed one it cannot read passed over, with no error', async () => {
  const dir = mkdtempSync(join(tmpdir(), 'lumarow-unreadable-'));
  writeFileSync(join(dir, 'index.html'), '<!DOCTYPE html>');
  writeFileSync(join(dir, 'locked.txt'), 'locked\n');
  writeFileSync(join(dir, 'page.txt'), 'plain\n');
  writeFileSync(join(dir, 'page.txt.br'), 'locked\n');
  for (const file of ['locked.txt', 'page.txt.br']) chmodSync(join(dir, file), 0);
  let server = null;
  try {
    server = await serveUnprivileged(dir);
    for (const [path, accept, want, body] of [['/locked.txt', '', 404], ['/page.txt', 'br', 200, 'plain\n']]) {
      const r = await fetchRaw(server.url, path, { 'Accept-Encoding': accept });
      const what = `${path} for "${accept}"`;
      assert(r.status === want, `${what}: status ${r.status}, not ${want}`);
      if (body) assert(r.headers['content-encoding'] === undefined && r.body.toString() === body, `${what}: not the plain file`);
    }
    assert(server.errors() === '', `the server wrote: ${server.errors().split('\n').filter(Boolean).slice(-1)[0]}`);
  } finally {
    await server?.close();
    rmSync(dir, { recursive: true, force: true });
  }
});

await check('serve-web: a visitor that leaves in the middle of an answer costs the server no error, and it serves on', async () => {
  const dir = mkdtempSync(join(tmpdir(), 'lumarow-leaving-'));
  writeFileSync(join(dir, 'index.html'), '<!DOCTYPE html>');
  // Larger than what the loopback's buffers take in, so that the server is
  // still writing when the visitor has gone.
  writeFileSync(join(dir, 'large.bin'), Buffer.alloc(32 << 20));
  const leaving = await serve(dir);
  try {
    for (let i = 0; i < 3; i++) {
      await new Promise((resolve, reject) => {
        const socket = connect(new URL(leaving.url).port, '127.0.0.1', () => {
          socket.write('GET /large.bin HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n');
        });
        socket.once('data', () => socket.resetAndDestroy());
        socket.on('close', resolve);
        socket.on('error', reject);
      });
    }
    const r = await fetchRaw(leaving.url, '/index.html');
    assert(r.status === 200, `after the visitors left: status ${r.status}`);
    await new Promise((resolve) => setTimeout(resolve, 200));
    assert(leaving.errors() === '', `the server wrote: ${leaving.errors().split('\n').filter(Boolean).slice(-1)[0]}`);
  } finally {
    await leaving.close();
    rmSync(dir, { recursive: true, force: true });
  }
});

// ---- axe-core ----

const browser = await chromium.launch(CHROMIUM);
// Every request of the pages below: a visitor loads no source map.
const requested = [];

// axe-core's violations in the page as it stands, one line each.
async function axeViolations(page) {
  await page.evaluate(AXE);  // through the protocol: the page's policy allows no injected script
  const found = await page.evaluate(async () => (await window.axe.run(document, { resultTypes: ['violations'] })).violations
    .map((v) => `${v.id} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`));
  return found;
}

// A 5 x 5 game through the layer's elements (presses on the cells'
// buttons, as a screen reader's), each turn on the first empty cell, until
// the status, there only once the game has ended, gives the result.
async function play5x5(page) {
  await page.evaluate(() => [...document.querySelectorAll('.access [role=radio]')]
    .find((r) => r.textContent === '5 \u00d7 5').click());
  await page.waitForFunction(() => document.querySelectorAll('.access [role=cell]').length === 25);
  for (let i = 0; i < 25; i++) {
    const done = await page.evaluate(() => {
      if (document.querySelector('.access [role=status]')?.textContent) return true;
      const free = [...document.querySelectorAll('.access [role=cell]')].find((c) => c.textContent.endsWith(', empty'));
      if (!free) return true;
      free.querySelector('[role=button]').click();
      return false;
    });
    if (done) break;
    await page.waitForTimeout(50);
  }
  await page.waitForFunction(() => document.querySelector('.access [role=status]')?.textContent);
}

for (const ratio of [1, 2]) {
  await check(`at ratio ${ratio}: axe-core finds no violation at start, with File open, in Help and About, after a 5 x 5 game, after File > Exit`, async () => {
    const context = await watchPolicy(await browser.newContext({ deviceScaleFactor: ratio, viewport: { width: 1200, height: 800 } }));
    context.setDefaultTimeout(10000);
    context.on('request', (r) => requested.push(new URL(r.url()).pathname));
    try {
      const page = await context.newPage();
      await page.goto(site.url);
      await page.waitForFunction(() => document.body.dataset.lumarow === 'running' && document.querySelector('.access'));
      const found = [];
      const audit = async (state) => found.push(...(await axeViolations(page)).map((v) => `${state}: ${v}`));
      await audit('at start');
      await page.keyboard.press('Alt+F');
      await audit('File open');
      await page.keyboard.press('Escape');
      for (const [letter, name] of [['h', 'Help'], ['a', 'About']]) {
        await page.keyboard.press('Alt+H');
        await page.keyboard.press(letter);
        await page.waitForFunction(() => document.getElementById('box').open);
        await audit(`${name} open`);
        await page.keyboard.press('Enter');
        await page.waitForFunction(() => !document.getElementById('box').open);
      }
      await play5x5(page);
      await audit('after a 5 x 5 game');
      await page.keyboard.press('Alt+F');
      await page.keyboard.press('e');
      await page.waitForFunction(() => document.body.dataset.lumarow === 'ended');
      await audit('after File > Exit');
      assert(found.length === 0, found.join('; '));
    } finally {
      await context.close();
    }
  });
}

await check('make web writes a source map for the page\'s script (its three sources), the runtime\'s and the module\'s, which a visit does not load', async () => {
  for (const [file, named] of [['page.js', /\n\/\/# sourceMappingURL=page\.js\.map\s*$/],
                               ['lumarow.js', /\n\/\/# sourceMappingURL=lumarow\.js\.map\s*$/], ['lumarow.wasm', /sourceMappingURL.\.\/lumarow\.wasm\.map/]]) {
    const map = JSON.parse(readFileSync(join(SITE, `${file}.map`), 'utf8'));
    assert(map.version === 3 && map.sources.length > 0 && map.mappings.length > 0, `${file}.map is no source map`);
    assert(named.test(readFileSync(join(SITE, file), 'latin1')), `${file} does not name its map`);
  }
  const sources = JSON.parse(readFileSync(join(SITE, 'page.js.map'), 'utf8')).sources.join(' ');
  assert(sources === 'access.js menu_bar.js page.js', `page.js is made of ${sources}`);
  assert(requested.length > 0, 'no request was seen');
  const maps = requested.filter((path) => path.endsWith('.map'));
  assert(maps.length === 0, `a visit loaded ${maps.join(' ')}`);
});

await check('no securitypolicyviolation through the run: the page runs under its Content-Security-Policy', async () => {
  assert(policyViolations.length === 0, policyViolations.join('; '));
});

await browser.close();
await site.close();
finish('audit');
