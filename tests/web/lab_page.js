// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The lab's web folder in a real Chromium, driven with Playwright as a pupil drives it:
//   node lab_page.js URL LAYOUT REFERENCES OUT
// URL serves the folder; LAYOUT is lab_layout_dump's output; REFERENCES holds the desktop
// build's window after the same clicks (lab_bench_reference): full@1.png, full@2.png; OUT gets a
// screenshot of each step and the report the page downloaded. Chromium is the one on PATH, or
// LAB_CHROMIUM.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { chromium } = require('playwright-core');

const [url, layoutFile, references, out] = process.argv.slice(2);
if (!out) {
  console.error('usage: node lab_page.js URL LAYOUT REFERENCES OUT');
  process.exit(2);
}

// lay_NAME="x y w h" lines, as the desktop's real-window tests read them.
const layout = {};
for (const line of fs.readFileSync(layoutFile, 'utf8').split('\n')) {
  const match = /^lay_(\w+)="([-\d ]+)"$/.exec(line);
  if (match) layout[match[1]] = match[2].split(' ').map(Number);
}
const [, , windowWidth, windowHeight] = layout.window;
const centre = (name) => {
  const [x, y, w, h] = layout[name];
  return [x + Math.floor(w / 2), y + Math.floor(h / 2)];
};
// Points of the bench drawing, in the window: the plugs of 2, 2 and 5 Ω (the box then holds 1 Ω,
// and the needle goes to the end of the scale) and the switch.
const plugs = [[680, 176], [680, 200], [680, 224]];
const switchPoint = [96, 246];
const settleMs = 3000;
// The answers for 1 Ω: a division, the reading, the limit.
const rightAnswers = ['0,05', '2', '2'];

function chromiumPath() {
  if (process.env.LAB_CHROMIUM) return process.env.LAB_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no Chromium on PATH: install chromium, or set LAB_CHROMIUM');
}

let browser;
let helper; // a blank page that decodes screenshots and counts their pixels
const failures = [];

async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    console.log(`PASS ${name} (${Date.now() - started} ms)`);
  } catch (error) {
    failures.push(name);
    console.log(`FAIL ${name}: ${error.stack || error}`);
  }
}

// The page of a new browser context, its console watched: any error fails the check.
async function openLab(options = {}, address = url, beforeStart = null) {
  const context = await browser.newContext({
    viewport: { width: 1280, height: 800 },
    deviceScaleFactor: 1,
    locale: 'ru-RU',
    acceptDownloads: true,
    ...options,
  });
  if (beforeStart) await context.addInitScript(beforeStart);
  const page = await context.newPage();
  page.errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') page.errors.push(message.text());
  });
  page.on('pageerror', (error) => page.errors.push(String(error)));
  page.on('requestfailed', (request) => page.errors.push(`failed: ${request.url()}`));
  await page.goto(address);
  await page.waitForFunction(() => performance.getEntriesByName('first-frame').length > 0,
    null, { timeout: 60000 });
  await page.waitForTimeout(300);
  return page;
}

// Where the window's top-left corner is in the browser window: the page centres the lab's
// drawing element, which is the window.
async function windowOrigin(page) {
  return page.evaluate(() => {
    const screen = document.getElementById('screen').getBoundingClientRect();
    return [screen.left, screen.top];
  });
}

async function at(page, point) {
  const [x, y] = await windowOrigin(page);
  return [x + point[0], y + point[1]];
}

async function click(page, point) {
  const [x, y] = await at(page, point);
  await page.mouse.click(x, y);
  await page.waitForTimeout(150);
}

async function tap(page, point) {
  const [x, y] = await at(page, point);
  await page.touchscreen.tap(x, y);
  await page.waitForTimeout(150);
}

async function shot(page, name) {
  const [left, top] = await windowOrigin(page);
  const [x, y] = await page.evaluate(([left, top]) =>
    [left + window.scrollX, top + window.scrollY], [left, top]);
  const image = await page.screenshot({
    clip: { x, y, width: windowWidth, height: windowHeight },
    path: path.join(out, `${name}.png`),
  });
  return image.toString('base64');
}

// Runs in the helper page: the screenshot's pixels in a rectangle of window coordinates.
async function measure(image, rect, how) {
  return helper.evaluate(async ({ image, rect, how }) => {
    const decode = async (data) => {
      const picture = new Image();
      picture.src = `data:image/png;base64,${data}`;
      await picture.decode();
      const canvas = document.createElement('canvas');
      canvas.width = picture.width;
      canvas.height = picture.height;
      const context = canvas.getContext('2d');
      context.drawImage(picture, 0, 0);
      return context.getImageData(0, 0, picture.width, picture.height);
    };
    const a = await decode(image);
    const b = how.reference ? await decode(how.reference) : null;
    const s = how.scale || 1;
    let count = 0;
    let total = 0;
    const colours = new Set();
    for (let y = rect[1] * s; y < (rect[1] + rect[3]) * s; y++) {
      for (let x = rect[0] * s; x < (rect[0] + rect[2]) * s; x++) {
        if (how.skip && x >= how.skip[0] * s && x < (how.skip[0] + how.skip[2]) * s &&
            y >= how.skip[1] * s && y < (how.skip[1] + how.skip[3]) * s) continue;
        const i = (y * a.width + x) * 4;
        const rgb = (a.data[i] << 16) | (a.data[i + 1] << 8) | a.data[i + 2];
        total++;
        colours.add(rgb);
        if (b) {
          const j = (y * b.width + x) * 4;
          if (a.data[i] !== b.data[j] || a.data[i + 1] !== b.data[j + 1] ||
              a.data[i + 2] !== b.data[j + 2]) count++;
        } else if (how.colour !== undefined && rgb === how.colour) {
          count++;
        }
      }
    }
    return { count, total, colours: colours.size, size: [a.width, a.height] };
  }, { image, rect, how });
}

