// Plays the browser build in Debian's headless Chromium, as a player would,
// and reports what it saw, one line each, for the browser test to judge
// (tests/web/browser_test.cpp):
//
//   canvas W H              the canvas's size on the page, at a small and a large window
//   controls PLACE SHOWN    whether the touch controls show (desktop: true or false)
//   fullscreen PLACE BUTTON HINT
//                           whether the full-screen button and the home-screen hint show
//                           (shown or hidden): on the desktop, and upright on a phone
//                           whose browser has no full-screen function
//   transfer BYTES          what the first visit took from the server, once the game runs
//                           and every file is cached for playing offline
//   state NAME              the page reached this state (ready, running, ended)
//   shot NAME FILE          the canvas's picture (blank, title, intro, maze, again,
//                           pad-intro, offline-title; PHONE-intro, PHONE-maze), the time
//                           digits (hidden, shown), the top-left tile after a move away
//                           and back (PHONE-touch-BACK, PHONE-key-BACK), or the
//                           phone's screen (PHONE-screen), as PNG
//   layout PHONE W H  X Y W H  X Y W H  X Y W H  X Y W H
//                           on an emulated phone (portrait, landscape): the viewport,
//                           and the canvas's, the pad's, Start's and all the touch
//                           buttons' (the box around them) boxes, in CSS pixels
//   shot PHONE-SCREEN FILE  the canvas on the upright phone as a touch player goes
//                           through the screens by touch alone: settings (Settings
//                           tapped on the Title), from-settings (Menu tapped there),
//                           records (Records tapped), from-records (the pad's left
//                           arrow there), then in play paused (Pause tapped),
//                           resumed (Pause again), menu (Menu tapped) and
//                           from-menu (Menu again)
//   cut PLACE NAMES         the page's parts whose text or box the window cuts off
//                           ("none" for none): at 1280 x 720 on the desktop, and on
//                           the phones with the touch controls and after keys hid them
//   data CHECK YES_OR_NO    the player's folder saved as one file and put back: its
//                           files came back as they were and a stray one went (restored),
//                           a file naming a path outside the folder was refused (refused)
//   replay saved FILE       the replay "Save replay" downloaded after the first game
//   replay refused TEXT     the page's message for a file that is no replay, picked to watch
//   replay watched LINE     the end line the game printed once it had watched the saved replay
//   manifest FIELD VALUE    a field of the web app manifest
//   icon SRC SIZES PURPOSE W H
//                           an icon the manifest lists, and the size of its file
//   moved BY DIRECTION      the player was moved in Play by an arrow key, the pad's
//                           stick or its d-pad (BY: key, stick, d-pad) held a moment
//   time MS FILE            the panel's time digits changed MS of page time after
//                           Play began (watched at every animation frame)
//   visibility STATE        the page's visibility with another tab in front
//   failed CASE TEXT        the message a page shows that cannot load the game
//                           (without-webassembly, without-wasm, without-data)
//   audio STATE             the game's audio context after the gesture
//   level RMS FROM          the root mean square of the game's audio output over a
//                           second of the title's tune (samples from -1 to 1), listened
//                           to from FROM ms after the key press that started the game
//   ratio R X Y W H         the canvas's box, in CSS pixels, on a desktop page at R
//                           device pixels a CSS pixel; its shots are ratio-title (the
//                           canvas) and ratio-screen (the page as the screen shows it)
//   late-audio COUNT        audio process events that reached the game's handler after
//                           its node was disconnected, over the first page's games
//   error TEXT              a console error, page error (with its stack) or failed request
//   warning TEXT            a console warning from the page's script: the game's
//                           error output goes there
//   fail TEXT               the drive could not go on
//
//   node drive_page.cjs FOLDER OUTPUT_FOLDER
//
// With a third argument, `share`, it drives the stage editor and the share
// links instead (shareStages below), and reports
//
//   share WHAT TEXT         none: the message of "Share stage" with no saved stage;
//                           canvas-SCALE X Y W H: the canvas's box at a page scale (big,
//                           small) when a tile was clicked there; saved: the walls of
//                           the editor's saved maze file as COLUMN,ROW=VALUE; link: the
//                           link "Share stage" copied; faulty: the message for Play on
//                           that link (its stage has no vesk); played: the newest replay's
//                           pack line after Play on a link to the shipped stage 1;
//                           edited: the walls of the editor's maze file that Edit on the
//                           link wrote in a new browser profile; kept: the message when
//                           Edit is declined over a different saved stage; malformed: the
//                           message of a link that cannot be read, and state NAME after
//                           it
//   shot NAME FILE          the canvas: share-title, editor-new, editor-painted,
//                           shared-title (the title after Play), shared-editor (the
//                           editor after Edit), kept-title, malformed-title
//
// After the play at a desktop's size, the load failures and the phones, the
// server stops and the first page reloads from the service worker's cache:
// its title is the offline-title shot.
//
// The folder is served on 127.0.0.1 only. NODE_PATH must reach
// puppeteer-core; CHROMIUM names the browser (default /usr/bin/chromium).
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serveFolder } = require('../../web/serve_folder.cjs');

const [folder, output, mode] = process.argv.slice(2);
const StepTimeoutMs = 20000;
const TimeWatchMs = 5000;
// The panel's time: three digits of 8 x 8 ending at x 600, y 192.
const TimeDigits = { x: 584, y: 192, width: 24, height: 8 };

