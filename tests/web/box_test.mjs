// The message boxes in a build of another type (make test-web runs it on an
// unoptimised Debug build): the box suspends the program's stack through
// every function between the page's call and the box, and none of them may
// be missed whatever the optimiser inlined. Help and About open, close, and
// the program takes input again.
//
// Usage: node box_test.mjs SITE
//   SITE: a built site (build-wasm-debug/site).
import { chromium } from 'playwright-core';
import { CHROMIUM, serve } from './browser.mjs';
import { assert, check, finish } from './checks.mjs';

const [SITE] = process.argv.slice(2);
if (!SITE) {
  console.error('usage: node box_test.mjs SITE');
  process.exit(2);
}

const site = await serve(SITE);
const browser = await chromium.launch(CHROMIUM);
const page = await browser.newPage();
page.setDefaultTimeout(10000);
await page.goto(site.url);
await page.waitForFunction(() => document.body.dataset.lumarow !== 'starting');

const state = () => page.evaluate(() => document.body.dataset.lumarow);
const caption = () => page.evaluate(() => {
  const box = document.getElementById('box');
  return box.open ? document.getElementById('box-caption').textContent : null;
});

await check(`Help and About open and close twice each, and the program goes on (${SITE})`, async () => {
  assert((await state()) === 'running', `the page is ${await state()}`);
  for (let round = 0; round < 2; round++) {
    for (const [item, close] of [['Help', 'Enter'], ['About', 'OK']]) {
      await page.getByRole('menuitem', { name: 'Help' }).first().click();
      await page.getByRole('menuitem', { name: item }).last().click();
      await page.waitForFunction(() => document.getElementById('box').open);
      assert((await caption()) === item, `the box's caption is "${await caption()}", not ${item}`);
      if (close === 'OK') await page.getByRole('button', { name: 'OK' }).click();
      else await page.keyboard.press('Enter');
      await page.waitForFunction(() => !document.getElementById('box').open);
      // The program's handler returns once the box's 'close' has let it go.
      await page.waitForTimeout(100);
      assert((await state()) === 'running', `after ${item}, the page is ${await state()}`);
    }
  }
  // A click on the middle cell plays: the program takes input after the boxes.
  const canvas = page.locator('#canvas');
  const before = await canvas.screenshot();
  const b = await canvas.boundingBox();
  await page.mouse.click(b.x + (b.width * 177) / 548, b.y + (b.height * 187) / 370);
  await page.waitForTimeout(300);
  assert(!(await canvas.screenshot()).equals(before), 'a click on the board after the boxes changed nothing');
  assert((await state()) === 'running', `after the click, the page is ${await state()}`);
});

await browser.close();
await site.close();
finish('message box');
