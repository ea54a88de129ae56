// The page as a screen reader meets it, read from Chromium's own
// accessibility tree (the DevTools protocol's Accessibility domain) and
// played through it at device pixel ratio 1 and 2: the cells, options and
// picture texts with their names and places, nothing empty, a button in
// each cell; a whole game
// heard through the tree's live regions (the computer's answer and the
// result said once each, the pressed node focused, a new game saying
// nothing per cell, a board-size change making only new cells); the menu
// bar, its menus and the message boxes pressed through the tree, and
// nothing beneath an open box, a press on the game closing an open menu;
// the mouse as before, and the layer changes no pixel of the page.
//
// Usage: node access_test.mjs SITE [--print-tree]
//   SITE: the built site (build-web); --print-tree prints the tree as read
//   after one turn and what the live regions said over that game, at ratio 1.
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { CHROMIUM, policyViolations, serve, watchPolicy } from './browser.mjs';
import { assert, check, finish } from './checks.mjs';
import { differing, readBmp, readPng, shrink } from './pictures.mjs';
import { PICTURE_TEXTS, programText } from './program_texts.mjs';

const [SITE, ...flags] = process.argv.slice(2);
if (!SITE) {
  console.error('usage: node access_test.mjs SITE [--print-tree]');
  process.exit(2);
}
const PRINT_TREE = flags.includes('--print-tree');
const SOURCE = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const START = readBmp(join(SOURCE, 'tests', 'reference', 'startup.bmp'));

// The 3 x 3 board's cell (row, column), from 0, in game pixels (as
// tests/support/board_checks.sh places it).
const cellRect = (row, column) => ({ x: 87 + 60 * column, y: 97 + 60 * row, width: 60, height: 60 });
const cellName = (row, column, content) => `Row ${row + 1}, column ${column + 1}, ${content}`;
const RESULTS = ['You win', 'The computer wins', 'Draw'];

// ---- Chromium's accessibility tree ----

// The page's tree as { role, name, text, live, focused, checked, expanded,
// keys, backendId, children }, the nodes Chromium leaves out of it
// (ignored) replaced by their children. Text runs are not nodes of their
// own: `text` holds a node's text, and `texts` lists every run with the
// live region it lies in and its element's node (a screen reader speaks
// what is added to a live region).
async function readTree(cdp) {
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const property = (n, name) => (n.properties || []).find((p) => p.name === name)?.value.value;
  const texts = [];
  const textOf = (n) => (n.role?.value === 'StaticText' ? n.name?.value ?? ''
    : (n.childIds || []).map((id) => (byId.has(id) ? textOf(byId.get(id)) : '')).join(''));
  // `element`: the DOM node of the tree's parent node; `live`: the politeness
  // of the live region around it.
  function visit(n, element, live) {
    const role = n.role?.value;
    if (role === 'StaticText' && !n.ignored) {
      texts.push({ text: n.name?.value ?? '', live, backendId: n.backendDOMNodeId, element });
      return [];
    }
    live = property(n, 'live') ?? live;
    const children = (n.childIds || []).flatMap((id) => (byId.has(id) ? visit(byId.get(id), n.backendDOMNodeId, live) : []));
    if (n.ignored || role === 'InlineTextBox') return children;
    return [{ role, name: n.name?.value ?? '', text: textOf(n), live: property(n, 'live'),
              focused: property(n, 'focused'), focusable: property(n, 'focusable'), checked: property(n, 'checked'),
              expanded: property(n, 'expanded'), keys: property(n, 'keyshortcuts'),
              backendId: n.backendDOMNodeId, children }];
  }
  const tree = visit(nodes[0], undefined, undefined)[0];
  tree.texts = texts;
  return tree;
}

function findAll(node, test, out = []) {
  if (test(node)) out.push(node);
  for (const child of node.children) findAll(child, test, out);
  return out;
}