// The phones: 390 x 844 points at 3 device pixels a point, upright and on
// its side.
// The upright phone's browser has no full-screen function, as on one major
// phone system. On the upright phone the touch player also goes through the
// game's screens (visitScreensByTouch, pauseByTouch).
const Phones = [
  {
    name: 'portrait',
    viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    withoutFullScreen: true,
    throughScreens: true,
  },
  {
    name: 'landscape',
    viewport: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true },
  },
];
// The player starts on the top-left tile. Each move leads away from it and
// back, by a finger sliding from one arrow of the pad to the other, and by
// the keys those arrows stand for; the player then stands on that tile
// facing the way back.
const Moves = [
  { away: 'right', back: 'left', awayKey: 'ArrowRight', backKey: 'ArrowLeft' },
  { away: 'down', back: 'up', awayKey: 'ArrowDown', backKey: 'ArrowUp' },
];
const TopLeftTile = { x: 0, y: 0, width: 32, height: 32 };
const MoveHoldMs = 200;
const MoveSettleMs = 1200;
// In the first game's Play, the player moves away from the top-left tile and
// back by each way a desktop player has, one after the other: right by the
// arrow key and at once back by the pad's left stick; down by the stick and
// back up by the pad's d-pad (standard layout: button 12 up, 15 right);
// right by the d-pad and back by the arrow key. A move goes on after its
// hold until a wall; short moves keep clear of the creatures. The replay the
// game keeps holds their pad bits, and the native replay tool where the
// player went (tests/web/browser_test.cpp).
const PlayMoves = [
  { by: 'key', direction: 'right', key: 'ArrowRight', settleMs: 0 },
  { by: 'stick', direction: 'left', stick: [-1, 0], settleMs: 600 },
  { by: 'stick', direction: 'down', stick: [0, 1], settleMs: 0 },
  { by: 'd-pad', direction: 'up', button: 12, settleMs: 600 },
  { by: 'd-pad', direction: 'right', button: 15, settleMs: 0 },
  { by: 'key', direction: 'left', key: 'ArrowLeft', settleMs: 600 },
];

function report(...words) {
  process.stdout.write(words.join(' ') + '\n');
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Runs in the page before its own scripts: records every audio context it
// makes, to read its state later, taps what reaches its speakers
// (audioLevel), and plugs in a game pad of the standard layout whose buttons
// the drive presses (pressTestPadButton) and whose left stick it tilts
// (tiltTestPadStick).
function preparePage() {
  const Original = window.AudioContext;
  window.audioContextsMade = [];
  window.AudioContext = function (...args) {
    const context = new Original(...args);
    window.audioContextsMade.push(context);
    return context;
  };
  window.AudioContext.prototype = Original.prototype;

  // An audio process event that still reaches the game's handler after its
  // node was disconnected (the game closed its sound device) would hand the
  // game a device it has freed: counted.
  window.lateAudioEvents = 0;
  const disconnect = AudioNode.prototype.disconnect;
  AudioNode.prototype.disconnect = function (...args) {
    this.testDisconnected = true;
    return disconnect.apply(this, args);
  };
  const handler = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess');
  Object.defineProperty(ScriptProcessorNode.prototype, 'onaudioprocess', {
    get() {
      return handler.get.call(this);
    },
    set(listener) {
      const node = this;
      const counted = function (event) {
        const sdl = window.Module && window.Module.SDL2;
        if (node.testDisconnected && sdl && sdl.audio !== undefined) window.lateAudioEvents += 1;
        return listener.call(this, event);
      };
      handler.set.call(this, typeof listener === 'function' ? counted : listener);
    },
  });

  // Whatever connects to a context's speakers also feeds one analyser.
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode) {
      if (!this.context.testTap) {
        this.context.testTap = this.context.createAnalyser();
        this.context.testTap.fftSize = 2048;
      }
      connect.call(this, this.context.testTap);
    }
    return connect.call(this, target, ...rest);
  };
  // The root mean square of what reached the speakers over `ms`, read from
  // the analyser every 20 ms (its window is longer, so no sample is missed).
  window.audioLevel = (ms) => new Promise((resolve) => {
    const made = window.audioContextsMade;
    const tap = made.length > 0 ? made[made.length - 1].testTap : undefined;
    if (!tap) {
      resolve(0);
      return;
    }
    const samples = new Float32Array(tap.fftSize);
    let sum = 0;
    let count = 0;
    const timer = setInterval(() => {
      tap.getFloatTimeDomainData(samples);
      for (const sample of samples) sum += sample * sample;
      count += samples.length;
    }, 20);
    setTimeout(() => {
      clearInterval(timer);
      resolve(count > 0 ? Math.sqrt(sum / count) : 0);
    }, ms);
  });

  const buttons = [];
  for (let i = 0; i < 17; ++i) buttons.push({ pressed: false, touched: false, value: 0 });
  const pad = {
    id: 'Test Pad', index: 0, connected: true, mapping: 'standard', timestamp: 1,
    axes: [0, 0, 0, 0], buttons,
  };
  navigator.getGamepads = () => [pad];
  window.pressTestPadButton = (button, down) => {
    pad.buttons[button] = { pressed: down, touched: down, value: down ? 1 : 0 };
    pad.timestamp += 1;
  };
  window.tiltTestPadStick = (x, y) => {
    pad.axes = [x, y, 0, 0];
    pad.timestamp += 1;
  };
}

async function canvasSize(page) {
  return page.$eval('#canvas', (canvas) => {
    const box = canvas.getBoundingClientRect();
    return { width: Math.round(box.width), height: Math.round(box.height) };
  });
}

