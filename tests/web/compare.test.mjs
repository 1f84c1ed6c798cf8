// The web page against the program's own page model: for each script of
// keys, typed into the page all at once, xterm.js must show the very page
// the scripted console does (tests/web/page_dump.cpp), cell by cell and
// colour by colour, with the cursor in the same place.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';

import { launch, TovekPage } from './browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const pageDump = process.env.TOVEK_PAGE_DUMP ?? path.join(root, 'build', 'release', 'tests', 'tovek_page_dump');

// PC colour to the ECMA-48 colour number xterm.js reports (bright ones 8-15).
const kEcma48 = [0, 4, 2, 6, 1, 5, 3, 7];
const foreground = (attr) => (attr & 0x08) + kEcma48[attr & 0x07];
const background = (attr) => kEcma48[(attr >> 4) & 0x07];

function expected(keys) {
  return JSON.parse(execFileSync(pageDump, { input: keys, encoding: 'utf8' }));
}

// Each design's input page and its drawing, then its notes.
const designs = [
  ['0', '14.2'], ['1', '14.2'], ['2', '14.2'], ['3', '14.2'], ['4', '14.2'], ['5', '14.2'],
  ['6', '14.2'], ['7', '14.2'], ['8', '14.2'], ['9', '14\r28'], ['10', '14.2'], ['11', ''],
  ['12', '14.2\r20'], ['13', '7.15'],
];
const scripts = [
  ['title', ''],
  ['menu', '\r'],
  ...designs.flatMap(([selection, entries]) => {
    const page = `\r${selection}\r${entries ? `${entries}\r` : ''}`;
    return [
      [`design ${selection}`, page],
      [`notes ${selection}`, `${page}\r`],
    ];
  }),
  ['about', '\r14\r'],
  ['sunrise', '\r15\r51.5\r0\r80\r'],
  ['polar day', '\r15\r70\r20\r172\r'],
  ['quarter wave', '\r16\r100\r50\r'],
  ['solar flux', '\r17\r1\r150\r'],
  ['sunspots', '\r17\r2\r100\r'],
  ['find L', '\r18\r1\r100\r7000\r'],
  ['find F, wider than its field', '\r18\r3\r10\r100\r'],
  ['transmission line', '\r19\r1\r600\r'],
  ['line length', '\r19\r3\r14.2\r0.66\r'],
  ['red page', '\r666\r'],
  ['exit page', '\r99\r'],
  ['run-time error', '\r0\r14,2\r'],
  ['overflow', '\r18\r3\r1e38\r1e38\r'],
  ['entry errors scroll the page', `\r0\r${'31\r'.repeat(12)}`],
  ['editing keys', '\r0\r99\x7f\x7f14.27\x7f\r'],
  ['Esc then a key', '\r0\r14.2\x1b7\r'],
  ['break key', '\r0\r1\x03'],
];

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

for (const [name, keys] of scripts) {
  test(name, async () => {
    const want = expected(keys);
    const tovek = await TovekPage.open(browser);
    await tovek.input(keys);
    const cells = await tovek.cells();
    const faults = [];
    for (let y = 0; y < 25; ++y) {
      const glyphs = [...want.rows[y]];
      for (let x = 0; x < 80; ++x) {
        const cell = cells[y][x];
        const attr = want.attrs[y][x];
        const wanted = { ch: glyphs[x], fg: foreground(attr), bg: background(attr) };
        if (cell.ch !== wanted.ch || cell.fg !== wanted.fg || cell.bg !== wanted.bg) {
          faults.push(`${x + 1},${y + 1}: ${JSON.stringify(cell)} for ${JSON.stringify(wanted)}`);
        }
      }
    }
    assert.deepEqual(faults.slice(0, 10), [], `page:\n${(await tovek.rows()).join('\n')}`);
    assert.deepEqual(await tovek.cursor(), want.cursor);
    assert.equal((await tovek.watch()).status, want.status);
    await tovek.page.close();
  });
}
