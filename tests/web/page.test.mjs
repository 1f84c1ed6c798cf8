// The single-file page in headless Chromium: what it shows, the keys it
// takes, the ways a run ends and the run after that.
import assert from 'node:assert/strict';
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { fileUrl, kBlack, kBlue, kLightGrey, launch, siteDir, singleFile, TovekPage } from './browser.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

async function open(url) {
  const page = await TovekPage.open(browser, url);
  return page;
}

// Cells whose background or foreground is not the one expected, as
// "col,row" strings (empty when the whole page is right).
function offColour(cells, bg, fg = kLightGrey) {
  const off = [];
  cells.forEach((row, y) =>
    row.forEach((cell, x) => {
      if (cell.bg !== bg || cell.fg !== fg) off.push(`${x + 1},${y + 1}`);
    }),
  );
  return off;
}

const kTitleRow = '          ║                    TOVEK v1.6                      ║';
const kMenuBoxRow = '          ║ <4> Bobtail Curtain         ╟─────────────────────────────╢';

test('title and menu: their text, the blue page and the cursor', async () => {
  const tovek = await open();
  assert.equal(await tovek.row(7), '          ╔════════════════════════════════════════════════════╗');
  assert.equal(await tovek.row(9), kTitleRow);
  assert.equal(await tovek.row(17), '                          <enter> to continue...');
  assert.deepEqual(await tovek.cursor(), { col: 49, row: 17 });
  assert.deepEqual(offColour(await tovek.cells(), kBlue), []);

  await tovek.press('Enter');
  await tovek.idle();
  assert.equal(await tovek.row(5), '          ╔═══════════════════════════════════════════════════════════╗');
  assert.equal(await tovek.row(12), kMenuBoxRow);
  assert.equal(await tovek.row(22), '          Selection:');
  assert.deepEqual(await tovek.cursor(), { col: 22, row: 22 });
  assert.deepEqual(offColour(await tovek.cells(), kBlue), []);
  assert.deepEqual(tovek.errors, []);
});

test('selection 0 at 14.2 MHz gives the Zepp its length', async () => {
  const tovek = await open();
  await tovek.enter('', '0', '14.2');
  const rows = await tovek.rows();
  assert.ok(rows.includes(' Dimensions: A = 44.35 ft  <13.52 m>'), rows.join('\n'));
  assert.equal(rows[16], ' <enter> for Main Menu...');
});

test('entry error: the tone, the message and the prompt again; the keys that edit', async () => {
  const tovek = await open();
  await tovek.enter('', '0', '31');
  const { tones } = await tovek.watch();
  // Requested, and started through Web Audio.
  assert.deepEqual(tones, [{ hertz: 800, ms: 50, sounded: true }]);
  let rows = await tovek.rows();
  const error = rows.indexOf(' Entry error!  Must be < 30');
  assert.ok(error > 0, rows.join('\n'));
  assert.equal(rows[error + 1], '');
  const prompt = ' Enter design frequency <mhz>: ';
  assert.equal(rows[error + 2], prompt.trimEnd());

  // Ctrl-F brings the refused 31 back; a lone Esc erases it, Backspace
  // one character.
  await tovek.press('f', 'Control');
  await tovek.idle();
  assert.equal(await tovek.row(error + 3), `${prompt}31`);
  await tovek.press('Escape');
  await tovek.idle();
  assert.equal(await tovek.row(error + 3), prompt.trimEnd());
  assert.deepEqual(await tovek.cursor(), { col: prompt.length + 1, row: error + 3 });
  await tovek.type('14.27');
  await tovek.press('Backspace');
  await tovek.press('Enter');
  await tovek.idle();
  rows = await tovek.rows();
  assert.ok(rows.includes(' Dimensions: A = 44.35 ft  <13.52 m>'), rows.join('\n'));
});

test('14,2 ends the run with run-time error 106', async () => {
  const tovek = await open();
  await tovek.enter('', '0', '14,2');
  const rows = await tovek.rows();
  assert.ok(rows.includes('Runtime error 106 at 0000:0000.'), rows.join('\n'));
  assert.equal((await tovek.watch()).status, 106);
  assert.equal(await tovek.againLine(), 'press Enter to start again');
});

test('Ctrl-C ends the run with ^C and status 255', async () => {
  const tovek = await open();
  await tovek.enter('');
  await tovek.type('1');
  await tovek.press('c', 'Control');
  await tovek.idle();
  assert.equal(await tovek.row(22), '          Selection: 1^C');
  assert.equal(await tovek.row(23), '');
  assert.equal((await tovek.watch()).status, 255);
  assert.equal(await tovek.againLine(), 'press Enter to start again');
});

test('sunrise and sunset for 51.5 N, 0 W on day 80', async () => {
  const tovek = await open();
  await tovek.enter('', '15', '51.5', '0', '80');
  const rows = await tovek.rows();
  assert.ok(rows.includes(' SunRise = 601 UTC'), rows.join('\n'));
  assert.ok(rows.includes(' SunSet  = 1813 UTC'), rows.join('\n'));
});

test('after the end, Enter starts a run just like a fresh one', async () => {
  const tovek = await open();
  const freshTitle = await tovek.cells();
  await tovek.enter('', '99');
  const { status, runs } = await tovek.watch();
  assert.equal(status, 0);
  assert.equal(runs, 1);
  assert.equal(await tovek.row(2), ' Thank you for choosing Tovek...');
  assert.deepEqual(offColour(await tovek.cells(), kBlack), []);
  assert.equal(await tovek.againLine(), 'press Enter to start again');

  // Only Enter starts again.
  await tovek.type('0');
  await tovek.idle();
  assert.equal((await tovek.watch()).runs, 1);
  await tovek.press('Enter');
  await tovek.idle();
  assert.equal((await tovek.watch()).runs, 2);
  assert.equal(await tovek.againLine(), '');
  assert.deepEqual(await tovek.cells(), freshTitle);
  assert.deepEqual(await tovek.cursor(), { col: 49, row: 17 });

  await tovek.enter('', '0', '14.2');
  assert.ok((await tovek.rows()).includes(' Dimensions: A = 44.35 ft  <13.52 m>'));
});

test('the single file asks for nothing beyond itself', async () => {
  const tovek = await open();
  await tovek.enter('', '0', '14.2');
  assert.deepEqual(tovek.requests, [fileUrl(singleFile)]);
  assert.deepEqual(tovek.errors, []);
});

test('the site folder serves the same page', async () => {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm' };
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(siteDir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(siteDir) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' });
    response.end(fs.readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  try {
    const tovek = await open(`http://127.0.0.1:${server.address().port}/`);
    assert.equal(await tovek.row(9), kTitleRow);
    await tovek.enter('', '0', '14.2');
    assert.ok((await tovek.rows()).includes(' Dimensions: A = 44.35 ft  <13.52 m>'));
    assert.ok(tovek.requests.some((url) => url.endsWith('/assets/tovek.wasm')));
    assert.deepEqual(tovek.errors, []);
  } finally {
    server.close();
  }
});