// The game draws into the canvas's 2D context (SDL's software renderer):
// its pixels, or a part of them, read back as a PNG.
async function shoot(page, part) {
  const url = await page.evaluate((part) => {
    const canvas = document.getElementById('canvas');
    if (!part) return canvas.toDataURL('image/png');
    const crop = document.createElement('canvas');
    crop.width = part.width;
    crop.height = part.height;
    crop.getContext('2d').drawImage(canvas, part.x, part.y, part.width, part.height, 0, 0, part.width, part.height);
    return crop.toDataURL('image/png');
  }, part);
  return Buffer.from(url.split(',')[1], 'base64');
}

function save(name, picture) {
  const file = path.join(output, name + '.png');
  fs.writeFileSync(file, picture);
  return file;
}

// Screenshots every 100 ms until the canvas shows a picture that differs
// from `previous` and stays the same over two shots.
async function awaitSettledChange(page, previous) {
  const deadline = Date.now() + StepTimeoutMs;
  let last = null;
  while (Date.now() < deadline) {
    const picture = await shoot(page);
    if (!picture.equals(previous) && last !== null && picture.equals(last)) {
      return picture;
    }
    last = picture;
    await sleep(100);
  }
  throw new Error('the canvas did not settle on a new picture');
}

async function awaitChange(page, previous) {
  const deadline = Date.now() + StepTimeoutMs;
  while (Date.now() < deadline) {
    const picture = await shoot(page);
    if (!picture.equals(previous)) {
      return picture;
    }
    await sleep(20);
  }
  throw new Error('the canvas did not change');
}

async function awaitState(page, state) {
  await page.waitForFunction((wanted) => document.body.dataset.state === wanted, { timeout: StepTimeoutMs }, state);
  report('state', state);
}

async function reportCanvasSize(page, width, height) {
  await page.setViewport({ width, height, deviceScaleFactor: 1 });
  // The page refits the canvas on the resize event that follows.
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  const size = await canvasSize(page);
  report('canvas', size.width, size.height);
}

// Every change of the time digits over a few seconds of Play, looked at in
// the page at every animation frame.
async function watchTime(page) {
  const changes = await page.evaluate((digits, duration) => new Promise((resolve) => {
    const canvas = document.getElementById('canvas');
    const context = canvas.getContext('2d');
    const crop = document.createElement('canvas');
    crop.width = digits.width;
    crop.height = digits.height;
    const changes = [];
    let last = '';
    let started = null;
    function look(now) {
      started = started === null ? now : started;
      const pixels = context.getImageData(digits.x, digits.y, digits.width, digits.height);
      const seen = pixels.data.join(',');
      if (seen !== last) {
        last = seen;
        crop.getContext('2d').putImageData(pixels, 0, 0);
        changes.push({ ms: Math.round(now - started), url: crop.toDataURL('image/png') });
      }
      if (now - started < duration) requestAnimationFrame(look);
      else resolve(changes);
    }
    requestAnimationFrame(look);
  }), TimeDigits, TimeWatchMs);
  for (const change of changes) {
    report('time', change.ms, save('time-' + change.ms, Buffer.from(change.url.split(',')[1], 'base64')));
  }
}

async function press(page, key) {
  await page.keyboard.down(key);
  await sleep(100);
  await page.keyboard.up(key);
}

// The south button: bit 0x10, as Z.
async function pressPadStart(page) {
  await page.evaluate(() => window.pressTestPadButton(0, true));
  await sleep(100);
  await page.evaluate(() => window.pressTestPadButton(0, false));
}

// Another tab in front for a few seconds: the game must stand still.
async function hideForAWhile(browser, page) {
  report('shot', 'hidden', save('hidden', await shoot(page, TimeDigits)));
  const other = await browser.newPage();
  await other.bringToFront();
  await sleep(3000);
  report('visibility', await page.evaluate(() => document.visibilityState));
  await page.bringToFront();
  await other.close();
  report('shot', 'shown', save('shown', await shoot(page, TimeDigits)));
}

function watchForErrors(page, errors) {
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push('console: ' + message.text());
    // The game's error output: page.js's console.warn (Puppeteer names its
    // type 'warn' or 'warning' by version); the browser's own notes are not.
    const fromPage = (message.location().url || '').endsWith('/page.js');
    if (['warn', 'warning'].includes(message.type()) && fromPage) {
      report('warning', message.text().replace(/\s+/g, ' '));
    }
  });
  // A trap's stack names the functions it went through.
  page.on('pageerror', (error) => errors.push('page: ' + (error.stack || error.message)));
  page.on('requestfailed', (request) => errors.push('request: ' + request.url() + ' ' + request.failure().errorText));
  page.on('response', (response) => {
    if (response.status() >= 400) errors.push('response: ' + response.status() + ' ' + response.url());
  });
}

// The smallest box holding every element the selector finds.
async function boxAround(page, selector) {
  return page.$$eval(selector, (elements) => {
    const boxes = elements.map((element) => element.getBoundingClientRect());
    const x = Math.min(...boxes.map((b) => b.left));
    const y = Math.min(...boxes.map((b) => b.top));
    const right = Math.max(...boxes.map((b) => b.right));
    const bottom = Math.max(...boxes.map((b) => b.bottom));
    return { x, y, width: right - x, height: bottom - y };
  });
}

// The footer's parts and the touch controls that show but reach past the
// window's edge or hold text cut off inside them.
async function reportCut(page, place) {
  const cut = await page.evaluate(() =>
    Array.from(document.querySelectorAll('footer > *, .touch-control, .touch-control button'))
      .filter((element) => getComputedStyle(element).display !== 'none')
      .filter((element) => {
        const box = element.getBoundingClientRect();
        const outside = box.left < -0.5 || box.top < -0.5 || box.right > innerWidth + 0.5 || box.bottom > innerHeight + 0.5;
        return outside || element.scrollWidth > element.clientWidth + 1;
      })
      .map((element) => element.id || element.textContent.trim()));
  report('cut', place, cut.length > 0 ? cut.join(',') : 'none');
}

