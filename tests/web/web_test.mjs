// The web page in headless Chromium, driven as a player would drive it, at
// device pixel ratio 1 and 2: the canvas on the screen against the same
// pictures as the desktop tests (tests/reference and the replay tool's
// pictures of the same events), the board judged cell by cell as
// tests/support/board_checks.sh judges it, the menu bar, the message boxes,
// File > Exit, the offline start, the manifest and the failed starts.
//
// Usage: node web_test.mjs SITE REPLAY
//   SITE: the built site (build-web); REPLAY: the native replay tool.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { CHROMIUM, policyViolations, serve, watchPolicy } from './browser.mjs';
import { assert, check, finish } from './checks.mjs';
import { crop, differing, readBmp, readPng, shrink } from './pictures.mjs';
import { programText } from './program_texts.mjs';

const [SITE, REPLAY] = process.argv.slice(2);
if (!SITE || !REPLAY) {
  console.error('usage: node web_test.mjs SITE REPLAY');
  process.exit(2);
}
const SOURCE = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const WORK = mkdtempSync(join(tmpdir(), 'lumarow-web-test-'));

// ---- What the desktop tests know ----

// The box texts, as the program holds them (app/texts.h).
const HELP_TEXT = programText('HELP_TEXT');
const ABOUT_TEXT = programText('ABOUT_TEXT');

// The headless program's client area after the events (the replay tool).
const references = new Map();
function reference(...events) {
  const key = events.join('\n');
  if (!references.has(key)) {
    const n = references.size;
    const list = join(WORK, `ref${n}.events`);
    writeFileSync(list, ['screen 1024 768', ...events, ''].join('\n'));
    execFileSync(REPLAY, [list, join(WORK, `ref${n}.bmp`)]);
    references.set(key, readBmp(join(WORK, `ref${n}.bmp`)));
  }
  return references.get(key);
}
const START = readBmp(join(SOURCE, 'tests', 'reference', 'startup.bmp'));

// The 3x3 board, as board_checks.sh places it: cell c's centre, and the
// 50x50 square in which a piece shows.
const cellCentre = (c) => [87 + 60 * (c % 3) + 30, 97 + 60 * Math.floor(c / 3) + 30];
const square = (picture, c) => crop(picture, 87 + 60 * (c % 3) + 5, 97 + 60 * Math.floor(c / 3) + 5, 50, 50);
const MIDDLE = reference(`left ${cellCentre(4).join(' ')}`);
const BLUE = square(MIDDLE, 4);
const RED = [0, 1, 2, 3, 5, 6, 7, 8].map((c) => square(MIDDLE, c)).find((s, i) =>
  differing(s, square(START, [0, 1, 2, 3, 5, 6, 7, 8][i])) > 0);
if (!RED) throw new Error('the headless program answered no move');

function cellState(picture, c) {
  const s = square(picture, c);
  if (differing(s, square(START, c)) === 0) return 'empty';
  if (differing(s, BLUE) === 0) return 'blue';
  if (differing(s, RED) === 0) return 'red';
  return 'other';
}
const boardStates = (picture) => [...Array(9).keys()].map((c) => cellState(picture, c));

function differingOutsideSquares(picture) {
  let inside = 0;
  for (let c = 0; c < 9; c++) inside += differing(square(picture, c), square(START, c));
  return differing(picture, START) - inside;
}

// ---- The page ----

class Page {
  constructor(page, ratio) {
    this.page = page;
    this.k = ratio;
  }

  state() { return this.page.evaluate(() => document.body.dataset.lumarow); }

  async waitRunning() {
    await this.page.waitForFunction(() => document.body.dataset.lumarow !== 'starting');
    const state = await this.state();
    if (state !== 'running') throw new Error(`the page is ${state}: ${await this.statusLine()}`);
  }

  statusLine() { return this.page.evaluate(() => document.getElementById('status').textContent); }

