// Puts the page together twice from web/index.html:
//   <out>/tovek.html        one file: styles, scripts and the WebAssembly
//                           inlined, so it runs from disk with no network
//   <out>/site/index.html   the same page for static hosting, with its
//                           files in <out>/site/assets/
// Usage: node bundle.mjs --wasm-dir DIR --xterm DIR --out DIR
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));

function options(argv) {
  const wanted = ['--wasm-dir', '--xterm', '--out'];
  const found = {};
  for (let i = 0; i < argv.length; i += 2) {
    if (!wanted.includes(argv[i]) || argv[i + 1] === undefined) usage();
    found[argv[i]] = argv[i + 1];
  }
  if (wanted.some((name) => !(name in found))) usage();
  return { wasmDir: found['--wasm-dir'], xterm: found['--xterm'], out: found['--out'] };
}

function usage() {
  console.error('usage: node bundle.mjs --wasm-dir DIR --xterm DIR --out DIR');
  process.exit(2);
}

const read = (file) => fs.readFileSync(file, 'utf8');
// The source map is not shipped, so its reference goes.
const withoutSourceMap = (js) => js.replace(/\n\/\/# sourceMappingURL=\S+\s*$/, '\n');

// Text inside <script> ends at the first "</script"; "<!--" there changes
// how the rest is parsed. Neither may appear in what is inlined.
function inlineScript(js, what) {
  if (/<\/script|<!--/i.test(js)) throw new Error(`${what} cannot be inlined: it holds </script or <!--`);
  return `<script>\n${js}\n</script>`;
}

function fill(template, styles, scripts) {
  for (const marker of ['<!-- styles -->', '<!-- scripts -->']) {
    if (!template.includes(marker)) throw new Error(`index.html has no ${marker}`);
  }
  return template.replace('<!-- styles -->', () => styles).replace('<!-- scripts -->', () => scripts);
}

const opt = options(process.argv.slice(2));
const files = {
  template: path.join(here, 'index.html'),
  pageJs: path.join(here, 'page.js'),
  pageCss: path.join(here, 'page.css'),
  xtermJs: path.join(opt.xterm, 'lib', 'xterm.js'),
  xtermCss: path.join(opt.xterm, 'css', 'xterm.css'),
  xtermLicence: path.join(opt.xterm, 'LICENSE'),
  tovekJs: path.join(opt.wasmDir, 'tovek.js'),
  tovekWasm: path.join(opt.wasmDir, 'tovek.wasm'),
};
const template = read(files.template);
const xtermJs = withoutSourceMap(read(files.xtermJs));
const licence = read(files.xtermLicence).replaceAll('--', '- -');

const single = fill(
  template,
  `<style>\n${read(files.xtermCss)}\n${read(files.pageCss)}</style>`,
  [
    `<!-- xterm.js, under this licence:\n${licence}-->`,
    inlineScript(xtermJs, 'xterm.js'),
    `<script id="tovek-wasm" type="application/octet-stream">\n` +
      `${fs.readFileSync(files.tovekWasm).toString('base64')}\n</script>`,
    inlineScript(read(files.tovekJs), 'tovek.js'),
    inlineScript(read(files.pageJs), 'page.js'),
  ].join('\n'),
);
fs.mkdirSync(opt.out, { recursive: true });
fs.writeFileSync(path.join(opt.out, 'tovek.html'), single);

const site = path.join(opt.out, 'site');
const assets = path.join(site, 'assets');
fs.rmSync(site, { recursive: true, force: true });
fs.mkdirSync(assets, { recursive: true });
fs.writeFileSync(path.join(assets, 'xterm.js'), xtermJs);
fs.copyFileSync(files.xtermCss, path.join(assets, 'xterm.css'));
fs.copyFileSync(files.xtermLicence, path.join(assets, 'xterm.LICENSE'));
for (const file of [files.pageJs, files.pageCss, files.tovekJs, files.tovekWasm]) {
  fs.copyFileSync(file, path.join(assets, path.basename(file)));
}
fs.writeFileSync(
  path.join(site, 'index.html'),
  fill(
    template,
    ['xterm.css', 'page.css'].map((css) => `<link rel="stylesheet" href="assets/${css}">`).join('\n'),
    ['xterm.js', 'tovek.js', 'page.js'].map((js) => `<script src="assets/${js}"></script>`).join('\n'),
  ),
);