async function box(page, selector) {
  return page.$eval(selector, (element) => {
    const box = element.getBoundingClientRect();
    return { x: box.x, y: box.y, width: box.width, height: box.height };
  });
}

function withoutFullScreen() {
  delete Element.prototype.requestFullscreen;
  delete Element.prototype.webkitRequestFullscreen;
  Object.defineProperty(Document.prototype, 'fullscreenEnabled', { get: () => false });
}

async function reportFullScreen(page, place) {
  const shown = await page.evaluate(() =>
    ['#fullscreen', '#home-screen-hint'].map((selector) =>
      getComputedStyle(document.querySelector(selector)).display === 'none' ? 'hidden' : 'shown'));
  report('fullscreen', place, ...shown);
}

async function controlsShown(page) {
  return page.$eval('#touch-pad', (pad) => getComputedStyle(pad).display !== 'none');
}

async function awaitQuietly(page, state) {
  await page.waitForFunction((wanted) => document.body.dataset.state === wanted, { timeout: StepTimeoutMs }, state);
}

function centre(of) {
  return { x: of.x + of.width / 2, y: of.y + of.height / 2 };
}

async function tap(page, selector) {
  const at = centre(await box(page, selector));
  const finger = await page.touchscreen.touchStart(at.x, at.y);
  await sleep(100);
  await finger.end();
}

// A finger on one arrow of the pad, held, then slid to another and held,
// then lifted.
async function slideOnPad(page, from, to) {
  const start = centre(await box(page, '#touch-pad .' + from));
  const end = centre(await box(page, '#touch-pad .' + to));
  const finger = await page.touchscreen.touchStart(start.x, start.y);
  await sleep(MoveHoldMs);
  await finger.move((start.x + end.x) / 2, (start.y + end.y) / 2);
  await finger.move(end.x, end.y);
  await sleep(MoveHoldMs);
  await finger.end();
}

async function holdForAMove(page, move, down) {
  if (move.key) {
    await (down ? page.keyboard.down(move.key) : page.keyboard.up(move.key));
  } else if (move.button !== undefined) {
    await page.evaluate((button, down) => window.pressTestPadButton(button, down), move.button, down);
  } else {
    const [x, y] = down ? move.stick : [0, 0];
    await page.evaluate((x, y) => window.tiltTestPadStick(x, y), x, y);
  }
}

async function playMoves(page) {
  for (const move of PlayMoves) {
    await holdForAMove(page, move, true);
    await sleep(MoveHoldMs);
    await holdForAMove(page, move, false);
    await sleep(move.settleMs);
    report('moved', move.by, move.direction);
  }
}

async function pressAndRelease(page, first, second) {
  for (const key of [first, second]) {
    await page.keyboard.down(key);
    await sleep(MoveHoldMs);
    await page.keyboard.up(key);
  }
}

// Started and played by touch alone on an emulated phone; then the same
// moves by keys, which hide the controls.
async function playByTouch(browser, address, phone, errors) {
  const page = await browser.newPage();
  watchForErrors(page, errors);
  if (phone.withoutFullScreen) await page.evaluateOnNewDocument(withoutFullScreen);
  await page.setViewport(phone.viewport);
  await page.goto(address, { waitUntil: 'load' });
  await awaitQuietly(page, 'ready');
  const blank = await shoot(page);
  const stage = centre(await box(page, '#stage'));
  await page.touchscreen.tap(stage.x, stage.y);
  await awaitQuietly(page, 'running');
  const title = await awaitSettledChange(page, blank);

  const boxes = [
    await box(page, '#canvas'),
    await box(page, '#touch-pad'),
    await box(page, '#touch-start'),
    await boxAround(page, '#touch-buttons button'),
  ];
  const numbers = boxes.flatMap((b) => [b.x, b.y, b.width, b.height].map((n) => n.toFixed(2)));
  report('layout', phone.name, phone.viewport.width, phone.viewport.height, ...numbers);
  await reportFullScreen(page, phone.name);
  await reportCut(page, phone.name + '-touch');
  if (phone.throughScreens) await visitScreensByTouch(page, phone, title);

  await tap(page, '#touch-start');
  const intro = await awaitSettledChange(page, title);
  report('shot', phone.name + '-intro', save(phone.name + '-intro', intro));
  const maze = await awaitChange(page, intro);
  report('shot', phone.name + '-screen', save(phone.name + '-screen', await page.screenshot({ type: 'png' })));
  report('shot', phone.name + '-maze', save(phone.name + '-maze', maze));

  for (const move of Moves) {
    await slideOnPad(page, move.away, move.back);
    await sleep(MoveSettleMs);
    const name = phone.name + '-touch-' + move.back;
    report('shot', name, save(name, await shoot(page, TopLeftTile)));
  }
  if (phone.throughScreens) await pauseByTouch(page, phone);
  for (const move of Moves) {
    await pressAndRelease(page, move.awayKey, move.backKey);
    await sleep(MoveSettleMs);
    const name = phone.name + '-key-' + move.back;
    report('shot', name, save(name, await shoot(page, TopLeftTile)));
  }
  await reportCut(page, phone.name + '-keys');
  await page.close();
}

