// Figures for the web page (./dev.sh bench-web): the single file's size and
// gzip size, the time from loading it to the title waiting for a key in
// headless Chromium, and the time for 10,000 L C F calculations typed in
// at once.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { buildDir, launch, singleFile, TovekPage } from '../tests/web/browser.mjs';

const kLoads = 10;
const kCalculations = 10000;

const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function sizes() {
  const html = fs.readFileSync(singleFile);
  const gzip = zlib.gzipSync(html, { level: 9 }).length;
  const wasm = fs.statSync(path.join(buildDir, 'wasm', 'tovek.wasm')).size;
  console.log('Single file build/web/tovek.html');
  console.log(`  size              ${kib(html.length)} (${html.length} bytes; target <= 1536 KiB)`);
  console.log(`  gzip -9           ${kib(gzip)} (${gzip} bytes)`);
  console.log(`  of it WebAssembly ${kib(wasm)} before base64`);
}

async function startUp(browser) {
  const times = [];
  for (let i = 0; i < kLoads; ++i) {
    const tovek = await TovekPage.open(browser);
    times.push((await tovek.watch()).firstIdleAt);
    await tovek.page.close();
  }
  console.log(`Load to the title waiting for a key (file://, ${kLoads} loads)`);
  console.log(`  median ${median(times).toFixed(1)} ms, best ${Math.min(...times).toFixed(1)} ms, ` +
    `worst ${Math.max(...times).toFixed(1)} ms`);
}

async function calculations(browser) {
  // Find F from L = 10 uH and C = 100 pF, again and again; the last one
  // stays on its result page.
  const keys = '\r18\r3\r' + '10\r100\r0\r'.repeat(kCalculations - 1) + '10\r100\r';
  const tovek = await TovekPage.open(browser);
  const ms = await tovek.page.evaluate(async (typed) => {
    const start = performance.now();
    window.tovek.term.input(typed, true);
    await window.tovek.whenIdle();
    return performance.now() - start;
  }, keys);
  const rows = await tovek.rows();
  if (!rows.includes(' Frequency   <F> = 5032.921 kHz')) {
    throw new Error(`the last calculation is not on the page:\n${rows.join('\n')}`);
  }
  console.log(`${kCalculations} L C F calculations typed in at once (${keys.length} keys)`);
  console.log(`  ${ms.toFixed(0)} ms in all, ${((ms * 1000) / kCalculations).toFixed(1)} us each`);
  await tovek.page.close();
}

sizes();
const browser = await launch();
try {
  await startUp(browser);
  await calculations(browser);
} finally {
  await browser.close();
}