  // The canvas as the screen shows it, in game pixels; null when it is
  // not drawn in whole k x k blocks.
  async shot() {
    const box = await this.page.locator('#canvas').boundingBox();
    if (this.phone) {
      // The canvas is a fraction of a CSS pixel wide: the whole screen in
      // device pixels, cut at the canvas's first device pixel.
      const ratio = this.phone;
      const screen = readPng(await this.page.screenshot({ scale: 'device', animations: 'disabled', caret: 'initial' }));
      return shrink(crop(screen, Math.round(box.x * ratio), Math.round(box.y * ratio),
                         START.width * this.k, START.height * this.k), this.k);
    }
    if (!this.cdp) {
      const png = await this.page.screenshot({ clip: box, scale: 'device', animations: 'disabled', caret: 'initial' });
      return shrink(readPng(png), this.k);
    }
    // After a ratio set through the protocol, Chromium's own screenshot is
    // the one in device pixels (playwright's keeps the ratio it opened at).
    // The whole screen, cut at the canvas's first device pixel: a clip
    // of a canvas a fraction of a CSS pixel wide loses its last one.
    const ratio = await this.page.evaluate(() => devicePixelRatio);
    const { data } = await this.cdp.send('Page.captureScreenshot', { format: 'png' });
    return shrink(crop(readPng(Buffer.from(data, 'base64')), Math.round(box.x * ratio), Math.round(box.y * ratio),
                       START.width * this.k, START.height * this.k), this.k);
  }

  // Waits until the canvas shows `want`, in whole blocks.
  async expect(want, what) {
    let n = -1;
    for (let i = 0; i < 40; i++) {
      const shot = await this.shot();
      n = shot ? differing(shot, want) : -1;
      if (n === 0) return shot;
      await this.page.waitForTimeout(100);
    }
    throw new Error(`${what}: ${n < 0 ? 'not drawn in whole blocks' : `${n} pixels differ`}`);
  }

  // A click at a game point, given in game pixels that may hold fractions
  // (the pointer's position within the pixel's block).
  async click(x, y, button = 'left') {
    const at = await this.cssPoint(x, y);
    if (this.phone) await this.page.touchscreen.tap(at.x, at.y);
    else await this.page.mouse.click(at.x, at.y, { button });
  }

  // Where a game point is on the page, in CSS pixels.
  async cssPoint(x, y) {
    const box = await this.page.locator('#canvas').boundingBox();
    const css = this.k / (await this.page.evaluate(() => devicePixelRatio));
    return { x: box.x + x * css, y: box.y + y * css };
  }

  // Clicks cell c on the middle of its block and waits for the turn: c
  // blue, exactly one red piece elsewhere, nothing else changed.
  async playTurn(c) {
    const [x, y] = cellCentre(c);
    await this.click(x + 0.5, y + 0.5);
    let states = [];
    for (let i = 0; i < 30; i++) {
      const shot = await this.shot();
      states = shot ? boardStates(shot) : [];
      if (states[c] === 'blue' && states.filter((s) => s === 'red').length >= 1) return { shot, states };
      await this.page.waitForTimeout(100);
    }
    throw new Error(`a click on cell ${c} did not show the turn; cells: ${states.join(' ')}`);
  }

  // The menus on show (by their titles), what has the focus (an element of
  // the bar by its text, else by its id or tag) and the open box's caption.
  menus() {
    return this.page.evaluate(() => {
      const focus = document.activeElement;
      return {
        open: [...document.querySelectorAll('[role=menu]')].filter((m) => m.getBoundingClientRect().height > 0)
          .map((m) => document.getElementById(m.getAttribute('aria-labelledby')).textContent),
        focus: document.getElementById('menubar').contains(focus) ? focus.textContent : focus.id || focus.tagName,
        box: document.getElementById('box').open ? document.getElementById('box-caption').textContent : '',
      };
    });
  }

  box() {
    return this.page.evaluate(() => {
      const box = document.getElementById('box');
      return { open: box.open, caption: document.getElementById('box-caption').textContent,
               text: document.getElementById('box-text').textContent,
               focus: document.activeElement && document.activeElement.id };
    });
  }
}

// ---- Running the checks ----


const site = await serve(SITE);
const browser = await chromium.launch(CHROMIUM);

async function openPage(ratio, { hide, noWasm } = {}) {
  const server = hide ? await serve(SITE, new Set([hide])) : site;
  const context = await watchPolicy(await browser.newContext({ deviceScaleFactor: ratio, viewport: { width: 1200, height: 800 } }));
  // A check that fails leaves the page as it was: the next one fails soon.
  context.setDefaultTimeout(10000);
  const page = await context.newPage();
  if (noWasm) await page.addInitScript(() => { delete window.WebAssembly; });
  // What moved on the page as it started (the Layout Instability API).
  await page.addInitScript(() => {
    window.layoutShifts = [];
    new PerformanceObserver((list) => list.getEntries().forEach((e) => window.layoutShifts.push(
      e.sources.map((s) => `${s.node ? s.node.id || s.node.nodeName : '?'} from y ${s.previousRect.y} to ${s.currentRect.y}`).join(', '))))
      .observe({ type: 'layout-shift', buffered: true });
  });
  await page.goto(server.url);
  return { page: new Page(page, ratio), context,
           close: async () => { await context.close(); if (server !== site) await server.close(); } };
}