// The canvas settled on a new picture after the tap, kept as PHONE-NAME.
async function tapAndShoot(page, selector, before, phone, name) {
  await tap(page, selector);
  const picture = await awaitSettledChange(page, before);
  report('shot', phone.name + '-' + name, save(phone.name + '-' + name, picture));
  return picture;
}

// From the Title by touch alone: Settings, left by Menu; Records, left by
// the pad's left arrow.
async function visitScreensByTouch(page, phone, title) {
  const settings = await tapAndShoot(page, '#touch-settings', title, phone, 'settings');
  const back = await tapAndShoot(page, '#touch-menu', settings, phone, 'from-settings');
  const records = await tapAndShoot(page, '#touch-records', back, phone, 'records');
  await tapAndShoot(page, '#touch-pad .left', records, phone, 'from-records');
}

// In play by touch alone: Pause and Pause again; the pause menu by Menu,
// left by Menu. Play goes on after each: the canvas changes again.
async function pauseByTouch(page, phone) {
  const paused = await tapAndShoot(page, '#touch-pause', await shoot(page), phone, 'paused');
  await tap(page, '#touch-pause');
  report('shot', phone.name + '-resumed', save(phone.name + '-resumed', await awaitChange(page, paused)));
  const menu = await tapAndShoot(page, '#touch-menu', await shoot(page), phone, 'menu');
  await tap(page, '#touch-menu');
  report('shot', phone.name + '-from-menu', save(phone.name + '-from-menu', await awaitChange(page, menu)));
}

// The title on a desktop page at two device pixels a CSS pixel.
const PixelRatio = 2;

async function showAtPixelRatio(browser, address, errors) {
  const page = await browser.newPage();
  watchForErrors(page, errors);
  await page.setViewport({ width: 1024, height: 768, deviceScaleFactor: PixelRatio });
  await page.goto(address, { waitUntil: 'load' });
  await awaitQuietly(page, 'ready');
  const blank = await shoot(page);
  await press(page, 'Space');
  await awaitQuietly(page, 'running');
  report('shot', 'ratio-title', save('ratio-title', await awaitSettledChange(page, blank)));
  const canvas = await box(page, '#canvas');
  report('ratio', PixelRatio, ...[canvas.x, canvas.y, canvas.width, canvas.height].map((n) => n.toFixed(2)));
  report('shot', 'ratio-screen', save('ratio-screen', await page.screenshot({ type: 'png' })));
  await page.close();
}

// Files in the player's folder, saved as one file, changed, and put back.
async function reportDataRoundTrip(page) {
  const found = await page.evaluate(async () => {
    const fs = window.Module.FS;
    const folder = window.PlayerData.Folder;
    fs.mkdirTree(folder + '/replays');
    fs.writeFile(folder + '/settings.txt', 'volume 3\n');
    fs.writeFile(folder + '/replays/first.replay', new Uint8Array([0, 1, 2, 255]));
    const packed = window.PlayerData.pack();
    fs.unlink(folder + '/settings.txt');
    fs.writeFile(folder + '/stray.txt', 'x');
    await window.PlayerData.restore(packed);
    const restored =
      fs.readFile(folder + '/settings.txt', { encoding: 'utf8' }) === 'volume 3\n' &&
      fs.readFile(folder + '/replays/first.replay').join(',') === '0,1,2,255' &&
      !fs.analyzePath(folder + '/stray.txt').exists;
    let refused = false;
    try {
      const outside = { format: 'Vesk Mirel player data', version: 1, files: { '../outside.txt': '' } };
      await window.PlayerData.restore(JSON.stringify(outside));
    } catch {
      refused = !fs.analyzePath(folder + '/../outside.txt').exists;
    }
    await window.PlayerData.restore(JSON.stringify({ format: 'Vesk Mirel player data', version: 1, files: {} }));
    return { restored, refused };
  });
  report('data', 'restored', found.restored ? 'yes' : 'no');
  report('data', 'refused', found.refused ? 'yes' : 'no');
}

// A file appears in the folder, whole (Chromium writes a .crdownload first).
async function awaitDownload(folder) {
  const deadline = Date.now() + StepTimeoutMs;
  while (Date.now() < deadline) {
    const names = fs.readdirSync(folder).filter((name) => !name.endsWith('.crdownload'));
    if (names.length > 0) return path.join(folder, names[0]);
    await sleep(100);
  }
  throw new Error('nothing was downloaded');
}

// The first line the page's console shows that begins with `start`.
function consoleLineStarting(page, start) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('the console never showed ' + start)), 4 * StepTimeoutMs);
    page.on('console', (message) => {
      if (message.text().startsWith(start)) {
        clearTimeout(timer);
        resolve(message.text().slice(start.length));
      }
    });
  });
}

// After the first game: "Save replay" downloads it; a file that is no replay,
// picked with "Watch a replay", gets the game's message on the page; the
// saved replay picked is watched to its end. The page ends as it was, a run
// ended.
async function saveAndWatchReplay(page) {
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'vesk-downloads-'));
  try {
    const client = await page.target().createCDPSession();
    await client.send('Page.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await page.$eval('#save-replay', (button) => button.click());
    const saved = path.join(output, 'saved.replay');
    fs.copyFileSync(await awaitDownload(downloads), saved);
    report('replay', 'saved', saved);

    const notAReplay = path.join(downloads, 'not-a-replay.txt');
    fs.writeFileSync(notAReplay, 'hello\n');
    await (await page.$('#replay-file')).uploadFile(notAReplay);
    await page.waitForFunction(() => !document.getElementById('message').hidden, { timeout: StepTimeoutMs });
    report('replay', 'refused', await page.$eval('#message', (message) => message.textContent));
    await awaitQuietly(page, 'ended');

    const watched = consoleLineStarting(page, 'watched: ');
    await (await page.$('#replay-file')).uploadFile(saved);
    report('replay', 'watched', await watched);
    await awaitQuietly(page, 'ended');
  } finally {
    fs.rmSync(downloads, { recursive: true, force: true });
  }
}

