// Headless Chromium on the built page, through puppeteer-core and the
// system's own Chromium (never a downloaded one), with helpers that type
// keys and read xterm.js's buffer as rows, cells and colours.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { fileURLToPath, pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
export const buildDir = process.env.TOVEK_WEB_BUILD ?? path.join(root, 'build', 'web');
export const singleFile = path.join(buildDir, 'tovek.html');
export const siteDir = path.join(buildDir, 'site');

function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this name
    }
  }
  throw new Error('no chromium on PATH (Debian package chromium)');
}

// A fresh profile each time; this machine has no network, and the page
// must need none.
export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tovek-chromium-'));
  const args = [
    '--headless=new',
    '--disable-gpu',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    `--user-data-dir=${profile}`,
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox'); // Chromium refuses root otherwise
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

export const fileUrl = (file) => pathToFileURL(file).href;

// The ECMA-48 colour numbers xterm.js reports for the PC colours used.
export const kBlack = 0;
export const kBlue = 4;
export const kRed = 1;
export const kLightGrey = 7;

// One page of the program, loaded and waiting at its title.
export class TovekPage {
  static async open(browser, url = fileUrl(singleFile)) {
    const page = await browser.newPage();
    const tovek = new TovekPage(page);
    page.on('request', (request) => tovek.requests.push(request.url()));
    page.on('pageerror', (error) => tovek.errors.push(String(error)));
    await page.goto(url);
    await page.waitForFunction(() => window.tovek !== undefined);
    await tovek.idle();
    const failure = await page.evaluate(() => window.tovek.failure);
    if (failure !== null) throw new Error(`the program did not start: ${failure}`);
    return tovek;
  }

  constructor(page) {
    this.page = page;
    this.requests = [];
    this.errors = [];
  }

  // Waits until the program waits for a key and the terminal has shown
  // all it was sent.
  idle() {
    return this.page.evaluate(() => window.tovek.whenIdle());
  }

  // Keys as xterm.js reports them, all at once (as a paste would come).
  async input(data) {
    await this.page.evaluate((d) => window.tovek.term.input(d, true), data);
    await this.idle();
  }

  // Keys through the browser's own key events into xterm.js.
  async press(key, modifier) {
    if (modifier) await this.page.keyboard.down(modifier);
    await this.page.keyboard.press(key);
    if (modifier) await this.page.keyboard.up(modifier);
  }

  async type(text) {
    await this.page.keyboard.type(text);
  }

  // Lines typed and entered one by one, waiting for the program each time.
  async enter(...lines) {
    for (const line of lines) {
      await this.type(line);
      await this.press('Enter');
      await this.idle();
    }
  }

  // The 25 rows as text, trailing blanks removed.
  rows() {
    return this.page.evaluate(() => {
      const buffer = window.tovek.term.buffer.active;
      const rows = [];
      for (let y = 0; y < 25; ++y) {
        rows.push(buffer.getLine(buffer.viewportY + y).translateToString(true).replace(/ +$/, ''));
      }
      return rows;
    });
  }

  async row(n) {
    return (await this.rows())[n - 1];
  }

  // Every cell: its glyph and its colours, -1 for the terminal's own.
  cells() {
    return this.page.evaluate(() => {
      const buffer = window.tovek.term.buffer.active;
      const colour = (palette, value) => (palette ? value : -1);
      const rows = [];
      for (let y = 0; y < 25; ++y) {
        const line = buffer.getLine(buffer.viewportY + y);
        const row = [];
        for (let x = 0; x < 80; ++x) {
          const cell = line.getCell(x);
          row.push({
            ch: cell.getChars() || ' ',
            fg: colour(cell.isFgPalette(), cell.getFgColor()),
            bg: colour(cell.isBgPalette(), cell.getBgColor()),
          });
        }
        rows.push(row);
      }
      return rows;
    });
  }

  // Where the cursor stands, columns and rows counted from 1.
  cursor() {
    return this.page.evaluate(() => {
      const buffer = window.tovek.term.buffer.active;
      return { col: buffer.cursorX + 1, row: buffer.cursorY + 1 };
    });
  }

  watch() {
    return this.page.evaluate(() => ({
      status: window.tovek.status,
      runs: window.tovek.runs,
      tones: window.tovek.tones,
      firstIdleAt: window.tovek.firstIdleAt,
    }));
  }

  // The line under the terminal once a run has ended ('' while hidden).
  againLine() {
    return this.page.evaluate(() => {
      const again = document.getElementById('again');
      return again.hidden ? '' : again.textContent;
    });
  }
}
