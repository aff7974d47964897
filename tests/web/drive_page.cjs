// Plays the browser build in Debian's headless Chromium, as a player would,
// and reports what it saw, one line each, for the browser test to judge
// (tests/web/browser_test.cpp):
//
//   canvas W H              the canvas's size on the page, at a small and a large window
//   state NAME              the page reached this state (ready, running, ended)
//   shot NAME FILE          the canvas's picture (blank, title, intro, maze, again,
//                           pad-intro) or the time digits (hidden, shown), as PNG
//   time MS FILE            the panel's time digits changed MS of page time after
//                           Play began (watched at every animation frame)
//   visibility STATE        the page's visibility with another tab in front
//   failed CASE TEXT        the message a page shows that cannot load the game
//                           (without-webassembly, without-wasm, without-data)
//   audio STATE             the game's audio context after the gesture
//   error TEXT              a console error, page error or failed request
//   fail TEXT               the drive could not go on
//
//   node drive_page.cjs FOLDER OUTPUT_FOLDER
//
// The folder is served on 127.0.0.1 only. NODE_PATH must reach
// puppeteer-core; CHROMIUM names the browser (default /usr/bin/chromium).
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serveFolder } = require('../../web/serve_folder.cjs');

const [folder, output] = process.argv.slice(2);
const StepTimeoutMs = 20000;
const TimeWatchMs = 5000;
// The panel's time: three digits of 8 x 8 ending at x 600, y 192.
const TimeDigits = { x: 584, y: 192, width: 24, height: 8 };

function report(...words) {
  process.stdout.write(words.join(' ') + '\n');
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Runs in the page before its own scripts: records every audio context it
// makes, to read its state later, and plugs in a game pad of the standard
// layout whose buttons the drive presses (pressTestPadButton).
function preparePage() {
  const Original = window.AudioContext;
  window.audioContextsMade = [];
  window.AudioContext = function (...args) {
    const context = new Original(...args);
    window.audioContextsMade.push(context);
    return context;
  };
  window.AudioContext.prototype = Original.prototype;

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

async function play(browser, page, address) {
  await page.evaluateOnNewDocument(preparePage);
  await page.setViewport({ width: 1024, height: 768, deviceScaleFactor: 1 });
  await page.goto(address, { waitUntil: 'load' });
  await awaitState(page, 'ready');
  const blank = await shoot(page);
  report('shot', 'blank', save('blank', blank));

  await press(page, 'Space');
  await awaitState(page, 'running');
  const title = await awaitSettledChange(page, blank);
  report('shot', 'title', save('title', title));
  report('audio', await page.evaluate(() => {
    const made = window.audioContextsMade;
    return made.length > 0 ? made[made.length - 1].state : 'none';
  }));

  await press(page, 'KeyZ');
  const intro = await awaitSettledChange(page, title);
  report('shot', 'intro', save('intro', intro));
  const maze = await awaitChange(page, intro);
  report('shot', 'maze', save('maze', maze));
  await watchTime(page);

  await page.keyboard.down('Escape');
  await awaitState(page, 'ended');
  await page.keyboard.up('Escape');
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
    const page = await browser.newPage();
    page.on('console', (message) => {
      if (message.type() === 'error') errors.push('console: ' + message.text());
    });
    page.on('pageerror', (error) => errors.push('page: ' + error.message));
    page.on('requestfailed', (request) => errors.push('request: ' + request.url() + ' ' + request.failure().errorText));
    page.on('response', (response) => {
      if (response.status() >= 400) errors.push('response: ' + response.status() + ' ' + response.url());
    });
    const address = 'http://127.0.0.1:' + server.address().port + '/';
    await play(browser, page, address);
    await reportLoadFailures(browser, address);
  } catch (error) {
    failure = error;
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  for (const error of errors) report('error', error.replace(/\s+/g, ' '));
  if (failure) {
    report('fail', String(failure.message || failure).replace(/\s+/g, ' '));
    process.exitCode = 1;
  }
}

main();