async function reportManifest(page) {
  const found = await page.evaluate(async () => {
    const address = document.querySelector('link[rel="manifest"]').href;
    const manifest = await (await fetch(address)).json();
    const icons = [];
    for (const icon of manifest.icons) {
      const picture = new Image();
      picture.src = new URL(icon.src, address).href;
      await picture.decode();
      icons.push([icon.src, icon.sizes, icon.purpose || 'any', picture.naturalWidth, picture.naturalHeight]);
    }
    return { manifest, icons };
  });
  for (const field of ['name', 'short_name', 'start_url', 'display', 'background_color', 'theme_color']) {
    report('manifest', field, String(found.manifest[field]));
  }
  for (const icon of found.icons) report('icon', ...icon);
}

// The server gone, the page reloads from the service worker's cache.
async function playOffline(page, server) {
  server.closeAllConnections();
  await new Promise((resolve) => server.close(resolve));
  await page.reload({ waitUntil: 'load' });
  await awaitQuietly(page, 'ready');
  const blank = await shoot(page);
  await press(page, 'Space');
  await awaitQuietly(page, 'running');
  report('shot', 'offline-title', save('offline-title', await awaitSettledChange(page, blank)));
}

async function play(browser, page, address, server) {
  await page.evaluateOnNewDocument(preparePage);
  await page.setViewport({ width: 1024, height: 768, deviceScaleFactor: 1 });
  await page.goto(address, { waitUntil: 'load' });
  await awaitState(page, 'ready');
  const blank = await shoot(page);
  report('shot', 'blank', save('blank', blank));

  const started = Date.now();
  await press(page, 'Space');
  await awaitState(page, 'running');
  const title = await awaitSettledChange(page, blank);
  report('shot', 'title', save('title', title));
  report('controls', 'desktop', await controlsShown(page));
  await reportFullScreen(page, 'desktop');
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: StepTimeoutMs });
  report('transfer', server.bytesSent);
  report('audio', await page.evaluate(() => {
    const made = window.audioContextsMade;
    return made.length > 0 ? made[made.length - 1].state : 'none';
  }));
  const listenedFrom = Date.now() - started;
  report('level', await page.evaluate(() => window.audioLevel(1000)), listenedFrom);

  await press(page, 'KeyZ');
  const intro = await awaitSettledChange(page, title);
  report('shot', 'intro', save('intro', intro));
  const maze = await awaitChange(page, intro);
  report('shot', 'maze', save('maze', maze));
  await watchTime(page);
  await playMoves(page);

  await page.keyboard.down('Escape');
  await awaitState(page, 'ended');
  await page.keyboard.up('Escape');
  await saveAndWatchReplay(page);
  await press(page, 'KeyA');
  await awaitState(page, 'running');
  const again = await awaitSettledChange(page, blank);
  report('shot', 'again', save('again', again));
  await pressPadStart(page);
  const padIntro = await awaitSettledChange(page, again);
  report('shot', 'pad-intro', save('pad-intro', padIntro));
  await awaitChange(page, padIntro);
  await hideForAWhile(browser, page);

  await reportCanvasSize(page, 800, 600);
  await reportCanvasSize(page, 1400, 1100);
  await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1 });
  await reportCut(page, 'desktop-1280');
  await reportDataRoundTrip(page);
  report('late-audio', await page.evaluate(() => window.lateAudioEvents));
  await keepAcrossReload(page);
}

// Seeds the page's player folder with a scores.txt that keeps a high score
// of 4200 for the shipped stages (the set's hash as the game makes it:
// FNV-1a 64 over each stage file's FNV-1a 32, four bytes low first).
async function seedHighScore(page) {
  await page.evaluate(async () => {
    const fs = window.Module.FS;
    let set = 0xcbf29ce484222325n;
    for (const kind of ['stage', 'estage']) {
      for (let stage = 1; stage <= 8; ++stage) {
        let file = 0x811c9dc5;
        for (const byte of fs.readFile('data/' + kind + '0' + stage + '.txt')) {
          file = Math.imul(file ^ byte, 0x01000193) >>> 0;
        }
        for (let shift = 0; shift < 32; shift += 8) {
          set = ((set ^ BigInt((file >>> shift) & 0xff)) * 0x100000001b3n) & 0xffffffffffffffffn;
        }
      }
    }
    const scores = 'vesk-mirel-scores 2\nhigh ' + set.toString(16).padStart(16, '0') + ' 4200\n';
    const folder = window.PlayerData.Folder;
    fs.writeFile(folder + '/scores.txt', scores);
    await new Promise((resolve, reject) => fs.syncfs(false, (error) => (error ? reject(error) : resolve())));
  });
}

// The text of the player's file `name`, '' when there is none.
async function playerFile(page, name) {
  return page.evaluate((file) => {
    const fs = window.Module.FS;
    const path = window.PlayerData.Folder + '/' + file;
    return fs.analyzePath(path).exists ? fs.readFile(path, { encoding: 'utf8' }) : '';
  }, name);
}

