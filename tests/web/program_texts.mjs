// What the browser tests read from the program's own sources: the texts of
// its message boxes, and the picture's fixed texts with their places.
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const SOURCE = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const read = (path) => readFileSync(join(SOURCE, path), 'utf8');

// A string constant of app/texts.h (HELP_TEXT, ABOUT_TEXT), its pieces joined.
export function programText(name) {
  const body = read('app/texts.h').match(new RegExp(`${name} =([^;]*);`))[1];
  return [...body.matchAll(/"((?:[^"\\]|\\.)*)"/g)].map((m) => JSON.parse(`"${m[1]}"`)).join('');
}

// The background picture's texts in reading order, each with the box of its
// ink in game pixels (res/picture_texts.h, written by the picture generator).
export const PICTURE_TEXTS = [...read('res/picture_texts.h')
  .matchAll(/\{"((?:[^"\\]|\\.)*)", (\d+), (\d+), (\d+), (\d+)\}/g)]
  .map((m) => ({ text: JSON.parse(`"${m[1]}"`), rect: m.slice(2).map(Number) }));
