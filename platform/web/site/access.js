// The game's description for assistive technology, as a layer of elements
// over the canvas: the board a grid of named cells, each option group a
// radio group, the result a polite status. Each element lies on the game's
// own place for it, so a screen reader shows and clicks the right spot.
//
// The layer draws nothing and lets the pointer through to the canvas, so
// the mouse plays exactly as before. What reaches its elements is the
// click a screen reader sends through the accessibility tree: that presses
// the node, as a left click at its centre.
//
// The program hands the description whole (begin, node..., end) at first
// and whenever nodes come or go; otherwise it updates nodes in place, and
// the elements stay, so that screen readers announce what changed.
'use strict';

// `game`: the box that holds the canvas; `press(index)`: presses node
// `index` in the program.
window.lumarowAccess = function (game, press) {
  // The roles in the order the shell numbers them (ShellAccessRole).
  const TABLE = 0, CELL = 1, GROUP = 2, RADIO = 3, STATUS = 4;

  let layer = null;
  let incoming = null;  // the description being handed over
  let nodes = [];       // the one on show, and each node's element
  let elements = [];
  let origins = [];     // the rectangle each element is placed within
  let cssPerPixel = 1;  // CSS pixels per game pixel

  function element(role, label) {
    const e = document.createElement('div');
    e.setAttribute('role', role);
    if (label !== undefined) e.setAttribute('aria-label', label);
    return e;
  }

  // Positions `e` at game rectangle `rect`, within its parent element
  // placed at `origin` (both [left, top, right, bottom]).
  function place(e, rect, origin) {
    e.style.left = `calc(${rect[0] - origin[0]}px * var(--s))`;
    e.style.top = `calc(${rect[1] - origin[1]}px * var(--s))`;
    e.style.width = `calc(${rect[2] - rect[0]}px * var(--s))`;
    e.style.height = `calc(${rect[3] - rect[1]}px * var(--s))`;
  }

  // An element named by its text, which the page shows in no colour.
  function textElement(role, name) {
    const e = element(role);
    e.append(document.createTextNode(name));
    return e;
  }

  function pressable(e, index) {
    e.addEventListener('click', (event) => {
      event.preventDefault();
      press(index);
    });
  }

  const union = (a, b) => (a ? [Math.min(a[0], b[0]), Math.min(a[1], b[1]),
                                Math.max(a[2], b[2]), Math.max(a[3], b[3])] : b);

  // The element of each node, the rectangle each is placed within, and the
  // elements that lie directly in the layer.
  function build(list) {
    // A table's rows have no node of their own: each lies across its cells.
    const rowRects = new Map();  // "table,row" -> rectangle
    list.forEach((n) => {
      if (n.role !== CELL) return;
      const key = `${n.parent},${n.row}`;
      rowRects.set(key, union(rowRects.get(key), n.rect));
    });
    const built = [];
    const origins = [];
    const rows = new Map();  // "table,row" -> row element
    const root = [];
    list.forEach((n, i) => {
      let e;
      let container = n.parent >= 0 ? built[n.parent] : null;
      let origin = n.parent >= 0 ? list[n.parent].rect : [0, 0];
      switch (n.role) {
        case TABLE:
          e = element('grid', n.name);
          e.setAttribute('aria-rowcount', n.rows);
          e.setAttribute('aria-colcount', n.columns);
          // A turn changes two cells' names: the player hears where the
          // computer answered.
          e.setAttribute('aria-live', 'polite');
          for (let r = 0; r < n.rows; r++) {
            const rect = rowRects.get(`${i},${r}`);
            if (!rect) continue;
            // Named by its number: its cells' names would be read twice.
            const row = element('row', `Row ${r + 1}`);
            row.setAttribute('aria-rowindex', r + 1);
            place(row, rect, n.rect);
            e.append(row);
            rows.set(`${i},${r}`, row);
          }
          break;
        case CELL:
          e = textElement('gridcell', n.name);
          e.setAttribute('aria-colindex', n.column + 1);
          pressable(e, i);
          if (rows.has(`${n.parent},${n.row}`)) {
            container = rows.get(`${n.parent},${n.row}`);
            origin = rowRects.get(`${n.parent},${n.row}`);
          }
          break;
        case GROUP:
          e = element('radiogroup', n.name);
          break;
        case RADIO:
          e = textElement('radio', n.name);
          e.setAttribute('aria-checked', String(n.checked));
          pressable(e, i);
          break;
        case STATUS:
          e = textElement('status', n.name);
          e.setAttribute('aria-live', 'polite');
          break;
        default:  // a role this page does not know: its text, as plain text
          e = document.createElement('div');
          e.append(document.createTextNode(n.name));
          break;
      }
      place(e, n.rect, origin);
      if (container) container.append(e);
      else root.push(e);
      built.push(e);
      origins.push(origin);
    });
    return { built, origins, root };
  }

  function show(list) {
    if (!layer) {
      layer = document.createElement('div');
      layer.className = 'access';
      layer.style.setProperty('--s', cssPerPixel);
      game.append(layer);
    }
    const { built, origins: placedIn, root } = build(list);
    layer.replaceChildren(...root);
    nodes = list;
    elements = built;
    origins = placedIn;
  }

  return {
    begin() { incoming = []; },
    node(index, n) { if (incoming) incoming[index] = n; },
    end() {
      if (!incoming) return;
      show(incoming);
      incoming = null;
    },
    update(index, name, checked, rect) {
      const n = nodes[index];
      const e = elements[index];
      if (!n || !e) return;
      if (name !== n.name) {
        if (n.role === TABLE || n.role === GROUP) e.setAttribute('aria-label', name);
        else e.firstChild.data = name;
      }
      if (n.role === RADIO) e.setAttribute('aria-checked', String(checked));
      if (rect.some((v, i) => v !== n.rect[i])) place(e, rect, origins[index]);
      nodes[index] = { ...n, name, checked, rect };
    },
    // `s`: CSS pixels per game pixel (k over the device pixel ratio).
    scale(s) {
      cssPerPixel = s;
      if (layer) layer.style.setProperty('--s', s);
    },
  };
};