// The first line of the newest replay on the player's shelf that starts
// with `start`, '' when there is none.
async function newestReplayStart(page) {
  return page.evaluate(() => {
    const fs = window.Module.FS;
    const shelf = window.PlayerData.Folder + '/replays';
    if (!fs.analyzePath(shelf).exists) return '';
    const names = fs.readdir(shelf).filter((name) => name.endsWith('.replay')).sort();
    if (names.length === 0) return '';
    const text = fs.readFile(shelf + '/' + names[names.length - 1], { encoding: 'utf8' });
    return text.split('\n').find((line) => line.startsWith('start')) || '';
  });
}

// What the player keeps survives a reload: the music volume lowered on the
// Settings screen (S on the Title; the ninth line; Escape closes and saves)
// is in settings.txt after the reload, and a kept high score reaches the
// next game, whose replay starts with it. The folder is emptied after.
async function keepAcrossReload(page) {
  await page.keyboard.down('Escape');
  await awaitQuietly(page, 'ended');
  await page.keyboard.up('Escape');
  await seedHighScore(page);
  await press(page, 'KeyA');
  await awaitQuietly(page, 'running');
  await sleep(1000);
  await press(page, 'KeyS');
  await sleep(500);
  for (const key of [...Array(8).fill('ArrowDown'), 'ArrowLeft', 'Escape']) {
    await press(page, key);
    await sleep(100);
  }
  const deadline = Date.now() + StepTimeoutMs;
  while (!(await playerFile(page, 'settings.txt')).includes('music_volume') && Date.now() < deadline) {
    await sleep(100);
  }
  // The game saves to IndexedDB in the background.
  await sleep(1000);

  await page.reload({ waitUntil: 'load' });
  await awaitQuietly(page, 'ready');
  await press(page, 'Space');
  await awaitQuietly(page, 'running');
  const setting = (await playerFile(page, 'settings.txt')).split('\n').find((line) => line.startsWith('music_volume'));
  report('kept', 'setting', setting || 'none');
  await sleep(1000);
  await press(page, 'KeyZ');
  await sleep(4000);
  await page.keyboard.down('Escape');
  await awaitQuietly(page, 'ended');
  await page.keyboard.up('Escape');
  report('kept', 'start', (await newestReplayStart(page)) || 'none');
  await page.evaluate(() => window.PlayerData.restore(JSON.stringify({ format: 'Vesk Mirel player data', version: 1, files: {} })));
}

// Pages that cannot load the game: each must say so in place of the picture.
const LoadFailures = [
  { name: 'without-webassembly', prepare: (page) => page.evaluateOnNewDocument(() => delete window.WebAssembly) },
  { name: 'without-wasm', refuse: '/Vesk_Mirel.wasm' },
  { name: 'without-data', refuse: '/Vesk_Mirel.data' },
];

async function reportLoadFailures(browser, address) {
  for (const failure of LoadFailures) {
    const page = await browser.newPage();
    // What the service worker cached for the first page must not stand in.
    await page.setBypassServiceWorker(true);
    if (failure.prepare) await failure.prepare(page);
    if (failure.refuse) {
      await page.setRequestInterception(true);
      page.on('request', (request) =>
        request.url().endsWith(failure.refuse) ? request.abort() : request.continue());
    }
    await page.goto(address, { waitUntil: 'load' });
    await page.waitForFunction(() => document.body.dataset.state === 'failed', { timeout: StepTimeoutMs });
    report('failed', failure.name, await page.$eval('#overlay', (overlay) => overlay.textContent));
    await page.close();
  }
}

// The tiles clicked in the editor: one at a page scale of two canvas
// pixels a CSS pixel, one at a scale below one (a narrow window).
const PaintedTiles = [
  { scale: 'big', column: 4, row: 3, viewport: { width: 1400, height: 1100 } },
  { scale: 'small', column: 10, row: 11, viewport: { width: 560, height: 900 } },
];
const Tile = 32;

// Opens `address` in a new page of `context` and starts the game by a key,
// or waits for the shared stage's offer (state "offer").
async function openPage(context, address, errors, viewport, state) {
  const page = await context.newPage();
  watchForErrors(page, errors);
  page.on('dialog', (dialog) => dialog.dismiss());
  await page.setViewport({ ...viewport, deviceScaleFactor: 1 });
  await page.goto(address, { waitUntil: 'load' });
  await awaitQuietly(page, state);
  report('share', 'state', state);
  return page;
}

async function startByKey(page) {
  const blank = await shoot(page);
  await press(page, 'Space');
  await awaitQuietly(page, 'running');
  return awaitSettledChange(page, blank);
}

// The walls of a maze file of the player's folder, as COLUMN,ROW=VALUE.
async function wallsOf(page, file) {
  const text = await playerFile(page, file);
  const values = text.split(/\s+/).filter((word) => word !== '');
  return values.map((value, tile) => (value === '0' ? '' : (tile % 15) + ',' + Math.floor(tile / 15) + '=' + value))
    .filter((wall) => wall !== '').join(' ') || 'none';
}

// A left click held for a few frames, since the game looks at the mouse once
// a frame, on the middle of the maze's tile at the canvas's place and scale.
async function clickTile(page, column, row) {
  const canvas = await box(page, '#canvas');
  const x = canvas.x + ((column + 0.5) * Tile * canvas.width) / 640;
  const y = canvas.y + ((row + 0.5) * Tile * canvas.height) / 480;
  await page.mouse.move(x, y);
  await sleep(100);
  await page.mouse.down();
  await sleep(150);
  await page.mouse.up();
  await sleep(150);
  return canvas;
}

async function shareMessage(page) {
  await page.waitForFunction(() => !document.getElementById('message').hidden, { timeout: StepTimeoutMs });
  return page.$eval('#message', (message) => message.textContent);
}

