// The calls the program makes to the page (an emscripten JS library). The
// page's controller (site/page.js) stands in Module.page.
mergeInto(LibraryManager.library, {
  lumarow_screen_size: function (width, height) {
    HEAP32[width >> 2] = screen.width;
    HEAP32[height >> 2] = screen.height;
  },
  lumarow_create_window: function (title, width, height) {
    Module.page.createWindow(UTF8ToString(title), width, height);
  },
  lumarow_menu_popup: function (label) {
    Module.page.addPopup(UTF8ToString(label));
  },
  lumarow_menu_item: function (label, command) {
    Module.page.addItem(label ? UTF8ToString(label) : '', command);
  },
  lumarow_show_window: function (shown) {
    Module.page.showWindow(shown !== 0);
  },
  lumarow_destroy_window: function () {
    Module.page.destroyWindow();
  },
  // The changed rectangle, as the canvas's RGBA bytes, read in place: the
  // page draws them before anything can grow (and so move) the program's
  // memory, and the canvas keeps a copy of its own.
  lumarow_present: function (rgba, left, top, width, height) {
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    Module.page.present(new ImageData(bytes, width, height), left, top);
  },
  // Suspends the program's stack until the page's dialog is closed.
  lumarow_message_box: function (text, caption) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.messageBox(UTF8ToString(text), UTF8ToString(caption), function () { wakeUp(); });
    });
  },
  // Suspends the program's stack until the page's next task (start-up
  // only: see WebShell::YieldWhileStarting).
  lumarow_yield: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.nextTask().then(function () { wakeUp(); });
    });
  },
  // The window's description for the page's accessibility layer (see
  // WebShell::AccessChanged): begin, each node, the nodes whose children
  // came or went, end; an update changes one kept node; then the node the
  // input pressed and what to announce.
  lumarow_access_begin: function (count) {
    Module.page.access.begin(count);
  },
  lumarow_access_node: function (index, role, name, left, top, right, bottom, parent, previous,
                                 checked, pressable, rows, columns, row, column) {
    Module.page.access.node(index, {
      role: UTF8ToString(role), name: UTF8ToString(name), rect: [left, top, right, bottom],
      parent: parent, previous: previous, checked: checked !== 0, pressable: pressable !== 0,
      rows: rows, columns: columns, row: row, column: column,
    });
  },
  lumarow_access_restructured: function (index) {
    Module.page.access.restructured(index);
  },
  lumarow_access_end: function () {
    Module.page.access.end();
  },
  lumarow_access_update: function (index, name, checked, pressable, left, top, right, bottom,
                                   rows, columns) {
    Module.page.access.update(index, {
      name: UTF8ToString(name), checked: checked !== 0, pressable: pressable !== 0,
      rect: [left, top, right, bottom], rows: rows, columns: columns,
    });
  },
  lumarow_access_pressed: function (index) {
    Module.page.access.pressed(index);
  },
  lumarow_access_announce: function (texts, count) {
    var list = [];
    for (var i = 0; i < count; i++) list.push(UTF8ToString(HEAPU32[(texts >> 2) + i]));
    Module.page.access.announce(list);
  },
  lumarow_ended: function (exitCode) {
    Module.page.ended(exitCode);
  },
});
