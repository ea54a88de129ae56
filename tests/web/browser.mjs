// What the browser tests and benchmarks share: the site served on a
// private loopback port by `make serve-web`'s server (scripts/serve-web),
// and how chromium is started.
import { spawn } from 'node:child_process';
import { accessSync, constants, cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

// make serve-web's server.
export const SERVE_WEB = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'scripts', 'serve-web');

// Serves the files of `root` with `make serve-web`'s own server, on
// 127.0.0.1 at a port the system picks; `hide` names files that the site
// lacks (served from a copy without them); `under`, a command the server
// runs under (as a user without some rights). What the server writes to
// its standard error goes to ours, and is kept: `errors()`.
export async function serve(root, hide = new Set(), { under = [] } = {}) {
  let copy = null;
  if (hide.size) {
    copy = mkdtempSync(join(tmpdir(), 'lumarow-site-'));
    cpSync(root, copy, { recursive: true, filter: (file) => ![...hide].some((h) => file.endsWith(`/${h}`) ||
      file.endsWith(`/${h}.gz`) || file.endsWith(`/${h}.br`)) });
  }
  const command = [...under, SERVE_WEB, copy || root, '0'];
  const server = spawn(command[0], command.slice(1), { stdio: ['ignore', 'pipe', 'pipe'] });
  // Not left serving, nor its copy of the site left behind, when the caller
  // ends without closing it (an error).
  const stop = () => {
    server.kill();
    if (copy) rmSync(copy, { recursive: true, force: true });
  };
  process.on('exit', stop);
  let errors = '';
  server.stderr.on('data', (chunk) => {
    errors += chunk;
    process.stderr.write(chunk);
  });
  const url = await new Promise((resolve, reject) => {
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const m = out.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (m) resolve(m[0]);
    });
    server.on('exit', (code) => reject(new Error(`${under.length ? under[0] : 'serve-web'} ended with status ${code}: ${errors.trim()}`)));
  });
  return {
    url,
    errors: () => errors,
    close: async () => {
      process.off('exit', stop);
      if (server.exitCode === null) {
        const ended = new Promise((resolve) => server.on('exit', resolve));
        server.kill();
        await ended;
      }
      if (copy) rmSync(copy, { recursive: true, force: true });
    },
  };
}

// The chromium to drive: $CHROMIUM if set, else the first on PATH
// (Debian's is /usr/bin/chromium).
function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    const file = join(dir || '.', 'chromium');
    try {
      accessSync(file, constants.X_OK);
      return file;
    } catch {
      // not in this folder
    }
  }
  return '/usr/bin/chromium';
}

// Chromium headless, quiet on the network. Playwright gives each launch a
// fresh profile folder (--user-data-dir) of its own and removes it, and
// turns the sandbox off itself; the flags also go to Lighthouse's launcher,
// which needs --no-sandbox only as root (chromium will not start sandboxed
// as root), so a user keeps the sandbox there.
export const CHROMIUM = {
  executablePath: findChromium(),
  headless: true,
  args: ['--headless', ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--disable-gpu',
         '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync',
         // Pixels as the program drew them, without a display's colour profile.
         '--force-color-profile=srgb'],
};

// Every securitypolicyviolation event in the pages of the contexts given
// to watchPolicy, through the whole run: the page must run under its
// Content-Security-Policy untouched.
export const policyViolations = [];
export async function watchPolicy(context) {
  await context.exposeBinding('lumarowPolicyViolation', (_, text) => policyViolations.push(text));
  await context.addInitScript(() => document.addEventListener('securitypolicyviolation', (e) =>
    window.lumarowPolicyViolation(`${e.effectiveDirective} blocked ${e.blockedURI || 'inline'} in ${e.sourceFile}:${e.lineNumber}`)));
  return context;
}