// The game's part of the tree: the board's table of rows of cells, the option
// groups, the result (if any) and the picture's texts.
function gameNodes(tree) {
  const tables = findAll(tree, (n) => n.role === 'table');
  const statuses = findAll(tree, (n) => n.role === 'status');
  if (tables.length !== 1 || statuses.length > 1)
    throw new Error(`the tree has ${tables.length} table(s) and ${statuses.length} status(es), not one and at most one`);
  const table = tables[0];
  const rows = findAll(table, (n) => n.role === 'row').map((row) => findAll(row, (n) => n.role === 'cell'));
  const groups = findAll(tree, (n) => n.role === 'radiogroup').map((g) => ({
    name: g.name, node: g, radios: findAll(g, (n) => n.role === 'radio') }));
  const result = statuses[0]?.text ?? '';
  return { tree, table, rows, cells: rows.flat(), groups, status: statuses[0], result,
           focused: findAll(tree, (n) => n.focused === true && n.role !== 'RootWebArea')[0],
           radio: (name) => groups.flatMap((g) => g.radios).find((r) => r.name === name) };
}

// An element's box on the page, in CSS pixels.
async function box(cdp, backendNodeId) {
  const { model } = await cdp.send('DOM.getBoxModel', { backendNodeId });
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

// The game's part of the tree printed as an outline, each place in game
// pixels, and the picture's texts.
async function outline(cdp, tree, canvas, css) {
  const g = (v) => Math.round(v / css);
  const at = (b) => `at ${g(b.x - canvas.x)},${g(b.y - canvas.y)} ${g(b.width)}x${g(b.height)}`;
  const lines = [];
  async function walk(node, depth) {
    if (['table', 'row', 'cell', 'radiogroup', 'radio', 'status'].includes(node.role)) {
      let line = `${'  '.repeat(depth)}${node.role} "${node.role === 'status' ? node.text : node.name}"`;
      if (node.checked !== undefined) line += ` checked=${node.checked}`;
      if (node.live) line += ` live=${node.live}`;
      lines.push(`${line} ${at(await box(cdp, node.backendId))}`);
      depth++;
    }
    for (const child of node.children) await walk(child, depth);
  }
  await walk(tree, 0);
  for (const t of tree.texts.filter((t) => PICTURE_TEXTS.some((p) => p.text === t.text)))
    lines.push(`text "${t.text}" ${at(await box(cdp, t.element))}`);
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
    await p.heard();
    return p;
  }

  constructor(page, context, ratio, cdp) {
    Object.assign(this, { page, context, ratio, cdp, said: new Set(), transcript: [] });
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
        why = `cells: ${contents(game).join(' ')}; result "${game.result}"`;
      } catch (e) {
        why = e.message;
      }
      await this.page.waitForTimeout(100);
    }
    throw new Error(`${what}: not so after 5 s (${why})`);
  }

  // The texts that came into the tree's live regions since the last call,
  // in order: what a screen reader says of them.
  async heard() {
    const { texts } = await readTree(this.cdp);
    const fresh = texts.filter((t) => t.live && t.live !== 'off' && !this.said.has(t.backendId));
    for (const t of fresh) this.said.add(t.backendId);
    this.transcript.push(...fresh.map((t) => t.text));
    return fresh.map((t) => t.text);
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
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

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
      boxes.push(await box(p.cdp, cell.backendId));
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

// The page looks the same without the layer: it draws nothing, not even
// its focus.
async function checkUnseen(p, when) {
  const page = await p.page.screenshot({ scale: 'device' });
  await p.page.evaluate(() => { document.querySelector('.access').style.display = 'none'; });
  const without = await p.page.screenshot({ scale: 'device' });
  await p.page.evaluate(() => { document.querySelector('.access').style.display = ''; });
  assert(page.equals(without), `the page looks different with the layer ${when}`);
}

// The picture's texts in the tree, in order, each on the box of its ink.
async function checkPictureTexts(p, game) {
  const { canvas, css } = await p.canvas();
  const found = game.tree.texts.filter((t) => PICTURE_TEXTS.some((x) => x.text === t.text));
  assert(same(found.map((t) => t.text), PICTURE_TEXTS.map((t) => t.text)),
    `the picture's texts read ${JSON.stringify(found.map((t) => t.text))}`);
  for (const [i, t] of found.entries()) {
    const b = await box(p.cdp, t.element);
    const [l, top, r, bottom] = PICTURE_TEXTS[i].rect;
    const want = { x: canvas.x + l * css, y: canvas.y + top * css, width: (r - l) * css, height: (bottom - top) * css };
    // Layout places boxes in 64ths of a CSS pixel.
    const off = Math.max(...['x', 'y', 'width', 'height'].map((k) => Math.abs(b[k] - want[k])));
    assert(off <= 1 / 32, `"${t.text}" is at ${JSON.stringify(b)}, not ${JSON.stringify(want)}`);
  }
}

// Nothing read as noise: every node the tree keeps that has no children
// has a name or a text (a screen reader would say only its role), but for
// a live region waiting for something to say.
function checkNothingEmpty(tree) {
  const empty = findAll(tree, (n) => n.children.length === 0 && !n.name && !n.text && !n.live);
  assert(empty.length === 0, `empty nodes: ${empty.map((n) => n.role).join(', ')}`);
}

// No text of the board lies in a live region.
function checkBoardQuiet(game) {
  const board = new Set(findAll(game.table, () => true).map((n) => n.backendId));
  const live = game.tree.texts.filter((t) => board.has(t.element) && t.live && t.live !== 'off');
  assert(!game.table.live && live.length === 0, `the board is live (${game.table.live}; ${live.length} cell texts)`);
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
  await check(`${at}: the tree names the 9 cells, both option groups and the picture's texts, each at its place; no result yet, nothing empty, the board not live`, async () => {
    p = await Page.open(browser, site.url, ratio);
    const game = await p.game();
    assert(game.table.name === 'Board', `the table is named "${game.table.name}"`);
    assert(count(game, 'empty') === 9, `cells: ${contents(game).join(' ')}`);
    await checkCells(p, game, 3);
    assert(groupsOf(game) === START_GROUPS, `option groups: ${groupsOf(game)}`);
    assert(!game.status, `a result is shown: "${game.result}"`);
    await checkPictureTexts(p, game);
    checkNothingEmpty(game.tree);
    checkBoardQuiet(game);
    // What a screen reader activates and focuses: a button in each cell (a
    // focusable cell would put NVDA in focus mode instead of clicking), and
    // the radio buttons themselves.
    const controls = game.cells.map((c) => [c.focusable, c.children.map((b) => [b.role, b.name === c.name, b.focusable])]);
    assert(controls.every((c) => same(c, [undefined, [['button', true, true]]])), `the cells hold ${JSON.stringify(controls[0])}`);
    assert(game.groups.every((g) => g.radios.every((r) => r.focusable === true)), 'a radio button is not focusable');
  });
  if (!p) continue;

  await check(`${at}: the layer changes no pixel: the start-up picture, and the page the same without the layer`, async () => {
    const shot = await p.shot();
    assert(shot && differing(shot, START) === 0, 'the canvas does not show the start-up picture in whole blocks');
    await checkUnseen(p, 'at the start');
  });

  await check(`${at}: the mouse on the centre of a place the tree gives hits that option or cell, through the layer; the clicked node takes the focus, unseen`, async () => {
    let game = await p.game();
    for (const [name, other] of [['Win/Lose Bob', 'Random Joe'], ['Random Joe', 'Win/Lose Bob'], ['4 × 4', '3 × 3'], ['3 × 3', '4 × 4']]) {
      await p.click(await box(p.cdp, game.radio(name).backendId));
      game = await p.until(`the mouse chose ${name}`, (g) => g.radio(name).checked === 'true' && g.radio(other).checked === 'false');
      assert(game.focused?.name === name, `after a click on ${name} the focus is on ${game.focused?.name}`);
    }
    const b = await box(p.cdp, game.rows[1][2].backendId);
    const under = await p.page.evaluate(([x, y]) => document.elementFromPoint(x, y).id, [b.x + b.width / 2, b.y + b.height / 2]);
    assert(under === 'canvas', `the pointer meets "${under}" over the cell, not the canvas`);
    await p.click(b);
    game = await p.until('the mouse played row 2, column 3', (g) => g.rows[1][2].name === cellName(1, 2, 'blue') && count(g, 'red') === 1);
    assert(count(game, 'empty') === 7, `cells: ${contents(game).join(' ')}`);
    assert(game.focused?.name === cellName(1, 2, 'blue'), `the focus is on "${game.focused?.name}"`);
    await checkUnseen(p, 'with a cell focused');
    // The right button on the board starts a new game, as before.
    await p.click(await box(p.cdp, game.rows[0][0].backendId), 'right');
    await p.until('the right button started a new game', (g) => count(g, 'empty') === 9);
    await p.heard();
  });

  await check(`${at}: a whole game pressed through the tree: each press focuses its cell, whose new name is read; the computer's answer and the result are each said once; a new game says nothing`, async () => {
    let game = await p.game();
    await press(p.cdp, game.rows[1][1]);
    game = await p.until('a press played row 2, column 2', (g) => g.rows[1][1].name === cellName(1, 1, 'blue') && count(g, 'red') === 1);
    const red = game.cells.find((c) => c.name.endsWith('red')).name;
    const said = await p.heard();
    assert(same(said, [red]), `after the first turn the live regions said ${JSON.stringify(said)}, not ["${red}"]`);
    assert(game.focused?.name === cellName(1, 1, 'blue'), `the focus is on "${game.focused?.name}", not the pressed cell`);
    checkBoardQuiet(game);
    if (PRINT_TREE && ratio === 1) {
      const { canvas, css } = await p.canvas();
      console.log('# the tree after one turn (places in game pixels):');
      for (const line of await outline(p.cdp, game.tree, canvas, css)) console.log(`#   ${line}`);
    }
    p.transcript = [...said];
    game = await win(p, game);
    if (PRINT_TREE && ratio === 1) console.log(`# the live regions over the game: ${JSON.stringify(p.transcript)}`);
    assert(game.result === 'You win', `the result reads "${game.result}"`);
    assert(!game.status.live || game.status.live === 'off', `the result's own element is live (${game.status.live}): it would be said twice`);
    checkNothingEmpty(game.tree);

    // A new game empties every cell and says nothing.
    await p.click(await box(p.cdp, game.cells[0].backendId), 'right');
    game = await p.until('a new game', (g) => count(g, 'empty') === 9 && !g.status);
    const quiet = await p.heard();
    assert(quiet.length === 0, `a new game said ${JSON.stringify(quiet)}`);
  });

  await check(`${at}: choosing 5 × 5 through the tree focuses it, checked, makes 25 new cells and keeps the options' and the board's elements; choosing 3 × 3 again`, async () => {
    let game = await p.game();
    const kept = (g) => [g.table, ...g.groups.flatMap((x) => [x.node, ...x.radios])].map((n) => n.backendId);
    const before = kept(game);
    const oldCells = new Set(game.cells.map((c) => c.backendId));
    await press(p.cdp, game.radio('5 × 5'));
    game = await p.until('the press on 5 × 5 gave 25 cells', (g) => g.cells.length === 25);
    assert(count(game, 'empty') === 25 && game.radio('5 × 5').checked === 'true' && game.radio('3 × 3').checked === 'false',
      `after 5 × 5: ${groupsOf(game)}; ${contents(game).join(' ')}`);
    assert(game.focused?.name === '5 × 5', `the focus is on "${game.focused?.name}", not 5 × 5`);
    assert(same(kept(game), before), 'the board\'s or an option\'s element was made anew');
    assert(game.cells.every((c) => !oldCells.has(c.backendId)), 'a cell of the 3 × 3 board was kept');
    await checkCells(p, game, 5);
    checkBoardQuiet(game);
    const said = await p.heard();
    assert(said.length === 0, `choosing 5 × 5 said ${JSON.stringify(said)}`);

    await press(p.cdp, game.radio('Win/Lose Bob'));
    game = await p.until('the press on Win/Lose Bob chose it', (g) => g.radio('Win/Lose Bob').checked === 'true');
    assert(game.focused?.name === 'Win/Lose Bob', `the focus is on "${game.focused?.name}", not Win/Lose Bob`);
    await press(p.cdp, game.radio('Random Joe'));
    await press(p.cdp, game.radio('3 × 3'));
    game = await p.until('the presses gave 9 cells and Random Joe', (g) => g.cells.length === 9 && g.radio('Random Joe').checked === 'true');
    await checkCells(p, game, 3);
    await p.heard();
  });

  await check(`${at}: the menu bar, its menus and items with their mnemonics are pressed through the tree; an open box is a dialog over nothing, its OK pressed; File > Start says nothing`, async () => {
    await menus(p);
  });

  await check(`${at}: a press on a cell with File open plays it and closes File, whose letters are then no longer taken: an "e" ends nothing`, async () => {
    const file = (g) => findAll(g.tree, (n) => n.role === 'menuitem' && n.name === 'File')[0];
    let game = await p.game();
    await press(p.cdp, file(game));
    game = await p.until('a press opened File', (g) => file(g).expanded === true);
    await press(p.cdp, game.rows[2][2]);
    game = await p.until('a press played row 3, column 3', (g) => g.rows[2][2].name === cellName(2, 2, 'blue'));
    await p.heard();
    const shown = findAll(game.tree, (n) => n.role === 'menu').length;
    assert(shown === 0 && file(game).expanded === false, `after the press ${shown} menu(s) show, File expanded ${file(game).expanded}`);
    assert(game.focused?.name === cellName(2, 2, 'blue'), `the focus is on "${game.focused?.name}", not the pressed cell`);
    await p.page.keyboard.press('e');
    // Time for File > Exit to end the program, had the "e" chosen it.
    await p.page.waitForTimeout(300);
    const state = await p.page.evaluate(() => document.body.dataset.lumarow);
    assert(state === 'running', `an "e" after the press left the page ${state}`);
  });

  await p.close();
}

// Plays presses until the result reads "You win": each game takes a line
// it can finish or must block, else the best free cell; a game not won
// gives way to one that starts elsewhere (Random Joe's choices follow the
// page's fixed clock, so each attempt replays the same way). Each turn's
// press is read back from the tree: the pressed cell focused and blue, the
// live regions saying the computer's answer and then the result, if any,
// once.
async function win(p, game) {
  const LINES = [[0, 1, 2], [3, 4, 5], [6, 7, 8], [0, 3, 6], [1, 4, 7], [2, 5, 8], [0, 4, 8], [2, 4, 6]];
  const ORDER = [4, 0, 2, 6, 8, 1, 3, 5, 7];
  const finishing = (cells, who) => LINES.map((l) => l.filter((c) => cells[c] !== who))
    .find((rest) => rest.length === 1 && cells[rest[0]] === 'empty')?.[0];
  for (const first of [-1, ...ORDER]) {
    let moves = 0;
    while (!game.result) {
      const cells = contents(game);
      const cell = moves === 0 && first >= 0 ? first
        : finishing(cells, 'blue') ?? finishing(cells, 'red') ?? ORDER.find((c) => cells[c] === 'empty');
      const before = game.cells.map((c) => c.name);
      await press(p.cdp, game.cells[cell]);
      game = await p.until(`a press on cell ${cell} played`, (g) => contents(g)[cell] === 'blue');
      const answer = game.cells.map((c) => c.name).filter((name, i) => i !== cell && name !== before[i]);
      const said = await p.heard();
      const want = [...answer, ...(game.result ? [game.result] : [])];
      assert(same(said, want), `after a press on cell ${cell} the live regions said ${JSON.stringify(said)}, not ${JSON.stringify(want)}`);
      assert(game.focused?.name === game.cells[cell].name, `the focus is on "${game.focused?.name}", not the pressed cell`);
      assert(!game.result || RESULTS.includes(game.result), `the result reads "${game.result}"`);
      moves++;
    }
    if (game.result === 'You win') return game;
    await p.click(await box(p.cdp, game.cells[0].backendId), 'right');
    game = await p.until('a new game', (g) => count(g, 'empty') === 9 && !g.status);
    await p.heard();
  }
  return game;
}

// The menus through the tree, as a screen reader's user reaches them: the
// bar's items with their Alt shortcuts, a press opening a menu whose items
// carry their letters, About and Help opening a modal dialog that is all
// the tree shows, OK closing it; File > Start.
async function menus(p) {
  const tree = async () => readTree(p.cdp);
  const item = (t, name) => findAll(t, (n) => n.role === 'menuitem' && n.name === name);
  let t = await tree();
  const bars = findAll(t, (n) => n.role === 'menubar');
  assert(bars.length === 1 && bars[0].name === 'Lumarow', `menu bars: ${bars.map((b) => b.name)}`);
  const titles = findAll(bars[0], (n) => n.role === 'menuitem').map((n) => [n.name, n.keys, n.expanded]);
  assert(same(titles, [['File', 'Alt+F', false], ['Help', 'Alt+H', false]]), `the bar holds ${JSON.stringify(titles)}`);

  for (const [menu, name, caption, text] of [['Help', 'About', 'About', 'ABOUT_TEXT'], ['Help', 'Help', 'Help', 'HELP_TEXT']]) {
    await press(p.cdp, item(t, menu)[0]);
    t = await tree();
    const list = findAll(t, (n) => n.role === 'menu');
    const items = list.length === 1 ? findAll(list[0], (n) => n.role === 'menuitem').map((n) => [n.name, n.keys]) : [];
    assert(item(t, menu)[0].expanded === true && same(items, [['Help', 'H'], ['About', 'A']]),
      `a press on ${menu} shows ${list.length} menu(s) holding ${JSON.stringify(items)}`);
    await press(p.cdp, findAll(list[0], (n) => n.role === 'menuitem' && n.name === name)[0]);
    await p.page.waitForFunction(() => document.getElementById('box').open);
    t = await tree();
    const dialogs = findAll(t, (n) => n.role === 'dialog');
    assert(dialogs.length === 1 && dialogs[0].name === caption, `dialogs: ${JSON.stringify(dialogs.map((d) => d.name))}`);
    const words = (s) => s.replace(/\s+/g, ' ').trim();
    assert(words(dialogs[0].text) === words(caption + programText(text) + 'OK'), `the dialog reads "${words(dialogs[0].text)}"`);
    const beneath = findAll(t, (n) => ['table', 'cell', 'radio', 'menubar', 'menuitem', 'Canvas'].includes(n.role) ||
      (n.role === 'button' && n.name !== 'OK'));
    const texts = t.texts.filter((x) => PICTURE_TEXTS.some((y) => y.text === x.text));
    assert(beneath.length === 0 && texts.length === 0,
      `with the box open the tree shows ${beneath.map((n) => `${n.role} "${n.name}"`).concat(texts.map((x) => x.text)).join(', ')}`);
    const ok = findAll(dialogs[0], (n) => n.role === 'button' && n.name === 'OK');
    assert(ok.length === 1 && ok[0].focused === true, 'the dialog has no focused OK button');
    await press(p.cdp, ok[0]);
    await p.page.waitForFunction(() => !document.getElementById('box').open);
    await p.until('the game is back in the tree', (g) => g.cells.length === 9);
    t = await tree();
  }

  // File > Start after a turn: the board empties and nothing is said.
  let game = await p.game();
  await press(p.cdp, game.rows[0][0]);
  game = await p.until('a press played row 1, column 1', (g) => g.rows[0][0].name === cellName(0, 0, 'blue'));
  await p.heard();
  await press(p.cdp, item(game.tree, 'File')[0]);
  t = await tree();
  await press(p.cdp, findAll(t, (n) => n.role === 'menuitem' && n.name === 'Start' && n.keys === 'S')[0]);
  await p.until('File > Start started a new game', (g) => count(g, 'empty') === 9);
  const said = await p.heard();
  assert(said.length === 0, `File > Start said ${JSON.stringify(said)}`);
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
    await checkPictureTexts(p, await p.game()).catch((e) => { throw new Error(`at ratio ${ratio} in ${width} pixels: ${e.message}`); });
    await p.close();
  }
});

await check('no securitypolicyviolation through the run: the page runs under its Content-Security-Policy', async () => {
  assert(policyViolations.length === 0, policyViolations.join('; '));
});

await browser.close();
await site.close();
finish('accessibility');
