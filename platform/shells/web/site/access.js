// The game's description for assistive technology, as a layer of elements
// over the canvas: the board a table of cells in rows, each option
// group a radio group, the picture's fixed texts and the result as text.
// Each element lies on the game's own place for it, so a screen reader
// shows and clicks the right spot.
//
// The layer draws nothing and lets the pointer through to the canvas, so
// the mouse plays exactly as before. What reaches its elements is the
// click a screen reader sends through the accessibility tree: that presses
// the node, as a left click at its centre.
//
// The program (web_shell.cpp) decides what changed and the page only
// translates it: the elements of kept nodes stay, so that screen readers
// hear a change rather than a new page; the pressed node's control takes
// the focus, as a native control takes it when clicked, so that its new
// state is spoken; and what the program
// announces goes, one element each, into a polite live region of the
// layer's own (the board itself is not live: a new game says nothing per
// cell).
'use strict';

// `game`: the box that holds the canvas; `press(index)`: presses node
// `index` in the program.
window.lumarowAccess = function (game, press) {
  // Named by aria-label: their text would be their children's.
  const CONTAINERS = new Set(['table', 'radiogroup', 'group']);
  // A pressable cell holds a button, the control that a screen reader
  // activates and that takes the focus: a cell itself is no control (a
  // focusable cell would put NVDA in its focus mode instead of clicking).
  const HOLDS_BUTTON = new Set(['cell']);

  let layer = null;
  let announcer = null;  // the polite live region
  let nodes = [];        // the description on show, as its elements show it
  let elements = [];     // each node's element
  const indexOf = new WeakMap();  // element -> its node's index
  const rowsOf = new WeakMap();   // table element -> [{ element, rect }] by row
  const controlOf = new WeakMap(); // element -> what carries its name and takes the focus
  let incoming = null;   // the description being handed over
  let cssPerPixel = 1;   // CSS pixels per game pixel

  // Positions `e` at game rectangle `rect`, within its container placed at
  // `origin` (both [left, top, right, bottom]).
  function place(e, rect, origin) {
    e.style.left = `calc(${rect[0] - origin[0]}px * var(--s))`;
    e.style.top = `calc(${rect[1] - origin[1]}px * var(--s))`;
    e.style.width = `calc(${rect[2] - rect[0]}px * var(--s))`;
    e.style.height = `calc(${rect[3] - rect[1]}px * var(--s))`;
  }

  const union = (a, b) => (a ? [Math.min(a[0], b[0]), Math.min(a[1], b[1]),
                                Math.max(a[2], b[2]), Math.max(a[3], b[3])] : b);

  function setName(e, n, name) {
    if (CONTAINERS.has(n.role)) e.setAttribute('aria-label', name);
    else controlOf.get(e).firstChild.data = name;
  }

  function setPressable(e, pressable) {
    // Focusable by the program alone (a press), never by Tab: the page adds
    // no keys to the game.
    const control = controlOf.get(e);
    if (pressable) control.tabIndex = -1;
    else control.removeAttribute('tabindex');
  }

  function make(n) {
    const e = document.createElement('div');
    if (n.role) e.setAttribute('role', n.role);
    let control = e;
    if (HOLDS_BUTTON.has(n.role)) {
      control = document.createElement('div');
      control.setAttribute('role', 'button');
      e.append(control);
    }
    controlOf.set(e, control);
    if (!CONTAINERS.has(n.role)) control.append(document.createTextNode(''));
    setName(e, n, n.name);
    setPressable(e, n.pressable);
    if (n.role === 'table') {
      e.setAttribute('aria-rowcount', n.rows);
      e.setAttribute('aria-colcount', n.columns);
    }
    if (n.role === 'cell') e.setAttribute('aria-colindex', n.column + 1);
    if (n.role === 'radio') e.setAttribute('aria-checked', String(n.checked));
    // The result is announced when it comes: its element itself stays quiet.
    if (n.role === 'status') e.setAttribute('aria-live', 'off');
    e.addEventListener('click', (event) => {
      const i = indexOf.get(e);
      if (i === undefined || !nodes[i].pressable) return;
      event.preventDefault();
      press(i);
    });
    return e;
  }

  // The element node `i`'s element lies in, and that element's rectangle.
  function containerOf(i) {
    const n = nodes[i];
    if (n.parent < 0) return { element: layer, rect: [0, 0] };
    const row = n.role === 'cell' && rowsOf.get(elements[n.parent])?.[n.row];
    return row || { element: elements[n.parent], rect: nodes[n.parent].rect };
  }

  function placeNode(i) {
    const e = elements[i];
    place(e, nodes[i].rect, containerOf(i).rect);
    // A cell's button fills it.
    if (controlOf.get(e) !== e) place(controlOf.get(e), nodes[i].rect, nodes[i].rect);
  }

  // A table's rows, made anew around its cells: a row has no node of its
  // own and lies across its cells, named by its number (its cells' names
  // would be read twice).
  function layOutTable(t) {
    const table = elements[t];
    for (const row of rowsOf.get(table) || []) row.element.remove();
    const cells = nodes.map((n, i) => i).filter((i) => nodes[i].parent === t && nodes[i].role === 'cell');
    const rows = [];
    for (const i of cells) {
      const r = nodes[i].row;
      rows[r] = rows[r] || { element: null, rect: null };
      rows[r].rect = union(rows[r].rect, nodes[i].rect);
    }
    rows.forEach((row, r) => {
      if (!row) return;
      row.element = document.createElement('div');
      row.element.setAttribute('role', 'row');
      row.element.setAttribute('aria-label', `Row ${r + 1}`);
      row.element.setAttribute('aria-rowindex', r + 1);
      place(row.element, row.rect, nodes[t].rect);
      table.append(row.element);
    });
    rowsOf.set(table, rows);
    for (const i of cells) {
      containerOf(i).element.append(elements[i]);
      placeNode(i);
    }
  }

  // Puts new node `i`'s element in its container, before the next sibling
  // already there: kept elements are never moved.
  function insert(i) {
    const { element: container } = containerOf(i);
    let next = null;
    for (let j = i + 1; j < nodes.length && !next; j++) {
      if (elements[j].parentNode === container) next = elements[j];
    }
    // The live region stays the layer's last element.
    container.insertBefore(elements[i], next || (container === layer ? announcer : null));
    placeNode(i);
  }

  // Shows the description handed over: the elements of kept nodes stay
  // where they are (their changes come as updates), gone nodes' elements
  // leave, new nodes get new ones; the tables whose cells came or went get
  // their rows anew.
  function show({ list, restructured }) {
    if (!layer) {
      layer = document.createElement('div');
      layer.className = 'access';
      layer.style.setProperty('--s', cssPerPixel);
      announcer = document.createElement('div');
      announcer.setAttribute('aria-live', 'polite');
      place(announcer, [0, 0, 1, 1], [0, 0]);
      layer.append(announcer);
      game.append(layer);
    }
    const kept = new Set(list.filter((n) => n.previous >= 0 && elements[n.previous]).map((n) => n.previous));
    elements.forEach((e, i) => { if (!kept.has(i)) e.remove(); });
    const fresh = list.map((n) => !kept.has(n.previous));
    const was = nodes;
    elements = list.map((n, i) => (fresh[i] ? make(n) : elements[n.previous]));
    // A kept node's data as its element shows it, until its update.
    nodes = list.map((n, i) => (fresh[i] ? n : { ...was[n.previous], parent: n.parent, row: n.row, column: n.column }));
    elements.forEach((e, i) => indexOf.set(e, i));
    const tables = nodes.map((n, i) => i).filter((i) => nodes[i].role === 'table' &&
      (fresh[i] || restructured.includes(i)));
    tables.forEach(layOutTable);
    fresh.forEach((isNew, i) => {
      if (isNew && !(nodes[i].role === 'cell' && tables.includes(nodes[i].parent))) insert(i);
    });
  }

  function update(i, data) {
    const n = nodes[i];
    const e = elements[i];
    if (!n || !e) return;
    if (data.name !== n.name) setName(e, n, data.name);
    if (n.role === 'radio' && data.checked !== n.checked) e.setAttribute('aria-checked', String(data.checked));
    if (data.pressable !== n.pressable) setPressable(e, data.pressable);
    if (n.role === 'table') {
      e.setAttribute('aria-rowcount', data.rows);
      e.setAttribute('aria-colcount', data.columns);
    }
    const moved = data.rect.some((v, k) => v !== n.rect[k]);
    nodes[i] = { ...n, ...data };
    if (!moved) return;
    // Its children lie within it: they move with it.
    placeNode(i);
    if (n.role === 'table') layOutTable(i);
    else if (n.role === 'cell' && n.parent >= 0) layOutTable(n.parent);
    nodes.forEach((c, j) => { if (c.parent === i && n.role !== 'table') placeNode(j); });
  }

  return {
    begin() { incoming = { list: [], restructured: [] }; },
    node(index, n) { if (incoming) incoming.list[index] = n; },
    restructured(index) { if (incoming) incoming.restructured.push(index); },
    end() {
      if (!incoming) return;
      show(incoming);
      incoming = null;
    },
    update,
    // The control of the node the input pressed takes the focus (without
    // scrolling).
    pressed(index) {
      if (elements[index]) controlOf.get(elements[index]).focus({ preventScroll: true });
    },
    // Says each text politely, in order; what was said before goes.
    announce(texts) {
      if (!announcer) return;
      announcer.replaceChildren(...texts.map((text) => {
        const e = document.createElement('div');
        e.textContent = text;
        return e;
      }));
    },
    // `s`: CSS pixels per game pixel (k over the device pixel ratio).
    scale(s) {
      cssPerPixel = s;
      if (layer) layer.style.setProperty('--s', s);
    },
  };
};
