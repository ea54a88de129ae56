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
  // The changed rectangle of 0x00RRGGBB words, as the canvas's RGBA bytes.
  lumarow_present: function (pixels, stride, left, top, right, bottom) {
    var w = right - left, h = bottom - top;
    var image = new ImageData(w, h);
    var out = new Uint32Array(image.data.buffer);
    for (var y = 0; y < h; y++) {
      var row = (pixels >> 2) + (top + y) * stride + left;
      for (var x = 0; x < w; x++) {
        var p = HEAPU32[row + x];
        // Little-endian RGBA bytes: alpha high, red low.
        out[y * w + x] = 0xff000000 | ((p & 0xff) << 16) | (p & 0xff00) | ((p >> 16) & 0xff);
      }
    }
    Module.page.present(image, left, top);
  },
  // Suspends the program's stack until the page's dialog is closed.
  lumarow_message_box: function (text, caption) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.messageBox(UTF8ToString(text), UTF8ToString(caption), function () { wakeUp(); });
    });
  },
  lumarow_ended: function (exitCode) {
    Module.page.ended(exitCode);
  },
});
