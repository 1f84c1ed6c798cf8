// The page around the program: xterm.js as its 80 x 25 terminal, the queue
// of key bytes the program reads, the tone, and the line that offers a new
// run once one has ended. The program reaches all of it through `page`
// (src/app/web_main.cpp); `window.tovek` lets tests and benchmarks watch.
(function () {
  'use strict';

  const kCols = 80;
  const kRows = 25;

  // The PC text palette, in the order of the ECMA-48 colour numbers the
  // renderer sends (SGR 30-37 and 40-47, bright foregrounds 90-97).
  const theme = {
    foreground: '#aaaaaa',
    background: '#000000',
    cursor: '#aaaaaa',
    cursorAccent: '#000000',
    black: '#000000',
    red: '#aa0000',
    green: '#00aa00',
    yellow: '#aa5500',
    blue: '#0000aa',
    magenta: '#aa00aa',
    cyan: '#00aaaa',
    white: '#aaaaaa',
    brightBlack: '#555555',
    brightRed: '#ff5555',
    brightGreen: '#55ff55',
    brightYellow: '#ffff55',
    brightBlue: '#5555ff',
    brightMagenta: '#ff55ff',
    brightCyan: '#55ffff',
    brightWhite: '#ffffff',
  };

  // Eighty cells across the window, within reason; a monospace cell is
  // about 0.6 of the font size wide.
  function fittingFontSize() {
    const width = Math.min(window.innerWidth - 24, 1280);
    return Math.max(8, Math.min(20, Math.floor(width / kCols / 0.6)));
  }

  const term = new Terminal({
    cols: kCols,
    rows: kRows,
    scrollback: 0,
    fontFamily: '"DejaVu Sans Mono", Consolas, monospace',
    fontSize: fittingFontSize(),
    lineHeight: 1,
    theme,
    // The text-mode cursor: a blinking underline.
    cursorStyle: 'underline',
    cursorBlink: true,
    drawBoldTextInBrightColors: false,
  });
  term.open(document.getElementById('terminal'));
  term.focus();
  window.addEventListener('resize', () => {
    term.options.fontSize = fittingFontSize();
  });

  const again = document.getElementById('again');
  const watch = {
    term,
    tones: [],    // every tone the program asked for
    runs: 1,      // runs started, the first included
    status: null, // the exit status while a run's end is shown
    firstIdleAt: null, // ms after navigation start: the title waits for a key
    failure: null, // why the program could not run, if it could not
    whenIdle,
  };
  window.tovek = watch;

  // Key bytes typed and not yet taken by the program; the first chunk may
  // be taken in part.
  const encoder = new TextEncoder();
  const queue = [];
  let queueOffset = 0;
  // Resolves the program's wait for a key, or for Enter after a run.
  let wake = null;
  let restart = null;

  // Idle: the program waits for a key with no time limit (or a run has
  // ended) and the terminal has shown everything it was sent.
  let waiting = false;
  let ended = false;
  let unparsed = 0;
  let idleWaiters = [];

  function isIdle() {
    return ((waiting || ended) && unparsed === 0) || watch.failure !== null;
  }

  function settle() {
    if (!isIdle()) return;
    if (watch.firstIdleAt === null && watch.failure === null) watch.firstIdleAt = performance.now();
    const waiters = idleWaiters;
    idleWaiters = [];
    for (const resolve of waiters) resolve();
  }

  function whenIdle() {
    return new Promise((resolve) => {
      idleWaiters.push(resolve);
      settle();
    });
  }

  function dropInput() {
    queue.length = 0;
    queueOffset = 0;
  }

  term.onData((data) => {
    if (restart) {
      if (data.includes('\r')) restart();
      return;
    }
    queue.push(encoder.encode(data));
    if (wake) wake();
  });

  let audio = null;
  // A square wave, as from a PC speaker. Returns whether it could start.
  function sound(hertz, ms) {
    try {
      audio ??= new AudioContext();
      // Suspended until the page has had a key press; it may stay so.
      if (audio.state === 'suspended') audio.resume().catch(() => {});
      const oscillator = audio.createOscillator();
      const gain = audio.createGain();
      oscillator.type = 'square';
      oscillator.frequency.value = hertz;
      gain.gain.value = 0.1;
      oscillator.connect(gain).connect(audio.destination);
      const start = audio.currentTime;
      oscillator.start(start);
      oscillator.stop(start + ms / 1000);
      return true;
    } catch (error) {
      return false; // no audio here: the tone still lasts its time
    }
  }

  const page = {
    write(bytes) {
      ++unparsed;
      term.write(bytes, () => {
        --unparsed;
        settle();
      });
    },

    // Copies up to dest.length queued bytes into dest; returns how many.
    takeInput(dest) {
      let taken = 0;
      while (queue.length > 0 && taken < dest.length) {
        const chunk = queue[0];
        const count = Math.min(chunk.length - queueOffset, dest.length - taken);
        dest.set(chunk.subarray(queueOffset, queueOffset + count), taken);
        taken += count;
        queueOffset += count;
        if (queueOffset === chunk.length) {
          queue.shift();
          queueOffset = 0;
        }
      }
      return taken;
    },

    // Resolves when a key comes, or after timeoutMs (negative: no limit).
    waitForInput(timeoutMs) {
      if (queue.length > 0) return Promise.resolve();
      return new Promise((resolve) => {
        let timer = null;
        wake = () => {
          wake = null;
          clearTimeout(timer);
          waiting = false;
          resolve();
        };
        if (timeoutMs >= 0) {
          timer = setTimeout(wake, timeoutMs);
        } else {
          waiting = true;
          settle();
        }
      });
    },

    tone(hertz, ms) {
      watch.tones.push({ hertz, ms, sounded: sound(hertz, ms) });
      return new Promise((resolve) => setTimeout(resolve, ms));
    },

    // The run is over: its last page stays, and Enter starts the next one.
    // Keys typed before the end do not count.
    ended(status) {
      dropInput();
      watch.status = status;
      again.dataset.status = String(status);
      again.hidden = false;
      ended = true;
      settle();
      return new Promise((resolve) => {
        restart = () => {
          restart = null;
          ended = false;
          again.hidden = true;
          watch.status = null;
          ++watch.runs;
          resolve();
        };
      });
    },
  };

  // Nothing will run: said under the terminal, and nobody is kept waiting.
  function fail(what) {
    watch.failure = String(what);
    again.textContent = 'Tovek could not run in this browser: ' + watch.failure;
    again.hidden = false;
    settle();
  }

  function decodeBase64(text) {
    const binary = atob(text.trim());
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  const options = { page, onAbort: fail };
  // The single-file page carries the WebAssembly in itself; the site loads
  // it from beside this script.
  const embedded = document.getElementById('tovek-wasm');
  if (embedded) {
    options.wasmBinary = decodeBase64(embedded.textContent);
  } else {
    options.locateFile = (path) => 'assets/' + path;
  }
  if (typeof WebAssembly !== 'object') {
    fail('it has no WebAssembly');
  } else {
    createTovek(options).catch((error) => fail(String(error)));
  }
})();
