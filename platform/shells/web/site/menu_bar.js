// The menu bar above the game, built from the program's menu: each popup
// a title with its mnemonic and a list of items, opened by the mouse or
// Alt+letter, walked with the arrow keys and closed by Escape, a click
// elsewhere or a choice, as a desktop menu bar behaves. The roles and
// states are ARIA's menu bar, so a screen reader reads it as one.
'use strict';

// `menubar`: the element to fill; `chosen(command)`: an item's command,
// chosen; `listening()`: whether keys are the menu's now (the game runs
// and no box is open). Returns addPopup(label) and addItem(label,
// command), which build it in the program's order, and close(), which
// closes the open menu and says whether one was open.
window.lumarowMenuBar = function (menubar, chosen, listening) {

  const menus = [];  // { title, list, items: [{ element, letter, command }] }
  let openMenu = -1;

  // "&File" -> the label's nodes with the mnemonic underlined, and its
  // letter; "&&" stands for "&".
  function labelNodes(label) {
    const nodes = [];
    let letter = '';
    let text = '';
    for (let i = 0; i < label.length; i++) {
      if (label[i] === '&' && i + 1 < label.length) {
        i++;
        if (label[i] !== '&' && !letter) {
          letter = label[i].toUpperCase();
          nodes.push(document.createTextNode(text));
          const u = document.createElement('u');
          u.textContent = label[i];
          nodes.push(u);
          text = '';
          continue;
        }
      }
      text += label[i];
    }
    nodes.push(document.createTextNode(text));
    return { nodes, letter };
  }

  function addPopup(label) {
    const slot = document.createElement('div');
    slot.className = 'menu-slot';
    slot.setAttribute('role', 'none');
    const title = document.createElement('span');
    title.className = 'menu-title';
    const { nodes, letter } = labelNodes(label);
    title.append(...nodes);
    title.setAttribute('role', 'menuitem');
    title.setAttribute('aria-haspopup', 'menu');
    title.setAttribute('aria-expanded', 'false');
    title.tabIndex = -1;
    if (letter) title.setAttribute('aria-keyshortcuts', 'Alt+' + letter);
    const list = document.createElement('div');
    list.className = 'menu';
    list.setAttribute('role', 'menu');
    list.hidden = true;
    slot.append(title, list);
    menubar.append(slot);
    const index = menus.length;
    menus.push({ title, list, letter, items: [] });
    title.id = 'menu-' + index;
    list.setAttribute('aria-labelledby', title.id);
    const toggle = () => {
      if (openMenu === index) closeMenus();
      else open(index, false);
    };
    // The mouse opens it on the press; a screen reader's click may come
    // without one.
    let pressed = false;
    title.addEventListener('mousedown', (event) => {
      event.preventDefault();
      pressed = true;
      toggle();
    });
    title.addEventListener('click', () => {
      if (!pressed) toggle();
      pressed = false;
    });
    title.addEventListener('mouseenter', () => {
      if (openMenu >= 0 && openMenu !== index) open(index, false);
    });
  }

  function addItem(label, command) {
    const menu = menus[menus.length - 1];
    if (!menu) return;
    if (!label) {
      const line = document.createElement('div');
      line.className = 'menu-separator';
      line.setAttribute('role', 'separator');
      menu.list.append(line);
      return;
    }
    const element = document.createElement('div');
    const { nodes, letter } = labelNodes(label);
    element.append(...nodes);
    element.className = 'menu-item';
    element.setAttribute('role', 'menuitem');
    if (letter) element.setAttribute('aria-keyshortcuts', letter);
    element.tabIndex = -1;
    // Chosen on release, as a desktop menu's items are.
    element.addEventListener('mousedown', (event) => event.preventDefault());
    element.addEventListener('click', () => choose(command));
    element.addEventListener('mouseenter', () => element.focus());
    menu.list.append(element);
    menu.items.push({ element, letter, command });
  }

  function open(index, focusFirst) {
    closeMenus();
    const menu = menus[index];
    openMenu = index;
    menu.list.hidden = false;
    menu.title.setAttribute('aria-expanded', 'true');
    if (focusFirst && menu.items.length) menu.items[0].element.focus();
    else menu.title.focus();
  }

  // Closes the open menu; false when none was open.
  function closeMenus() {
    if (openMenu < 0) return false;
    const menu = menus[openMenu];
    menu.list.hidden = true;
    menu.title.setAttribute('aria-expanded', 'false');
    if (menu.list.contains(document.activeElement) || document.activeElement === menu.title)
      document.activeElement.blur();
    openMenu = -1;
    return true;
  }

  function choose(command) {
    closeMenus();
    chosen(command);
  }

  // The key's letter, whatever the keyboard's layout makes of Alt+letter.
  function keyLetter(event) {
    if (/^Key[A-Z]$/.test(event.code)) return event.code.slice(3);
    return event.key.length === 1 ? event.key.toUpperCase() : '';
  }

  document.addEventListener('keydown', (event) => {
    if (!listening()) return;
    const letter = keyLetter(event);
    if (event.altKey && !event.ctrlKey && !event.metaKey && letter) {
      const index = menus.findIndex((m) => m.letter === letter);
      if (index >= 0) {
        event.preventDefault();
        open(index, true);
      }
      return;
    }
    if (openMenu < 0) return;
    const menu = menus[openMenu];
    const items = menu.items.map((item) => item.element);
    const at = items.indexOf(document.activeElement);
    const step = (d) => items[(at + d + items.length) % items.length].focus();
    switch (event.key) {
      case 'ArrowDown': step(at < 0 ? 0 : 1); break;
      case 'ArrowUp': step(at < 0 ? 0 : -1); break;
      case 'ArrowRight': open((openMenu + 1) % menus.length, true); break;
      case 'ArrowLeft': open((openMenu + menus.length - 1) % menus.length, true); break;
      case 'Escape': closeMenus(); break;
      case 'Enter':
      case ' ':
        if (at >= 0) choose(menu.items[at].command);
        break;
      default: {
        const item = menu.items.find((i) => i.letter && i.letter === letter);
        if (!item || event.ctrlKey || event.metaKey) return;
        choose(item.command);
      }
    }
    event.preventDefault();
  });
  document.addEventListener('mousedown', (event) => {
    if (!menubar.contains(event.target)) closeMenus();
  });

  return { addPopup, addItem, close: closeMenus };
};