// The game on a phone, 390 x 844 CSS pixels at ratio 3 with touch, where
// it is drawn in 2 x 2 blocks: its context and the page, running.
async function openPhone() {
  const context = await watchPolicy(await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true }));
  context.setDefaultTimeout(10000);
  const page = await context.newPage();
  await page.goto(site.url);
  const p = new Page(page, 2);
  p.phone = 3;
  await p.waitRunning();
  return { context, page, p };
}

for (const ratio of [1, 2]) {
  const at = `at ratio ${ratio}`;
  const { page: p, context, close } = await openPage(ratio);
  const page = p.page;

  await check(`${at}: the page starts with the start-up picture in whole ${ratio}x${ratio} blocks, and nothing on it moves meanwhile`, async () => {
    await p.waitRunning();
    assert((await page.title()) === 'Lumarow', 'the title is not Lumarow');
    await p.expect(START, 'start-up picture');
    const shifts = await page.evaluate(() => window.layoutShifts);
    assert(shifts.length === 0, `moved as the page started: ${shifts.join('; ')}`);
  });

  await check(`${at}: a click on the middle cell shows blue there and one red piece, nothing else`, async () => {
    const { shot, states } = await p.playTurn(4);
    const reds = states.filter((s) => s === 'red').length;
    assert(reds === 1 && states.filter((s) => s === 'empty').length === 7, `cells after the turn: ${states.join(' ')}`);
    const outside = differingOutsideSquares(shot);
    assert(outside === 0, `${outside} pixels changed outside the two pieces`);
  });

  await check(`${at}: clicks on either side of two option borders choose as the replay shows`, async () => {
    // Bob's row ends, and the 3x3 and 4x4 options meet, at these borders;
    // a pointer near a pixel's far edge is still on that pixel.
    const bob = 'left 420 79', four = 'left 406 80', three = 'left 405 80';
    await p.click(420.5, 79.9);
    await p.expect(reference(bob), 'a click on the last row of Win/Lose Bob\'s');
    await p.click(406.1, 80.1);
    await p.expect(reference(bob, four), 'a click on the first column of 4x4\'s');
    await p.click(405.9, 80.5);
    await p.expect(reference(bob, four, three), 'a click on the last column of 3x3\'s');
  });

  await check(`${at}: the right button starts a new game and no browser menu opens`, async () => {
    await p.playTurn(0);
    await page.evaluate(() => {
      window.contextMenuShown = false;
      window.addEventListener('contextmenu', (e) => { window.contextMenuShown ||= !e.defaultPrevented; });
    });
    await p.click(530.5, 300.5, 'right');
    await p.expect(reference('left 420 79', 'left 406 80', 'left 405 80', 'right 530 300'), 'after a right click');
    assert(!(await page.evaluate(() => window.contextMenuShown)), 'the browser\'s context menu was let through');
  });

  await check(`${at}: the menu bar is an ARIA menu bar with the desktop's menus and mnemonics`, async () => {
    const bar = await page.evaluate(() => [...document.querySelectorAll('[role=menubar] > * > [role=menuitem]')].map((title) => ({
      title: title.innerHTML,
      items: [...title.parentElement.querySelectorAll('[role=menu] > *')].map((i) => i.getAttribute('role') === 'separator' ? '-' : i.innerHTML),
      hidden: title.parentElement.querySelector('[role=menu]').hidden,
    })));
    const want = [
      { title: '<u>F</u>ile', items: ['<u>S</u>tart', '<u>E</u>xit'], hidden: true },
      { title: '<u>H</u>elp', items: ['<u>H</u>elp', '-', '<u>A</u>bout'], hidden: true },
    ];
    assert(JSON.stringify(bar) === JSON.stringify(want), `menu bar: ${JSON.stringify(bar)}`);
  });

  await check(`${at}: menus open by Alt+letter and by mouse, move by arrows, close by Escape, never over a closed game`, async () => {
    const focused = () => page.evaluate(() => document.activeElement.textContent);
    const openMenus = () => page.evaluate(() => [...document.querySelectorAll('[role=menu]')]
      .filter((m) => m.getBoundingClientRect().height > 0).length);
    await page.keyboard.press('Alt+F');
    assert((await focused()) === 'Start' && (await openMenus()) === 1, 'Alt+F did not open File at Start');
    await page.keyboard.press('ArrowDown');
    assert((await focused()) === 'Exit', 'ArrowDown did not reach Exit');
    await page.keyboard.press('ArrowRight');
    assert((await focused()) === 'Help', 'ArrowRight did not open the Help menu');
    await page.keyboard.press('Escape');
    assert((await openMenus()) === 0, 'Escape left a menu open');
    await page.getByRole('menuitem', { name: 'Help' }).first().click();
    assert((await openMenus()) === 1, 'a click on Help opened no menu');
    await page.getByRole('menuitem', { name: 'Help' }).first().click();
    assert((await openMenus()) === 0, 'a second click on Help did not close it');
    const [x, y] = cellCentre(0);
    const box = await page.locator('#canvas').boundingBox();
    const top = await page.evaluate(([x, y]) => document.elementFromPoint(x, y).id, [box.x + x * 0.1, box.y + y * 0.1]);
    assert(top === 'canvas', `${top} covers the game with the menus closed`);
  });

  const title = (name) => page.getByRole('menuitem', { name, exact: true }).first();

  await check(`${at}: from a title opened by a click or a screen reader's click (none pressed), ArrowDown goes to the first item and ArrowUp to the last`, async () => {
    for (const [how, open] of [
      ['a click', (name) => title(name).click()],
      ['a screen reader\'s click', (name) => title(name).evaluate((e) => e.click())],
    ]) {
      for (const [menu, first, last] of [['File', 'Start', 'Exit'], ['Help', 'Help', 'About']]) {
        for (const [key, want] of [['ArrowDown', first], ['ArrowUp', last]]) {
          await open(menu);
          await page.keyboard.press(key);
          const menus = await p.menus();
          await page.keyboard.press('Escape');
          assert(JSON.stringify(menus) === JSON.stringify({ open: [menu], focus: want, box: '' }),
            `${key} in ${menu} opened by ${how}: ${JSON.stringify(menus)}`);
        }
      }
    }
  });

  await check(`${at}: a menu's letters are those the keyboard's layout puts on the keys, and a key's US place counts only where Alt made another character of it`, async () => {
    // A key as another layout sends it, from the focused element as a real
    // key comes (page.keyboard gives a key no other place than its own).
    const send = (init) => page.evaluate((init) => document.activeElement.dispatchEvent(
      new KeyboardEvent('keydown', { ...init, bubbles: true, cancelable: true })), init);
    // The pointer off the bar, where it could open the menu it rests on.
    await page.mouse.move(1100, 700);
    for (const [what, first, init, want] of [
      ['AZERTY, Help open: a, where US has Q', 'Alt+H', { key: 'a', code: 'KeyQ' }, { open: [], box: 'About' }],
      ['AZERTY, Help open: q, where US has A', 'Alt+H', { key: 'q', code: 'KeyA' }, { open: ['Help'], box: '' }],
      ['Dvorak: Alt+F, where US has Y', null, { key: 'f', code: 'KeyY', altKey: true }, { open: ['File'], box: '' }],
      ['Dvorak: Alt+U, where US has F', null, { key: 'u', code: 'KeyF', altKey: true }, { open: [], box: '' }],
      ['macOS: Option+F, which types ƒ', null, { key: 'ƒ', code: 'KeyF', altKey: true }, { open: ['File'], box: '' }],
    ]) {
      if (first) await page.keyboard.press(first);
      await send(init);
      if (want.box) await page.waitForFunction(() => document.getElementById('box').open, null, { timeout: 2000 }).catch(() => {});
      const { open, box } = await p.menus();
      // Closes the box or the menu.
      await page.keyboard.press('Escape');
      assert(JSON.stringify({ open, box }) === JSON.stringify(want), `${what}: ${JSON.stringify({ open, box })}`);
    }
  });

  await check(`${at}: an open menu closes when the focus leaves the bar (Tab, the window losing it), and an "e" typed then ends nothing`, async () => {
    for (const [what, leave] of [
      ['Tab', () => page.keyboard.press('Tab')],
      ['the window losing the focus', () => page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')))],
    ]) {
      await page.keyboard.press('Alt+F');
      await leave();
      const menus = await p.menus();
      await page.keyboard.press('e');
      // Time for File > Exit to end the program, had the "e" chosen it.
      await page.waitForTimeout(300);
      const state = await p.state();
      assert(menus.open.length === 0, `after Alt+F and ${what}: ${JSON.stringify(menus)}`);
      assert(state === 'running', `an "e" after Alt+F and ${what} left the page ${state}`);
    }
  });

  await check(`${at}: a press on a title dragged to an item chooses it on the release; a press released elsewhere leaves the title's next click (a screen reader's, none pressed) its own`, async () => {
    const centre = async (locator) => {
      const b = await locator.boundingBox();
      return [b.x + b.width / 2, b.y + b.height / 2];
    };
    await page.mouse.move(...(await centre(title('Help'))));
    await page.mouse.down();
    await page.mouse.move(...(await centre(page.getByRole('menuitem', { name: 'About' }))), { steps: 4 });
    await page.mouse.up();
    await page.waitForFunction(() => document.getElementById('box').open, null, { timeout: 2000 }).catch(() => {});
    let menus = await p.menus();
    await page.keyboard.press('Escape');
    assert(JSON.stringify(menus) === JSON.stringify({ open: [], focus: 'box-ok', box: 'About' }),
      `a press on Help released on About: ${JSON.stringify(menus)}`);

    await page.mouse.move(...(await centre(title('Help'))));
    await page.mouse.down();
    await page.mouse.move(1100, 700, { steps: 4 });
    await page.mouse.up();
    await page.keyboard.press('Escape');
    await title('Help').evaluate((e) => e.click());
    menus = await p.menus();
    await page.keyboard.press('Escape');
    assert(JSON.stringify(menus.open) === JSON.stringify(['Help']),
      `a screen reader's click on Help after a press released elsewhere: ${JSON.stringify(menus)}`);
  });

  await check(`${at}: Help by its mnemonics shows the exact text with OK focused; a click outside does nothing; Enter closes`, async () => {
    const before = await p.shot();
    await page.keyboard.press('Alt+H');
    await page.keyboard.press('h');
    await page.waitForFunction(() => document.getElementById('box').open);
    let box = await p.box();
    assert(box.caption === 'Help' && box.text === HELP_TEXT, `the box shows ${JSON.stringify(box)}`);
    assert(box.focus === 'box-ok', `the focus is on ${box.focus}, not OK`);
    const [x, y] = cellCentre(8);
    await p.click(x, y);
    await page.mouse.click(2, 2);
    box = await p.box();
    assert(box.open && box.focus === 'box-ok', `after clicks outside: ${JSON.stringify(box)}`);
    await page.keyboard.press('Enter');
    box = await p.box();
    assert(!box.open, 'Enter did not close the box');
    await p.expect(before, 'after the Help box');
  });

  await check(`${at}: About by mouse shows its text; Escape closes it; the game goes on`, async () => {
    await page.getByRole('menuitem', { name: 'Help' }).first().click();
    await page.getByRole('menuitem', { name: 'About' }).click();
    await page.waitForFunction(() => document.getElementById('box').open);
    let box = await p.box();
    assert(box.caption === 'About' && box.text === ABOUT_TEXT && box.focus === 'box-ok', `the box shows ${JSON.stringify(box)}`);
    await page.keyboard.press('Escape');
    box = await p.box();
    assert(!box.open, 'Escape did not close the box');
    await page.keyboard.press('Alt+H');
    await page.keyboard.press('a');
    await page.waitForFunction(() => document.getElementById('box').open);
    await page.getByRole('button', { name: 'OK' }).click();
    assert(!(await p.box()).open, 'OK did not close the box');
    // The program's handler has returned: the game takes input again.
    await page.keyboard.press('Alt+F');
    await page.keyboard.press('s');
    await p.expect(reference('left 420 79', 'left 406 80', 'left 405 80'), 'File > Start after the boxes');
    await p.playTurn(4);
  });

  await check(`${at}: the page starts again from its cache with the network off`, async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await context.setOffline(true);
    await page.reload();
    await p.waitRunning();
    await p.expect(START, 'start-up picture offline');
    await context.setOffline(false);
  });

  await check(`${at}: File > Exit ends the program; the line offers to play again`, async () => {
    await page.keyboard.press('Alt+F');
    await page.keyboard.press('e');
    await page.waitForFunction(() => document.body.dataset.lumarow === 'ended');
    assert((await page.locator('canvas').count()) === 0, 'the canvas is still on the page');
    const line = await p.statusLine();
    assert(/^Lumarow has ended\. Play again$/.test(line), `the line says "${line}"`);
    // Read as the focus comes to it (the game and the menu bar that had it are gone).
    const focus = await page.evaluate(() => document.activeElement.id);
    assert(focus === 'status', `the focus is on "${focus}", not the line`);
    await Promise.all([page.waitForNavigation(), page.getByRole('link', { name: 'Play again' }).click()]);
    await p.waitRunning();
    await p.expect(START, 'start-up picture after playing again');
  });
  await close();
}

