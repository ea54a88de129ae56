// The module-alone page's one script of its own: once the runtime is
// ready, a blank frame of the game's size, marked as the game's page
// marks its first.
'use strict';
window.Module = {
  onRuntimeInitialized() {
    performance.mark('lumarow-runtime-ready');
    const canvas = document.getElementById('canvas');
    canvas.getContext('2d', { alpha: false }).putImageData(new ImageData(canvas.width, canvas.height), 0, 0);
    requestAnimationFrame(() => performance.mark('lumarow-full-frame'));
  },
};
