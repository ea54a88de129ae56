// The bare page's one script: the start-up picture into the canvas, in
// whole blocks as the game's page draws it, and the frame marked.
'use strict';
const canvas = document.getElementById('canvas');
const k = Math.max(1, Math.floor(devicePixelRatio || 1));
canvas.style.display = 'block';
canvas.style.imageRendering = 'pixelated';
canvas.style.width = (canvas.width * k) / (devicePixelRatio || 1) + 'px';
const picture = new Image();
picture.onload = () => {
  canvas.getContext('2d', { alpha: false }).drawImage(picture, 0, 0);
  requestAnimationFrame(() => performance.mark('lumarow-full-frame'));
};
picture.src = 'startup.bmp';