// Chromium's emulated ratio sends the page no change of its media queries
// (nor a resize), so each ratio is given to a page loaded afresh.
await check('the scale follows the ratio and the page\'s width: k x k blocks, k the ratio rounded down, lowered to fit', async () => {
  const { page: p, context, close } = await openPage(1);
  await p.waitRunning();
  await p.expect(START, 'start-up picture');
  const cdp = await context.newCDPSession(p.page);
  p.cdp = cdp;
  // ratio, page width in CSS pixels -> k
  for (const [ratio, width, k] of [[2, 1200, 2], [3, 1200, 3], [1.5, 1200, 1], [1.25, 1200, 1], [1.75, 1200, 1], [2.5, 1200, 2],
                                  [2, 500, 1], [3, 500, 2], [1, 1200, 1]]) {
    await cdp.send('Emulation.setDeviceMetricsOverride', { width, height: 800, deviceScaleFactor: ratio, mobile: false });
    await p.page.reload();
    await p.waitRunning();
    await p.page.waitForFunction(([ratio, want]) => devicePixelRatio === ratio &&
      Math.abs(document.getElementById('canvas').getBoundingClientRect().width - want) < 0.01, [ratio, (548 * k) / ratio])
      .catch(async () => {
        const now = await p.page.evaluate(() => [devicePixelRatio, document.getElementById('canvas').getBoundingClientRect().width]);
        throw new Error(`at ratio ${ratio} in ${width} pixels, the canvas is ${now[1]} wide at ratio ${now[0]}, not ${k}x`);
      });
    // Exact at every ratio: the canvas starts on a whole device pixel, as
    // the page puts it (at 1.5 the menu bar's 21 CSS pixels are 31.5).
    p.k = k;
    await p.expect(START, `at ratio ${ratio} in ${width} pixels, the start-up picture in ${k}x${k} blocks`);
  }
  await close();
});