async function expectVerdict(page, colour, name) {
  const [x, y] = layout.Lbl_prav;
  const area = [x - 3, y - 3, 122, 24];
  const other = colour === 0x008000 ? 0xff0000 : 0x008000;
  let wanted;
  let unwanted;
  for (let tries = 0; tries < 50; tries++) {
    const image = await shot(page, name);
    wanted = (await measure(image, area, { colour })).count;
    unwanted = (await measure(image, area, { colour: other })).count;
    if (wanted >= 20 && unwanted === 0) return image;
    await page.waitForTimeout(100);
  }
  assert.fail(`verdict in #${colour.toString(16)}: ${wanted} such pixels, ${unwanted} of the other`);
}

async function typeInto(page, field, text) {
  await click(page, centre(field));
  await page.keyboard.press('Control+A');
  await page.keyboard.type(text, { delay: 20 });
}

// The bench as the desktop draws it after the same clicks: every pixel of the drawing but the
// resistance's digits, which each build's font engine draws in its own way.
async function expectBench(image, scale, name) {
  const reference = fs.readFileSync(path.join(references, `full@${scale}.png`)).toString('base64');
  const result = await measure(image, layout.Img_osn, { reference, scale, skip: layout.Lbl_Rm });
  assert.equal(result.size[0], windowWidth * scale, 'screenshot width');
  assert.ok(result.colours > 50, `${name}: the bench is drawn (${result.colours} colours)`);
  assert.equal(result.count, 0, `${name}: ${result.count} of ${result.total} bench pixels differ ` +
    'from the desktop build\'s');
}

async function noErrors(page) {
  assert.deepEqual(page.errors, [], `console errors: ${page.errors.join(' | ')}`);
}

