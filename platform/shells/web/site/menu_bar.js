// The menu bar above the game, built from the program's menu: each popup
// a title with its mnemonic and a list of items, opened by the mouse or
// Alt+letter, walked with the arrow keys and closed by Escape, a click
// elsewhere, the focus leaving the bar or a choice, as a desktop menu bar
// behaves. The roles and states are ARIA's menu bar, so a screen reader
// reads it as one.
'use strict';

// `menubar`: the element to fill; `chosen(command)`: an item's command,
// chosen; `listening()`: whether keys are the menu's now (the game runs
// and no box is open). Returns addPopup(label) and addItem(label,
// command), which build it in the program's order, and close(), which
// closes the open menu and says whether one was open.
window.lumarowMenuBar = function (menubar, chosen, listening) {

  const menus = [];  // { title, list, items: [{ element, letter, command }] }
  let openMenu = -1;
  // The menu whose title the mouse pressed, until the button's release.
  let pressed = -1;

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
    // The mouse moves no focus within a menu: a press on its separator or
    // its edge would take the focus out of the bar, which closes the menu.
    list.addEventListener('mousedown', (event) => event.preventDefault());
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
    // The mouse opens it on the press, and the click that follows is that
    // press's; a screen reader's click comes without one.
    title.addEventListener('mousedown', (event) => {
      event.preventDefault();
      pressed = index;
      toggle();
    });
    title.addEventListener('click', () => {
      if (pressed !== index) toggle();
      pressed = -1;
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
    // Chosen on release, as a desktop menu's items are (a release that ends
    // a press on a title: see the document's mouseup below).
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
    // Closed before the blur below, whose focusout would close it again.
    openMenu = -1;
    menu.list.hidden = true;
    menu.title.setAttribute('aria-expanded', 'false');
    if (menu.list.contains(document.activeElement) || document.activeElement === menu.title)
      document.activeElement.blur();
    return true;
  }

  function choose(command) {
    closeMenus();
    chosen(command);
  }

  // The letter on the key, as the keyboard's layout has it (the A of an
  // AZERTY keyboard is where a US keyboard has its Q). Alt (macOS's Option)
  // may make another character of a letter, as Option+F makes ƒ: the key's
  // place then gives its letter.
  function keyLetter(event) {
    if (/^[a-z]$/i.test(event.key)) return event.key.toUpperCase();
    if (event.altKey && /^Key[A-Z]$/.test(event.code)) return event.code.slice(3);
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
    // From the title (at -1), down is the first item and up the last.
    const step = (d) => {
      const from = at >= 0 ? at : d > 0 ? -1 : items.length;
      if (items.length) items[(from + d + items.length) % items.length].focus();
    };
    switch (event.key) {
      case 'ArrowDown': step(1); break;
      case 'ArrowUp': step(-1); break;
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
  // A press on a title dragged to an item of the open menu chooses it on
  // the release, which the item's click does not see (the click goes to
  // what holds both). Any release ends the press, so that the title's next
  // click, if it comes without one, is not taken for this press's.
  document.addEventListener('mouseup', (event) => {
    if (pressed < 0 || menus[pressed].title.contains(event.target)) return;
    pressed = -1;
    const item = openMenu >= 0 && menus[openMenu].items.find((i) => i.element.contains(event.target));
    if (item) choose(item.command);
  });
  // A menu is open while the focus is in the bar: Tab, a screen reader's
  // press elsewhere or another window takes its keys away, and it closes.
  menubar.addEventListener('focusout', (event) => {
    if (!menubar.contains(event.relatedTarget)) closeMenus();
  });
  window.addEventListener('blur', closeMenus);

  return { addPopup, addItem, close: closeMenus };
};