await check('the manifest names Lumarow, standalone, with 192 and 512 icons, and Chromium finds the page installable', async () => {
  // Chromium offers no install in an incognito context: a profile of its own.
  const profile = mkdtempSync(join(tmpdir(), 'lumarow-profile-'));
  const context = await watchPolicy(await chromium.launchPersistentContext(profile, CHROMIUM));
  const close = async () => { await context.close(); rmSync(profile, { recursive: true, force: true }); };
  const page = context.pages()[0] || (await context.newPage());
  await page.goto(site.url);
  await new Page(page, 1).waitRunning();
  await page.evaluate(() => navigator.serviceWorker.ready);
  const manifest = await page.evaluate(async () => {
    const m = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
    const icons = [];
    for (const icon of m.icons) {
      const bitmap = await createImageBitmap(await (await fetch(icon.src)).blob());
      icons.push(`${icon.sizes}=${bitmap.width}x${bitmap.height}`);
    }
    return { name: m.name, display: m.display, icons };
  });
  const want = { name: 'Lumarow', display: 'standalone', icons: ['192x192=192x192', '512x512=512x512'] };
  assert(JSON.stringify(manifest) === JSON.stringify(want), `manifest: ${JSON.stringify(manifest)}`);
  const cdp = await page.context().newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert(installabilityErrors.length === 0, `not installable: ${JSON.stringify(installabilityErrors)}`);
  await close();
});

