// The page around the game. It loads Vesk_Mirel.js (with its .wasm and the
// packed data), scales the 640 x 480 canvas by whole steps, starts the game
// on the first click or key press (browsers start sound only after one),
// offers a new run when one ends, switches to full screen, and says plainly
// when the browser lacks WebAssembly or loading fails.
'use strict';

(function () {
  const Width = 640;
  const Height = 480;
  const body = document.body;
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('canvas');
  const overlay = document.getElementById('overlay');
  const fullScreenButton = document.getElementById('fullscreen');
  let lastError = '';

  function show(state, text) {
    body.dataset.state = state;
    overlay.textContent = text;
  }

  function fail(text) {
    show('failed', text);
  }

  // What went wrong replaces the picture: while the game loads, or once it
  // runs (a crash leaves nothing to play).
  function stopped(detail) {
    const what = String(detail).replace(/^Uncaught /, '');
    if (body.dataset.state === 'loading') {
      fail('Loading the game failed (' + what + '). Reload the page to try again.');
    } else if (body.dataset.state === 'running') {
      fail('The game stopped (' + what + '). Reload the page to play again.');
    }
  }

  // The largest whole multiple of 640 x 480 device pixels that fits the
  // stage; a stage too small for that gets the largest picture of the same
  // shape.
  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const room = Math.min(stage.clientWidth * ratio / Width, stage.clientHeight * ratio / Height);
    const scale = room >= 1 ? Math.floor(room) : room;
    canvas.style.width = (Width * scale) / ratio + 'px';
    canvas.style.height = (Height * scale) / ratio + 'px';
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (stage.requestFullscreen) {
      stage.requestFullscreen().catch(() => {});
    }
  }

  // Resolves on the next click or key press that a browser counts as the
  // player's gesture (Escape does not count, and may still be held from
  // quitting).
  function awaitGesture(state, text) {
    show(state, text);
    return new Promise((resolve) => {
      function done(event) {
        if (event.type === 'keydown' && (event.repeat || event.key === 'Escape')) {
          return;
        }
        window.removeEventListener('keydown', done, true);
        window.removeEventListener('pointerdown', done, true);
        show('running', '');
        canvas.focus();
        resolve();
      }
      window.addEventListener('keydown', done, true);
      window.addEventListener('pointerdown', done, true);
    });
  }

  // "Downloading data... (loaded/total)" from the loader, as a percentage.
  function showProgress(status) {
    const parts = /\((\d+)\/(\d+)\)/.exec(status || '');
    if (body.dataset.state === 'loading' && parts && Number(parts[2]) > 0) {
      const percent = Math.floor((100 * Number(parts[1])) / Number(parts[2]));
      show('loading', 'Loading… ' + percent + ' %');
    }
  }

  function loadGame() {
    window.Module = {
      canvas: canvas,
      print: (text) => console.log(text),
      printErr: (text) => {
        lastError = text;
        console.warn(text);
      },
      setStatus: showProgress,
      onAbort: stopped,
      onRuntimeInitialized: () => {
        awaitGesture('ready', 'Click or press a key to start').then(() => window.Module.callMain([]));
      },
      // Called by the game (platform/sdl/web_page.cpp).
      page: {
        runEnded: () => awaitGesture('ended', 'Press a key to play again'),
        startFailed: () => fail('The game could not start' + (lastError ? ': ' + lastError : '.')),
      },
    };
    const script = document.createElement('script');
    script.src = 'Vesk_Mirel.js';
    script.onerror = () => stopped('Vesk_Mirel.js could not be fetched');
    document.body.appendChild(script);
  }

  window.addEventListener('resize', fitCanvas);
  document.addEventListener('fullscreenchange', fitCanvas);
  fullScreenButton.addEventListener('click', toggleFullScreen);
  window.addEventListener(
    'keydown',
    (event) => {
      if (event.key === 'Enter' && event.altKey && !event.repeat) {
        event.preventDefault();
        toggleFullScreen();
      }
    },
    true
  );
  // A program or data file that cannot be fetched, or a crash, ends in an
  // error or a rejected promise outside the loader's own reports.
  window.addEventListener('error', (event) => stopped(event.message));
  window.addEventListener('unhandledrejection', (event) =>
    stopped(event.reason && event.reason.message ? event.reason.message : event.reason));
  fitCanvas();

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('This browser cannot run WebAssembly, which the game needs. A current Firefox, Chrome, Edge or Safari can.');
    return;
  }
  loadGame();
})();
