// The page's layer for assistive technology, read from Chromium's own
// accessibility tree (the DevTools protocol's Accessibility domain) as a
// screen reader reads it, and played through it at device pixel ratio 1
// and 2: the cells, options and status with their names and places, a
// place's centre under the real mouse, presses of the tree's elements, the
// 5 x 5 board, a won game; and the layer changes no pixel of the page.
//
// Usage: node access_test.mjs SITE [--print-tree]
//   SITE: the built site (build-web); --print-tree prints the tree as read
//   after one turn, at ratio 1.
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { CHROMIUM, policyViolations, serve, watchPolicy } from './browser.mjs';
import { assert, check, finish } from './checks.mjs';
import { differing, readBmp, readPng, shrink } from './pictures.mjs';

const [SITE, ...flags] = process.argv.slice(2);
if (!SITE) {
  console.error('usage: node access_test.mjs SITE [--print-tree]');
  process.exit(2);
}
const PRINT_TREE = flags.includes('--print-tree');
const SOURCE = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const START = readBmp(join(SOURCE, 'tests', 'reference', 'startup.bmp'));

// The 3 x 3 board's cell (row, column), from 0, in game pixels (as
// tests/shell/board_checks.sh places it).
const cellRect = (row, column) => ({ x: 87 + 60 * column, y: 97 + 60 * row, width: 60, height: 60 });
const cellName = (row, column, content) => `Row ${row + 1}, column ${column + 1}, ${content}`;

// ---- Chromium's accessibility tree ----

// The page's tree as { role, name, text, checked, live, backendId,
// children }, the nodes Chromium leaves out of it (ignored) replaced by
// their children, and text runs left out (`text` holds a node's text: a
// status has no name of its own, a screen reader speaks its text).
async function readTree(cdp) {
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const property = (n, name) => (n.properties || []).find((p) => p.name === name)?.value.value;
  const textOf = (n) => (n.role?.value === 'StaticText' ? n.name?.value ?? ''
    : (n.childIds || []).map((id) => (byId.has(id) ? textOf(byId.get(id)) : '')).join(''));
  function visit(n) {
    const children = (n.childIds || []).flatMap((id) => (byId.has(id) ? visit(byId.get(id)) : []));
    const role = n.role?.value;
    if (n.ignored || role === 'StaticText' || role === 'InlineTextBox') return children;
    return [{ role, name: n.name?.value ?? '', text: textOf(n), checked: property(n, 'checked'),
              live: property(n, 'live'), backendId: n.backendDOMNodeId, children }];
  }
  return visit(nodes[0])[0];
}

function findAll(node, test, out = []) {
  if (test(node)) out.push(node);
  for (const child of node.children) findAll(child, test, out);
  return out;
}

// The game's part of the tree: the board's rows of cells, the option
// groups and the status.
function gameNodes(tree) {
  const grids = findAll(tree, (n) => n.role === 'grid');
  const statuses = findAll(tree, (n) => n.role === 'status');
  if (grids.length !== 1 || statuses.length !== 1)
    throw new Error(`the tree has ${grids.length} grid(s) and ${statuses.length} status(es), not one each`);
  const grid = grids[0];
  const rows = findAll(grid, (n) => n.role === 'row').map((row) => findAll(row, (n) => n.role === 'gridcell'));
  const groups = findAll(tree, (n) => n.role === 'radiogroup').map((g) => ({
    name: g.name, radios: findAll(g, (n) => n.role === 'radio') }));
  return { grid, rows, cells: rows.flat(), groups, status: statuses[0],
           radio: (name) => groups.flatMap((g) => g.radios).find((r) => r.name === name) };
}

// An element's box on the page, in CSS pixels.
async function box(cdp, node) {
  const { model } = await cdp.send('DOM.getBoxModel', { backendNodeId: node.backendId });
  const [x0, y0, x1, , , y2] = model.border;
  return { x: x0, y: y0, width: x1 - x0, height: y2 - y0 };
}