await check('a new build\'s service worker replaces the cached site with its own, and keeps the old one while the files are not yet that build\'s', async () => {
  const copy = mkdtempSync(join(tmpdir(), 'lumarow-site-'));
  cpSync(SITE, copy, { recursive: true });
  // The plain files only: the test changes them.
  for (const file of ['page.js', 'sw.js']) for (const coding of ['.br', '.gz']) rmSync(join(copy, file + coding));
  const server = await serve(copy);
  const context = await watchPolicy(await browser.newContext());
  context.setDefaultTimeout(10000);
  const page = await context.newPage();
  const cacheNames = () => page.evaluate(() => caches.keys());
  // Polled: a predicate's promise is not waited for by waitForFunction.
  const until = async (holds, what) => {
    for (const end = Date.now() + 10000; Date.now() < end; await page.waitForTimeout(50))
      if (await holds()) return;
    throw new Error(`${what}; caches: ${(await cacheNames()).join(' ')}`);
  };
  const update = () => page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update().catch(() => {}));
  const cachedPage = (name) => page.evaluate(async (n) => (await (await caches.open(n)).match('page.js'))?.text(), name);
  try {
    await page.goto(server.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await until(async () => (await cacheNames()).length === 1, 'no cache after the first visit');
    const [first] = await cacheNames();
    assert(/^lumarow-[0-9a-f]{16}$/.test(first), `the cache is named ${first}`);
    const sw = join(copy, 'sw.js');
    const built = readFileSync(sw, 'utf8');
    const oldHash = built.match(/\['page\.js', '([0-9a-f]{64})'\]/)?.[1];
    assert(oldHash, 'the service worker lists no hash for page.js');
    const newPage = readFileSync(join(copy, 'page.js'), 'utf8') + '\n// the next build\n';
    const next = built.replace(first, 'lumarow-0123456789abcdef')
      .replace(oldHash, createHash('sha256').update(newPage).digest('hex'));
    // A deploy half done: the next build's worker is there, its page.js not yet.
    writeFileSync(sw, next);
    await update();
    await page.waitForTimeout(500);
    assert((await cacheNames()).join(' ') === first, `caches while page.js is not the build's: ${(await cacheNames()).join(' ')}`);
    // The deploy done.
    writeFileSync(join(copy, 'page.js'), newPage);
    await update();
    await until(async () => (await cacheNames()).join(' ') === 'lumarow-0123456789abcdef', 'the next build\'s cache did not replace the first');
    assert(await cachedPage('lumarow-0123456789abcdef') === newPage, 'the next build\'s cache holds another page.js');
  } finally {
    await context.close();
    await server.close();
    rmSync(copy, { recursive: true, force: true });
  }
});

