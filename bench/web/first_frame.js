// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up and download of the lab's page beside a bare Qt window's, in headless Chromium:
//   node first_frame.js LAB_URL BARE_URL [RUNS]
// For each page: the time from the start of navigation to the window's first frame (the
// program's "first-frame" mark), its median and best over RUNS fresh browser contexts (no
// cache, the two pages in turn), and the bytes the page transferred. Prints a table; asserts nothing.
'use strict';

const { execFileSync } = require('node:child_process');
const { chromium } = require('playwright-core');

const [labUrl, bareUrl, runsText] = process.argv.slice(2);
const runs = Number(runsText || 15);

function chromiumPath() {
  if (process.env.LAB_CHROMIUM) return process.env.LAB_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'],
    { encoding: 'utf8' }).trim();
}

async function once(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  let bytes = 0;
  page.on('response', async (response) => {
    const sizes = await response.request().sizes().catch(() => null);
    if (sizes) bytes += sizes.responseBodySize + sizes.responseHeadersSize;
  });
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName('first-frame').length > 0,
    null, { timeout: 60000 });
  // The frame the mark was made for is the next one the browser draws.
  const frame = await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() =>
    resolve(performance.getEntriesByName('first-frame')[0].startTime))));
  await page.waitForTimeout(200);
  await context.close();
  return { frame, bytes };
}

async function main() {
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
  // The two pages take turns, so a change in the machine's load falls on both alike.
  const pages = [['lab', labUrl], ['bare window', bareUrl]];
  const times = { lab: [], 'bare window': [] };
  const bytes = {};
  for (const [, url] of pages) await once(browser, url); // the browser's own warm-up
  for (let i = 0; i < runs; i++) {
    for (const [name, url] of pages) {
      const run = await once(browser, url);
      times[name].push(run.frame);
      bytes[name] = run.bytes;
    }
  }
  const results = {};
  for (const [name] of pages) {
    const sorted = times[name].sort((a, b) => a - b);
    results[name] = { median: sorted[Math.floor(sorted.length / 2)], best: sorted[0], bytes: bytes[name] };
  }
  await browser.close();
  console.log('page          first frame: median   best    transferred');
  for (const [name, r] of Object.entries(results)) {
    console.log(`${name.padEnd(14)}${(r.median / 1000).toFixed(3).padStart(18)} s` +
      `${(r.best / 1000).toFixed(3).padStart(7)} s ${(r.bytes / 1e6).toFixed(2).padStart(8)} MB`);
  }
  const ratio = results.lab.median / results['bare window'].median;
  console.log(`lab / bare window, first frame: ${ratio.toFixed(2)}`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