// What a screen reader's press does: a click on the node's element, sent
// to the element itself, not through the pointer.
async function press(cdp, node) {
  const { object } = await cdp.send('DOM.resolveNode', { backendNodeId: node.backendId });
  await cdp.send('Runtime.callFunctionOn', { objectId: object.objectId, functionDeclaration: 'function () { this.click(); }' });
  await cdp.send('Runtime.releaseObject', { objectId: object.objectId });
}

// The tree printed as an outline, each place in game pixels.
async function outline(cdp, node, canvas, css, depth = 0) {
  const lines = [];
  if (['grid', 'row', 'gridcell', 'radiogroup', 'radio', 'status'].includes(node.role)) {
    const b = await box(cdp, node);
    const g = (v) => Math.round(v / css);
    let line = `${'  '.repeat(depth)}${node.role} "${node.role === 'status' ? node.text : node.name}"`;
    if (node.checked !== undefined) line += ` checked=${node.checked}`;
    if (node.live) line += ` live=${node.live}`;
    lines.push(`${line} at ${g(b.x - canvas.x)},${g(b.y - canvas.y)} ${g(b.width)}x${g(b.height)}`);
    depth++;
  }
  for (const child of node.children) lines.push(...(await outline(cdp, child, canvas, css, depth)));
  return lines;
}

// ---- The page ----

class Page {
  static async open(browser, url, ratio, width = 1200) {
    const context = await watchPolicy(await browser.newContext({ deviceScaleFactor: ratio, viewport: { width, height: 800 } }));
    context.setDefaultTimeout(10000);
    const page = await context.newPage();
    // Random Joe seeds from the clock: a fixed one makes each game the same.
    await page.clock.setFixedTime(new Date('2026-01-01T12:00:00Z'));
    await page.goto(url);
    const p = new Page(page, context, ratio, await context.newCDPSession(page));
    await page.waitForFunction(() => document.body.dataset.lumarow !== 'starting');
    const state = await page.evaluate(() => document.body.dataset.lumarow);
    if (state !== 'running') throw new Error(`the page is ${state}`);
    await p.cdp.send('Accessibility.enable');
    await p.until('the tree shows the board', (g) => g.cells.length === 9);
    return p;
  }

  constructor(page, context, ratio, cdp) {
    Object.assign(this, { page, context, ratio, cdp });
  }

  close() { return this.context.close(); }

  async game() { return gameNodes(await readTree(this.cdp)); }

  // Waits until `test` holds of the game's nodes; returns them.
  async until(what, test) {
    let game = null;
    let why = '';
    for (let i = 0; i < 50; i++) {
      try {
        game = await this.game();
        if (test(game)) return game;
        why = `cells: ${game.cells.map((c) => c.name.split(', ')[2]).join(' ')}; status "${game.status.text}"`;
      } catch (e) {
        why = e.message;
      }
      await this.page.waitForTimeout(100);
    }
    throw new Error(`${what}: not so after 5 s (${why})`);
  }

  // The canvas's box, and CSS pixels per game pixel.
  async canvas() {
    const canvas = await this.page.locator('#canvas').boundingBox();
    return { canvas, css: canvas.width / 548 };
  }

  async click(b, button = 'left') {
    await this.page.mouse.click(b.x + b.width / 2, b.y + b.height / 2, { button });
  }

  // The canvas as the screen shows it, in game pixels (null when it is not
  // drawn in whole blocks).
  async shot() {
    const { canvas } = await this.canvas();
    const png = await this.page.screenshot({ clip: canvas, scale: 'device', animations: 'disabled' });
    return shrink(readPng(png), this.ratio);
  }
}

// The cells by content.
const contents = (game) => game.cells.map((c) => c.name.replace(/^Row \d, column \d, /, ''));
const count = (game, content) => contents(game).filter((c) => c === content).length;