await check('while the program loads, its place shows the page, not an undrawn (black) canvas', async () => {
  const context = await watchPolicy(await browser.newContext({ viewport: { width: 800, height: 600 } }));
  context.setDefaultTimeout(10000);
  try {
    const page = await context.newPage();
    // The module held back until the page's script has run and looked.
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    await page.route('**/lumarow.wasm', async (route) => { await held; await route.continue(); });
    await page.goto(site.url, { waitUntil: 'domcontentloaded' });
    await page.waitForFunction(() => document.body.dataset.lumarow === 'starting');
    await page.waitForTimeout(200);
    const box = await page.locator('#game').boundingBox();
    const { pixels } = readPng(await page.screenshot({ clip: box }));
    const black = pixels.filter((p) => p === 0).length;
    release();
    const p = new Page(page, 1);
    await p.waitRunning();
    await p.expect(START, 'start-up picture after the wait');
    assert(black === 0, `${black} of ${pixels.length} pixels were black while the program loaded`);
  } finally {
    await context.close();
  }
});

await check('a page that cannot start says so in one line: no WebAssembly, a file missing', async () => {
  for (const [what, options, want] of [
    ['no WebAssembly', { noWasm: true }, /^Lumarow cannot start: this browser does not run WebAssembly\. Try again$/],
    ['lumarow.wasm missing', { hide: 'lumarow.wasm' }, /^Lumarow cannot start: .+ Try again$/],
    ['lumarow.js missing', { hide: 'lumarow.js' }, /^Lumarow cannot start: lumarow\.js could not be loaded\. Try again$/],
  ]) {
    const { page: p, close } = await openPage(1, options);
    await p.page.waitForFunction(() => document.body.dataset.lumarow === 'failed', null, { timeout: 10000 })
      .catch(() => {});
    const line = await p.statusLine();
    const canvases = await p.page.locator('canvas').count();
    const focus = await p.page.evaluate(() => document.activeElement.id);
    await close();
    assert(want.test(line) && !line.includes('\n') && canvases === 0, `${what}: the page shows "${line}" and ${canvases} canvas`);
    assert(focus === 'status', `${what}: the focus is on "${focus}", not the line`);
  }
});

await check('a page whose own script does not load says so in one line, not a blank page', async () => {
  const server = await serve(SITE, new Set(['page.js']));
  const context = await watchPolicy(await browser.newContext({ viewport: { width: 800, height: 600 } }));
  try {
    const page = await context.newPage();
    // The line's wait (10 s of CSS animation) run a hundred times faster.
    const cdp = await context.newCDPSession(page);
    await cdp.send('Animation.enable');
    await cdp.send('Animation.setPlaybackRate', { playbackRate: 100 });
    await page.goto(server.url);
    await page.waitForFunction(() => getComputedStyle(document.getElementById('stalled')).visibility === 'visible',
      null, { timeout: 10000 });
    const line = await page.evaluate(() => document.getElementById('stalled').innerText);
    assert(line === 'Lumarow cannot start: its page script did not load. Try again', `the page shows "${line}"`);
    // With its script the page has no such line.
    await page.goto(site.url);
    await new Page(page, 1).waitRunning();
    assert(await page.evaluate(() => document.getElementById('stalled') === null), 'the running page keeps the line');
  } finally {
    await context.close();
    await server.close();
  }
});

