// How the browser tests run their checks: each one named, timed and
// reported on a line of its own ("ok - ..." or "not ok - ..."), a failure
// counted and the run going on to the next check.
let failures = 0;

export async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    console.log(`ok - ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failures++;
    console.log(`not ok - ${name}: ${e.message.split('\n')[0]}`);
  }
}

export function assert(condition, what) {
  if (!condition) throw new Error(what);
}

// Ends the run: the summary line, and status 1 when a check failed.
export function finish(what) {
  console.log(failures ? `${failures} ${what} check(s) failed` : `all ${what} checks passed`);
  process.exit(failures ? 1 : 0);
}