// The cells' names and places against the board of `size`: places within
// `slack` CSS pixels of the game's, or, where the test knows no place
// (sizes 4 and 5), a tiling of equal squares.
async function checkCells(p, game, size) {
  const { canvas, css } = await p.canvas();
  if (game.rows.length !== size || game.rows.some((r) => r.length !== size))
    throw new Error(`the board has rows of ${game.rows.map((r) => r.length).join(', ')} cells, not ${size} of ${size}`);
  const boxes = [];
  for (let r = 0; r < size; r++) {
    for (let c = 0; c < size; c++) {
      const cell = game.rows[r][c];
      if (!cell.name.startsWith(`Row ${r + 1}, column ${c + 1}, `))
        throw new Error(`the cell in row ${r + 1}, column ${c + 1} is named "${cell.name}"`);
      boxes.push(await box(p.cdp, cell));
    }
  }
  boxes.forEach((b, i) => {
    const r = Math.floor(i / size), c = i % size;
    const want = size === 3 ? cellRect(r, c) : null;
    const first = boxes[0];
    const at = want
      ? { x: canvas.x + want.x * css, y: canvas.y + want.y * css, width: want.width * css, height: want.height * css }
      : { x: first.x + c * 60 * css, y: first.y + r * 60 * css, width: 60 * css, height: 60 * css };
    // Within a 64th of a CSS pixel, the unit of the layer's layout (the
    // canvas is enlarged by a transform, exactly).
    const off = Math.max(...['x', 'y', 'width', 'height'].map((k) => Math.abs(b[k] - at[k])));
    if (off > 1 / 64)
      throw new Error(`row ${r + 1}, column ${c + 1} is at ${JSON.stringify(b)}, not ${JSON.stringify(at)}`);
  });
}

// ---- Running the checks ----


const site = await serve(SITE);
const browser = await chromium.launch(CHROMIUM);

const START_GROUPS = JSON.stringify([
  { name: 'Opponent', radios: [['Random Joe', 'true'], ['Win/Lose Bob', 'false']] },
  { name: 'Board size', radios: [['3 × 3', 'true'], ['4 × 4', 'false'], ['5 × 5', 'false']] },
]);
const groupsOf = (game) => JSON.stringify(game.groups.map((g) => ({ name: g.name, radios: g.radios.map((r) => [r.name, r.checked]) })));

for (const ratio of [1, 2]) {
  const at = `at ratio ${ratio}`;
  let p;
  await check(`${at}: the tree names the 9 cells, both option groups and an empty polite status, each at its place on the canvas`, async () => {
    p = await Page.open(browser, site.url, ratio);
    const game = await p.game();
    assert(game.grid.name === 'Board', `the grid is named "${game.grid.name}"`);
    assert(count(game, 'empty') === 9, `cells: ${contents(game).join(' ')}`);
    await checkCells(p, game, 3);
    assert(groupsOf(game) === START_GROUPS, `option groups: ${groupsOf(game)}`);
    assert(game.status.text === '' && game.status.live === 'polite', `status: "${game.status.text}", live ${game.status.live}`);
  });
  if (!p) continue;

  await check(`${at}: the layer changes no pixel: the start-up picture, and the page the same without the layer`, async () => {
    const shot = await p.shot();
    assert(shot && differing(shot, START) === 0, 'the canvas does not show the start-up picture in whole blocks');
    const page = await p.page.screenshot({ scale: 'device' });
    await p.page.evaluate(() => { document.querySelector('.access').style.display = 'none'; });
    const without = await p.page.screenshot({ scale: 'device' });
    await p.page.evaluate(() => { document.querySelector('.access').style.display = ''; });
    assert(page.equals(without), 'the page looks different with the layer');
  });

  await check(`${at}: the mouse on the centre of a place the tree gives hits that option or cell, through the layer; the computer's answer shows`, async () => {
    let game = await p.game();
    for (const [name, other] of [['Win/Lose Bob', 'Random Joe'], ['Random Joe', 'Win/Lose Bob'], ['4 × 4', '3 × 3'], ['3 × 3', '4 × 4']]) {
      await p.click(await box(p.cdp, game.radio(name)));
      game = await p.until(`the mouse chose ${name}`, (g) => g.radio(name).checked === 'true' && g.radio(other).checked === 'false');
    }
    const b = await box(p.cdp, game.rows[1][2]);
    const under = await p.page.evaluate(([x, y]) => document.elementFromPoint(x, y).id, [b.x + b.width / 2, b.y + b.height / 2]);
    assert(under === 'canvas', `the pointer meets "${under}" over the cell, not the canvas`);
    await p.click(b);
    game = await p.until('the mouse played row 2, column 3', (g) => g.rows[1][2].name === cellName(1, 2, 'blue') && count(g, 'red') === 1);
    assert(count(game, 'empty') === 7, `cells: ${contents(game).join(' ')}`);
    // The right button on the board starts a new game, as before.
    await p.click(await box(p.cdp, game.rows[0][0]), 'right');
    await p.until('the right button started a new game', (g) => count(g, 'empty') === 9);
  });

  await check(`${at}: pressing through the tree plays a cell, chooses 5 × 5 (25 cells) and wins a game ("You win")`, async () => {
    let game = await p.game();
    await press(p.cdp, game.rows[1][1]);
    game = await p.until('a press played row 2, column 2', (g) => g.rows[1][1].name === cellName(1, 1, 'blue') && count(g, 'red') === 1);
    if (PRINT_TREE && ratio === 1) {
      const { canvas, css } = await p.canvas();
      console.log('# the tree after one turn (places in game pixels):');
      for (const line of await outline(p.cdp, await readTree(p.cdp), canvas, css)) console.log(`#   ${line}`);
    }

    await press(p.cdp, game.radio('5 × 5'));
    game = await p.until('the press on 5 × 5 gave 25 cells', (g) => g.cells.length === 25);
    assert(count(game, 'empty') === 25 && game.radio('5 × 5').checked === 'true', `after 5 × 5: ${contents(game).join(' ')}`);
    await checkCells(p, game, 5);

    await press(p.cdp, game.radio('3 × 3'));
    game = await p.until('the press on 3 × 3 gave 9 cells', (g) => g.cells.length === 9 && count(g, 'empty') === 9);
    game = await win(p, game);
    assert(game.status.text === 'You win', `the status reads "${game.status.text}"`);
  });

  await p.close();
}

