// The page around the game: it loads the program (lumarow.js and its
// WebAssembly), shows the game's client pixels on the canvas, has the menu
// bar (menu_bar.js) built from the program's menu, opens the message
// boxes, and hands the mouse and the menu's commands to the program, one
// at a time. The build makes one script of access.js, menu_bar.js and this
// file, in that order, so their lumarowAccess and lumarowMenuBar are there
// when it runs.
//
// What tests and tools may rely on: body's data-lumarow attribute says
// "starting", "running", "ended" or "failed"; #status holds the one line
// shown when the game is not running.
'use strict';

(function () {
  // The script runs: the line for a page without it goes.
  document.getElementById('stalled')?.remove();
  const canvas = document.getElementById('canvas');
  const game = document.getElementById('game');
  const menubar = document.getElementById('menubar');
  const status = document.getElementById('status');
  const box = document.getElementById('box');
  const boxCaption = document.getElementById('box-caption');
  const boxText = document.getElementById('box-text');
  const boxOk = document.getElementById('box-ok');

  let state = 'starting';
  // True while the program handles an input: it may be waiting inside a
  // message box. Input that comes meanwhile (after the box has closed but
  // before its 'close' event has let the program go on) waits its turn.
  let busy = false;
  const waiting = [];
  const context = canvas.getContext('2d', { alpha: false });
  // An opaque canvas is black until it is drawn: it shows from the
  // program's first frame on, and its place shows the page until then.
  canvas.style.visibility = 'hidden';
  // The layer for assistive technology (access.js); its clicks press the
  // program's nodes as the mouse's input would, one at a time. A press
  // closes an open menu, and is played all the same.
  const access = window.lumarowAccess(game, (index) => {
    menu.close();
    deliver('web_access_press', [index]);
  });
  // The menu bar (menu_bar.js); its items' commands go to the program as
  // the other input does.
  const menu = window.lumarowMenuBar(menubar, (command) => deliver('web_menu', [command]),
                                     () => state === 'running' && !box.open);

  function setState(next) {
    state = next;
    document.body.dataset.lumarow = next;
  }
  setState('starting');

  // One line instead of the game, with a link to load the page again. It
  // takes the focus, which the game and the menu bar had: a screen reader
  // reads the focused line, where a live region that appears already
  // filled is often not heard.
  function showLine(text, linkText) {
    menubar.remove();
    game.remove();
    status.textContent = text;
    if (linkText) {
      const link = document.createElement('a');
      link.href = location.pathname;
      link.textContent = linkText;
      status.append(' ', link);
    }
    status.hidden = false;
    status.focus();
  }

  function fail(why) {
    if (state === 'failed' || state === 'ended') return;
    setState('failed');
    showLine('Lumarow cannot start: ' + why, 'Try again');
  }

  // ---- The canvas: every game pixel a k x k block of device pixels ----

  // k: the device pixel ratio rounded down, at least 1, lowered until the
  // game fits the page's width.
  function scale() {
    const ratio = window.devicePixelRatio || 1;
    const room = document.documentElement.clientWidth * ratio;
    let k = Math.max(1, Math.floor(ratio));
    while (k > 1 && canvas.width * k > room) k--;
    return k;
  }

  // The game's top on a whole device pixel: above it the menu bar is 21
  // CSS pixels, 31.5 device pixels at ratio 1.5, and a canvas that starts
  // between two is drawn with its top row blended into the page. The box
  // (the canvas and the layer over it) is moved by a transform (exact; a
  // margin is laid out in 64ths of a pixel), again whenever the bar's
  // height changes.
  function placeOnDevicePixel() {
    const ratio = window.devicePixelRatio || 1;
    game.style.transform = '';
    const top = (game.getBoundingClientRect().top + window.scrollY) * ratio;
    const down = Math.ceil(top - 1e-6) - top;
    if (down > 1e-6) game.style.transform = `translateY(${down / ratio}px)`;
  }
  new ResizeObserver(placeOnDevicePixel).observe(menubar);

  let ratioQuery = null;
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const k = scale();
    // Laid out at a CSS pixel per game pixel and enlarged by a transform,
    // which Chromium draws exactly: a CSS size in thirds of a pixel (k 2 at
    // ratio 3, a phone) is laid out in 64ths and drawn a device pixel short.
    // Its box, which holds the layer, takes the enlarged size (a clip
    // there would cut the last device pixel).
    const s = k / ratio;
    canvas.style.transform = s === 1 ? '' : `scale(${s})`;
    placeOnDevicePixel();
    game.style.width = canvas.width * s + 'px';
    game.style.height = canvas.height * s + 'px';
    access.scale(s);
    // A new ratio (zoom, another monitor) fits the canvas again.
    if (ratioQuery) ratioQuery.removeEventListener('change', fit);
    ratioQuery = matchMedia('(resolution: ' + ratio + 'dppx)');
    ratioQuery.addEventListener('change', fit);
  }
  window.addEventListener('resize', fit);

  // The game pixel under the pointer: the enlarged position divided by k,
  // rounded down (pointer positions carry fractions).
  function gamePixel(event) {
    const r = canvas.getBoundingClientRect();
    return [
      Math.floor(((event.clientX - r.left) * canvas.width) / r.width),
      Math.floor(((event.clientY - r.top) * canvas.height) / r.height),
    ];
  }

  // ---- Input to the program ----

  // Calls the program's entry `name`, which handles the input and returns
  // 1 while the program runs. A message box suspends it: the call's
  // promise settles once the box is closed.
  function deliver(name, args) {
    // A box is modal to the game: what reaches the page meanwhile is dropped.
    if (state !== 'running' || box.open) return;
    if (busy) {
      waiting.push([name, args]);
      return;
    }
    call(name, args);
  }

  // Calls the program's entry `name`, which may suspend itself (a message
  // box, the steps of start-up); input waits meanwhile.
  function call(name, args) {
    busy = true;
    let result;
    try {
      result = Module.ccall(name, 'number', args.map(() => 'number'), args, { async: true });
    } catch (e) {
      busy = false;
      fail(String(e));
      return;
    }
    Promise.resolve(result).then(
      () => {
        busy = false;
        if (waiting.length) deliver(...waiting.shift());
      },
      (e) => { busy = false; fail(String(e)); });
  }

  // The left and the right button, pressed or released. Only the primary
  // pointer is a mouse: a second finger on a touch screen (a pinch) made a
  // second press, and a second turn.
  const isButton = (event) => event.isPrimary && (event.button === 0 || event.button === 2);
  // Button `which` (0 left, 2 right) pressed or released at game pixel [x, y].
  const mouse = (down, which, [x, y]) => deliver('web_mouse', [down ? 1 : 0, which, x, y]);
  const button = (event, down) => mouse(down, event.button, gamePixel(event));
  // A finger is a mouse as a touch screen's desktop makes it one: a tap is
  // a left click, given as the finger lifts, and a press held for half a
  // second a right click (the picture's "Rt Mouse Button", a new game).
  const HOLD_MS = 500;
  let finger = null;  // the finger on the canvas: its game pixel, the hold's timer
  function click(which, down, up) {
    mouse(true, which, down);
    mouse(false, which, up);
  }
  function fingerDown(event) {
    const at = gamePixel(event);
    finger = { at, timer: setTimeout(() => { finger = null; click(2, at, at); }, HOLD_MS) };
  }
  function fingerUp(event) {
    if (!finger) return;
    clearTimeout(finger.timer);
    click(0, finger.at, gamePixel(event));
    finger = null;
  }
  canvas.addEventListener('pointerdown', (event) => {
    if (menu.close() || !event.isPrimary) {
      event.preventDefault();
      return;
    }
    if (!isButton(event)) return;
    event.preventDefault();
    canvas.setPointerCapture(event.pointerId);
    if (event.pointerType === 'touch') fingerDown(event);
    else button(event, true);
  });
  canvas.addEventListener('pointerup', (event) => {
    if (!isButton(event)) return;
    if (event.pointerType === 'touch') fingerUp(event);
    else button(event, false);
  });
  canvas.addEventListener('pointercancel', () => {
    if (finger) clearTimeout(finger.timer);
    finger = null;
  });
  // A button pressed or released while another is held comes as a move
  // that names it (the other's press started the pointer's presses).
  canvas.addEventListener('pointermove', (event) => {
    if (event.pointerType === 'touch') return fingerMoved(event);
    if (isButton(event)) button(event, (event.buttons & (event.button === 0 ? 1 : 2)) !== 0);
  });
  // A finger that moves on is no hold: lifted, it is a tap where it went down.
  function fingerMoved(event) {
    if (!finger || !event.isPrimary) return;
    const [x, y] = gamePixel(event);
    if (Math.abs(x - finger.at[0]) > 8 || Math.abs(y - finger.at[1]) > 8) clearTimeout(finger.timer);
  }
  // The right button starts a new game; the browser's menu has no place here.
  game.addEventListener('contextmenu', (event) => event.preventDefault());

  // ---- The message box ----

  // A click on the backdrop would move the focus to the page, and Enter
  // would then no longer close the box: the focus stays on OK.
  box.addEventListener('mousedown', (event) => {
    if (event.target !== boxOk) event.preventDefault();
  });

  function messageBox(text, caption, done) {
    boxCaption.textContent = caption;
    boxText.textContent = text;
    box.addEventListener('close', done, { once: true });
    box.showModal();
    boxOk.focus();
  }

  // ---- The program's calls (web_library.js) ----

  // The first whole client area presented: marked for the benchmark.
  let fullFrameSeen = false;

  const page = {
    createWindow(title, width, height) {
      canvas.width = width;
      canvas.height = height;
      fit();
    },
    addPopup: (label) => menu.addPopup(label),
    addItem: (label, command) => menu.addItem(label, command),
    showWindow(shown) {
      game.hidden = !shown;
      menubar.hidden = !shown;
    },
    destroyWindow() {
      menu.close();
      menubar.remove();
      game.remove();
    },
    present(image, left, top) {
      context.putImageData(image, left, top);
      if (!fullFrameSeen && image.width === canvas.width && image.height === canvas.height) {
        fullFrameSeen = true;
        canvas.style.visibility = '';
        requestAnimationFrame(() => {
          performance.mark('lumarow-full-frame');
          keepOfflineCopy();
          // After this frame is painted.
          setTimeout(readDescription, 0);
        });
      }
    },
    messageBox,
    nextTask,
    access,
    ended() {
      setState('ended');
      showLine('Lumarow has ended.', 'Play again');
    },
  };

  // The program's description of the game, read once it is on show; the
  // program keeps the layer up to date from then on. A program in a message
  // box is asked when the box has closed.
  function readDescription() {
    if (state !== 'running') return;
    if (busy) {
      setTimeout(readDescription, 50);
      return;
    }
    try {
      Module.ccall('web_access_read', 'number', [], []);
    } catch (e) {
      fail(String(e));
    }
  }

  // ---- Starting ----

  // The program's resources come packed (deflated): the browser's own zlib
  // expands each into the room the program keeps for it (packed_resources.cpp),
  // before main() reads them. Each expanded piece goes straight into that
  // room, with no whole copy of the file in between.
  async function expandResources() {
    const table = Module.ccall('web_packed_resources', 'number', [], []) >> 2;
    const count = Module.ccall('web_packed_resource_count', 'number', [], []);
    // One at a time, each in tasks of its own: a stream inflates all its
    // input as soon as it is written, and the pieces then come as promises
    // that settle at once, so that together they ran as one long task.
    for (let i = 0; i < count; i++) {
      const [data, size, packed, packedSize] = Module.HEAPU32.slice(table + 4 * i, table + 4 * i + 4);
      // Written straight to the stream: a Blob or a Response around the
      // bytes made each stream's set-up several times dearer.
      const inflate = new DecompressionStream('deflate');
      const writer = inflate.writable.getWriter();
      writer.write(Module.HEAPU8.slice(packed, packed + packedSize)).catch(() => {});
      writer.close().catch(() => {});
      let at = 0;
      for await (const piece of inflate.readable) {
        if (at + piece.length > size) throw new Error(`more than ${size} bytes`);
        Module.HEAPU8.set(piece, data + at);
        at += piece.length;
      }
      if (at !== size) throw new Error(`${at} bytes instead of ${size}`);
      await nextTask();
    }
  }

  // Lets the browser paint and handle input before the next step of
  // start-up, which then runs in a task of its own.
  function nextTask() {
    return typeof scheduler === 'object' && typeof scheduler.yield === 'function'
      ? scheduler.yield() : new Promise((resolve) => setTimeout(resolve, 0));
  }

  // The offline copy, once the game is on show: its downloads wait until
  // then. Offline use is a bonus: the game runs without it.
  function keepOfflineCopy() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('Lumarow: no offline copy:', e));
  }

  if (typeof WebAssembly !== 'object') {
    fail('this browser does not run WebAssembly.');
    return;
  }

  window.Module = {
    page,
    // Plain words of the program's own go to the console.
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onRuntimeInitialized() {
      performance.mark('lumarow-runtime-ready');
      nextTask().then(expandResources).then(nextTask).then(() => {
        performance.mark('lumarow-resources-expanded');
        if (state !== 'starting') return;
        setState('running');
        call('main', []);
      }, (e) => fail('its pictures cannot be read: ' + e.message));
    },
    onAbort(what) {
      fail(String(what).split('\n')[0] || 'the program stopped.');
    },
  };
  const script = document.createElement('script');
  script.src = 'lumarow.js';
  script.onerror = () => fail('lumarow.js could not be loaded.');
  document.body.append(script);
})();