// The link "Share stage" gives: from the clipboard, or where the browser
// will not, from the field that shows it.
async function shareLink(page) {
  await page.$eval('#message', (message) => { message.hidden = true; });
  await page.click('#share-stage');
  await shareMessage(page);
  return page.evaluate(async () => {
    const field = document.getElementById('share-link');
    if (!field.hidden) return field.value;
    return navigator.clipboard.readText();
  }).finally(() => page.focus('#canvas'));
}

// The editor opened by E, a wall painted by a click at each page scale,
// saved (Enter), and shared; then the link and others opened in new pages:
// Play on it (refused: it has no vesk), Play on a link to the shipped stage
// 1 (its game is kept as a replay of the pack), Edit declined over a
// different saved stage, Edit on the first link in a new profile, and in
// another a link that cannot be read.
async function shareStages(browser, address, errors) {
  const context = browser.defaultBrowserContext();
  await context.overridePermissions(new URL(address).origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const first = PaintedTiles[0].viewport;
  let page = await openPage(context, address, errors, first, 'ready');
  report('shot', 'share-title', save('share-title', await startByKey(page)));
  await page.click('#share-stage');
  report('share', 'none', await shareMessage(page));
  await page.focus('#canvas');

  await sleep(500);
  await press(page, 'KeyE');
  await sleep(1000);
  report('shot', 'editor-new', save('editor-new', await shoot(page)));
  for (const tile of PaintedTiles) {
    await page.setViewport({ ...tile.viewport, deviceScaleFactor: 1 });
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const canvas = await clickTile(page, tile.column, tile.row);
    report('share', 'canvas-' + tile.scale, ...[canvas.x, canvas.y, canvas.width, canvas.height].map((n) => n.toFixed(2)));
  }
  await page.mouse.move(0, 0);
  await press(page, 'Enter');
  await sleep(500);
  report('shot', 'editor-painted', save('editor-painted', await shoot(page)));
  await press(page, 'Backspace');
  report('share', 'saved', await wallsOf(page, 'packs/editor/stage01.txt'));
  const link = await shareLink(page);
  report('share', 'link', link);
  const shipped = await page.evaluate(() => window.StageLink.toHash({
    maze: window.StageLink.gridValues(window.Module.FS.readFile('data/stage01.txt', { encoding: 'utf8' }), 11),
    creatures: window.StageLink.gridValues(window.Module.FS.readFile('data/estage01.txt', { encoding: 'utf8' }), 3),
  }));
  // IndexedDB is written in the background.
  await sleep(1000);
  await page.close();

  page = await openPage(context, link, errors, first, 'offer');
  await page.click('#play-shared');
  report('share', 'faulty', await shareMessage(page));
  await page.close();

  page = await openPage(context, address + shipped, errors, first, 'offer');
  const blank = await shoot(page);
  await page.click('#play-shared');
  await awaitQuietly(page, 'running');
  report('shot', 'shared-title', save('shared-title', await awaitSettledChange(page, blank)));
  await press(page, 'KeyZ');
  await sleep(3000);
  await page.keyboard.down('Escape');
  await awaitQuietly(page, 'ended');
  await page.keyboard.up('Escape');
  const replay = await page.evaluate(() => {
    const fs = window.Module.FS;
    const shelf = window.PlayerData.Folder + '/replays';
    const names = fs.readdir(shelf).filter((name) => name.endsWith('.replay')).sort();
    const text = fs.readFile(shelf + '/' + names[names.length - 1], { encoding: 'utf8' });
    return text.split('\n').find((line) => line.startsWith('pack ')) || 'none';
  });
  report('share', 'played', replay);
  await sleep(1000);
  await page.close();

  page = await openPage(context, address + shipped, errors, first, 'offer');
  const beforeKept = await shoot(page);
  await page.click('#edit-shared');
  report('share', 'kept', await shareMessage(page));
  await awaitQuietly(page, 'running');
  report('shot', 'kept-title', save('kept-title', await awaitSettledChange(page, beforeKept)));
  await page.close();

  const fresh = await browser.createBrowserContext();
  page = await openPage(fresh, link, errors, first, 'offer');
  await page.click('#edit-shared');
  await awaitQuietly(page, 'running');
  await sleep(1500);
  report('shot', 'shared-editor', save('shared-editor', await shoot(page)));
  report('share', 'edited', await wallsOf(page, 'packs/editor/stage01.txt'));
  await page.close();
  await fresh.close();

  const another = await browser.createBrowserContext();
  page = await openPage(another, address + '#stage=v2.' + 'A'.repeat(225), errors, first, 'ready');
  report('share', 'malformed', await shareMessage(page));
  report('shot', 'malformed-title', save('malformed-title', await startByKey(page)));
  await page.close();
  await another.close();
}

async function main() {
  const server = await serveFolder(folder);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vesk-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
  const errors = [];
  let failure = null;
  try {
    const address = 'http://127.0.0.1:' + server.address().port + '/';
    if (mode === 'share') {
      await shareStages(browser, address, errors);
    } else {
      const page = await browser.newPage();
      watchForErrors(page, errors);
      await play(browser, page, address, server);
      await reportManifest(page);
      await reportLoadFailures(browser, address);
      for (const phone of Phones) await playByTouch(browser, address, phone, errors);
      await showAtPixelRatio(browser, address, errors);
      await playOffline(page, server);
    }
  } catch (error) {
    failure = error;
  } finally {
    await browser.close();
    if (server.listening) server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  for (const error of errors) report('error', error.replace(/\s+/g, ' '));
  if (failure) {
    report('fail', String(failure.message || failure).replace(/\s+/g, ' '));
    process.exitCode = 1;
  }
}

main();