// Plays presses until the status reads "You win": each game takes a line
// it can finish or must block, else the best free cell; a game not won
// gives way to one that starts elsewhere (Random Joe's choices follow the
// page's fixed clock, so each attempt replays the same way).
async function win(p, game) {
  const LINES = [[0, 1, 2], [3, 4, 5], [6, 7, 8], [0, 3, 6], [1, 4, 7], [2, 5, 8], [0, 4, 8], [2, 4, 6]];
  const ORDER = [4, 0, 2, 6, 8, 1, 3, 5, 7];
  const finishing = (cells, who) => LINES.map((l) => l.filter((c) => cells[c] !== who))
    .find((rest) => rest.length === 1 && cells[rest[0]] === 'empty')?.[0];
  for (const first of ORDER) {
    let moves = 0;
    while (game.status.text === '') {
      const cells = contents(game);
      const cell = moves === 0 ? first
        : finishing(cells, 'blue') ?? finishing(cells, 'red') ?? ORDER.find((c) => cells[c] === 'empty');
      const before = count(game, 'empty');
      await press(p.cdp, game.cells[cell]);
      game = await p.until(`a press on cell ${cell} played`, (g) => count(g, 'empty') < before);
      moves++;
    }
    if (game.status.text === 'You win') return game;
    await p.click(await box(p.cdp, game.cells[0]), 'right');
    game = await p.until('a new game', (g) => count(g, 'empty') === 9 && g.status.text === '');
  }
  return game;
}

// The device pixel ratio is fixed for a page, but its width is not: k
// falls from 2 to 1 when the page narrows, and the layer follows.
await check('the layer follows the scale: ratio 1.5, and ratio 2 on a page that narrows below the game\'s width', async () => {
  for (const [ratio, width] of [[1.5, 1200], [2, 500]]) {
    const p = await Page.open(browser, site.url, ratio, 1200);
    if (width !== 1200) {
      await p.page.setViewportSize({ width, height: 800 });
      await p.page.waitForFunction(() => document.getElementById('canvas').getBoundingClientRect().width === 274);
    }
    await checkCells(p, await p.game(), 3).catch((e) => { throw new Error(`at ratio ${ratio} in ${width} pixels: ${e.message}`); });
    await p.close();
  }
});

await check('no securitypolicyviolation through the run: the page runs under its Content-Security-Policy', async () => {
  assert(policyViolations.length === 0, policyViolations.join('; '));
});

await browser.close();
await site.close();
finish('accessibility');