await check('a phone (390 x 844 CSS pixels, ratio 3, touch): the game fits the width in 2x2 blocks, exact; a tap on a cell plays it, a tap on File opens its menu, whose targets are a finger\'s size', async () => {
  const { context, page, p } = await openPhone();
  try {
    const { width, scroll } = await page.evaluate(() => ({
      width: document.getElementById('canvas').getBoundingClientRect().right,
      scroll: document.documentElement.scrollWidth }));
    assert(width <= 390 && scroll <= 390, `the canvas ends at ${width} px and the page is ${scroll} px wide, on a 390 px screen`);
    await p.expect(START, 'start-up picture on the phone');
    const { states } = await p.playTurn(4);
    assert(states.filter((s) => s === 'red').length === 1, `cells after the tap: ${states.join(' ')}`);
    await page.getByRole('menuitem', { name: 'File' }).tap();
    const open = await page.evaluate(() => [...document.querySelectorAll('[role=menu]')].some((m) => !m.hidden));
    assert(open, 'a tap on File opened no menu');
    // Targets for a finger: the titles and the open menu's items.
    const small = await page.evaluate(() => [...document.querySelectorAll('.menu-title, [role=menu]:not([hidden]) .menu-item')]
      .map((e) => [e.textContent, e.getBoundingClientRect()]).filter(([, r]) => r.height < 24 || r.width < 24)
      .map(([name, r]) => `${name} ${r.width.toFixed(0)} x ${r.height.toFixed(0)}`));
    assert(small.length === 0, `targets smaller than 24 x 24 CSS pixels: ${small.join(', ')}`);
    await page.keyboard.press('ArrowDown');
    const focus = await page.evaluate(() => document.activeElement.textContent);
    assert(focus === 'Start', `ArrowDown after the tap on File went to "${focus}", not Start`);
  } finally {
    await context.close();
  }
});

await check('two fingers on the board play one turn, a finger held starts a new game (unless it moves on); on a desktop, the right button pressed while the left is held starts a new game', async () => {
  const { context: phone, page, p } = await openPhone();
  const desk = await watchPolicy(await browser.newContext({ viewport: { width: 1200, height: 800 } }));
  try {
    const points = [];
    for (const c of [0, 4, 8]) { const [x, y] = cellCentre(c); points[c] = await p.cssPoint(x + 0.5, y + 0.5); }
    const cdp = await phone.newCDPSession(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [points[0]] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [points[0], points[8]] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    let states = [];
    for (let i = 0; i < 10; i++) {
      await page.waitForTimeout(100);
      states = boardStates(await p.shot());
    }
    assert(states.filter((c) => c === 'blue').length === 1 && states[0] === 'blue',
      `after a touch with two fingers (cells 0 and 8): ${states.join(' ')}`);
    // A finger held is the right button: a new game.
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [points[4]] });
    await page.waitForTimeout(800);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await p.expect(START, 'after a finger held on cell 4');
    // One that moves on while held is no hold: a tap where it went down.
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [points[4]] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [points[8]] });
    await page.waitForTimeout(800);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    for (let i = 0; i < 10 && boardStates(await p.shot())[4] !== 'blue'; i++) await page.waitForTimeout(100);
    states = boardStates(await p.shot());
    assert(states[4] === 'blue' && states.filter((c) => c === 'blue').length === 1,
      `after a finger held on cell 4 and moved to 8: ${states.join(' ')}`);

    const d = new Page(await desk.newPage(), 1);
    await d.page.goto(site.url);
    await d.waitRunning();
    await d.playTurn(4);
    const game = await d.page.locator('#canvas').boundingBox();
    await d.page.mouse.move(game.x + 530.5, game.y + 300.5);
    await d.page.mouse.down({ button: 'left' });
    await d.page.mouse.down({ button: 'right' });
    await d.page.mouse.up({ button: 'right' });
    await d.page.mouse.up({ button: 'left' });
    await d.expect(START, 'the right button pressed while the left was held');
  } finally {
    await phone.close();
    await desk.close();
  }
});

await check('no securitypolicyviolation through the run: the page runs under its Content-Security-Policy', async () => {
  assert(policyViolations.length === 0, policyViolations.join('; '));
});

await browser.close();
await site.close();
rmSync(WORK, { recursive: true, force: true });
finish('browser');