async function main() {
  fs.mkdirSync(out, { recursive: true });
  browser = await chromium.launch({
    executablePath: chromiumPath(),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--use-gl=swiftshader',
      '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
  helper = await (await browser.newContext()).newPage();

  await check('by mouse: the task, the plugs, the switch, full scale, right and wrong answers',
    async () => {
      const page = await openLab();
      const splash = await shot(page, 'mouse-1-splash');
      assert.ok((await measure(splash, layout.window, {})).colours > 50, 'the splash is drawn');
      await click(page, centre('Button2'));
      await click(page, centre('Button8'));
      for (const plug of plugs) await click(page, plug);
      await click(page, switchPoint);
      await page.waitForTimeout(settleMs);
      await expectBench(await shot(page, 'mouse-2-full-scale'), 1, 'mouse');
      const table = layout.Tbl_izm;
      const before = await measure(await shot(page, 'mouse-3-before'), table, { colour: 0x000000 });
      await typeInto(page, 'Ed_cen', rightAnswers[0]);
      await typeInto(page, 'Ed_pok', rightAnswers[1]);
      await typeInto(page, 'Ed_pred', rightAnswers[2]);
      await click(page, centre('Button6'));
      const right = await expectVerdict(page, 0x008000, 'mouse-4-right');
      const after = await measure(right, table, { colour: 0x000000 });
      assert.ok(after.count > before.count + 10, `the table's row is filled (${before.count} ` +
        `black pixels, then ${after.count})`);
      await typeInto(page, 'Ed_pok', '1,5');
      await click(page, centre('Button6'));
      await expectVerdict(page, 0xff0000, 'mouse-5-wrong');
      await noErrors(page);
      await page.context().close();
    });

  await check('by keyboard: Tab along the page, Space on the controls, Return checks', async () => {
    const page = await openLab();
    await click(page, centre('Button2'));
    const press = async (key, times = 1) => {
      for (let i = 0; i < times; i++) {
        await page.keyboard.press(key);
        await page.waitForTimeout(40);
      }
    };
    // From «Эксперимент»: the rest of the row, then the tasks, the plugs, the switch.
    await press('Tab', 3 + 3 + 2);
    await press('Space'); // the plug of the first 2 Ω
    await press('Tab');
    await press('Space');
    await press('Tab');
    await press('Space'); // 5 Ω
    await press('Tab');
    await press('Space'); // the switch
    await press('Tab', 2); // past the needle, into the division: no focus frame on the bench
    await page.waitForTimeout(settleMs);
    await expectBench(await shot(page, 'keyboard-1-full-scale'), 1, 'keyboard');
    await page.keyboard.type(rightAnswers[0], { delay: 20 });
    await press('Tab');
    await page.keyboard.type(rightAnswers[1], { delay: 20 });
    await press('Tab');
    await page.keyboard.type(rightAnswers[2], { delay: 20 });
    await press('Enter');
    await expectVerdict(page, 0x008000, 'keyboard-2-right');
    await noErrors(page);
    await page.context().close();
  });

  await check('by touch: a tap inserts a plug, presses the switch and the buttons', async () => {
    const page = await openLab({ hasTouch: true });
    await tap(page, centre('Button2'));
    for (const plug of plugs) await tap(page, plug);
    await tap(page, switchPoint);
    await page.waitForTimeout(settleMs);
    await expectBench(await shot(page, 'touch-1-full-scale'), 1, 'touch');
    await tap(page, centre('Ed_cen'));
    await page.keyboard.type(rightAnswers[0], { delay: 20 });
    await tap(page, centre('Ed_pok'));
    await page.keyboard.type(rightAnswers[1], { delay: 20 });
    await tap(page, centre('Ed_pred'));
    await page.keyboard.type(rightAnswers[2], { delay: 20 });
    await tap(page, centre('Button6'));
    await expectVerdict(page, 0x008000, 'touch-2-right');
    await noErrors(page);
    await page.context().close();
  });

  await check('at twice the pixels: the bench as the desktop draws it at scale 2', async () => {
    const page = await openLab({ deviceScaleFactor: 2 });
    await click(page, centre('Button2'));
    for (const plug of plugs) await click(page, plug);
    await click(page, switchPoint);
    await page.waitForTimeout(settleMs);
    await expectBench(await shot(page, 'scale2-1-full-scale'), 2, 'scale 2');
    await noErrors(page);
    await page.context().close();
  });

  await check('a small page scrolls to every control, and «Закрыть» ends on a page to start again',
    async () => {
      const page = await openLab({ viewport: { width: 800, height: 500 } });
      const room = await page.evaluate(() =>
        [document.documentElement.scrollWidth, document.documentElement.scrollHeight]);
      assert.ok(room[0] >= windowWidth && room[1] >= windowHeight,
        `the page scrolls to the whole window (${room})`);
      await page.evaluate(() => window.scrollTo(10000, 10000));
      const scrolled = await page.evaluate(() => [window.scrollX, window.scrollY,
        getComputedStyle(document.body).overflow]);
      await click(page, centre('Button5'));
      await page.waitForSelector('#ended:not([hidden])', { timeout: 10000 }).catch((error) => {
        throw new Error(`no end page after «Закрыть» on the page scrolled to ${scrolled}: ${error}`);
      });
      assert.equal(await page.textContent('#again'), 'Начать заново');
      await page.click('#again');
      await page.waitForFunction(() => performance.getEntriesByName('first-frame').length > 0,
        null, { timeout: 60000 });
      assert.equal(await page.isHidden('#ended'), true, 'the lab again');
      await noErrors(page);
      await page.context().close();
    });

  await check('the report: the filled row goes into a PDF the browser downloads', async () => {
    const page = await openLab();
    await click(page, centre('Button2'));
    for (const plug of plugs) await click(page, plug);
    await click(page, switchPoint);
    await page.waitForTimeout(settleMs);
    await typeInto(page, 'Ed_cen', rightAnswers[0]);
    await typeInto(page, 'Ed_pok', rightAnswers[1]);
    await typeInto(page, 'Ed_pred', rightAnswers[2]);
    await click(page, centre('Button6'));
    await expectVerdict(page, 0x008000, 'report-1-right');
    await click(page, centre('reportButton'));
    await shot(page, 'report-2-page');
    const [downloaded] = await Promise.all([
      page.waitForEvent('download', { timeout: 20000 }),
      click(page, centre('savePdfButton')),
    ]);
    const file = path.join(out, downloaded.suggestedFilename());
    await downloaded.saveAs(file);
    const head = fs.readFileSync(file).subarray(0, 5).toString('latin1');
    assert.equal(head, '%PDF-', 'a PDF');
    await shot(page, 'report-3-saved');
    await noErrors(page);
    await page.context().close();
  });

  for (const [name, locale, address, expected] of [
    ['English by the browser\'s language', 'en-US', url, 'en'],
    ['Russian by the browser\'s language', 'ru-RU', url, 'ru'],
    ['English by the address, over a Russian browser', 'ru-RU', `${url}?lang=en`, 'en'],
    ['a language the lab does not speak: Russian', 'de-DE', url, 'ru'],
  ]) {
    await check(name, async () => {
      const page = await openLab({ locale }, address);
      await shot(page, `language-${locale}-${expected}`);
      await click(page, centre('Button5'));
      await page.waitForSelector('#ended:not([hidden])', { timeout: 10000 });
      assert.equal(await page.evaluate(() => document.body.dataset.labLanguage), expected);
      await noErrors(page);
      await page.context().close();
    });
  }

  await browser.close();
  if (failures.length) {
    console.log(`${failures.length} failed: ${failures.join('; ')}`);
    process.exit(1);
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
