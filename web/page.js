// The page around the game. It loads Vesk_Mirel.js (with its .wasm and the
// packed data), scales the 640 x 480 canvas, starts the game on the first
// click, touch or key press (browsers start sound only after one), or on
// Play or Edit of a stage its address holds (share_stage.js), offers a
// new run when one ends (or starts one for a replay picked to watch), hands the touch controls' bits to the game,
// switches to full screen where the browser can (elsewhere it says how to
// add the page to the home screen), and says plainly when the browser lacks
// WebAssembly or loading fails.
'use strict';

(function () {
  const Width = 640;
  const Height = 480;
  const body = document.body;
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('canvas');
  const overlay = document.getElementById('overlay');
  const fullScreenButton = document.getElementById('fullscreen');
  const homeScreenHint = document.getElementById('home-screen-hint');
  // A whole step of scaling is kept while it is at least this part of the
  // largest picture of the same shape that fits.
  const LeastWholeStepPart = 2 / 3;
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
  // stage, unless it would leave more than a third of the room that the
  // largest picture of the same shape takes (a phone): then that largest
  // picture, still sampled pixel by pixel (page.css).
  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const room = Math.min(stage.clientWidth * ratio / Width, stage.clientHeight * ratio / Height);
    const whole = Math.floor(room);
    const scale = whole >= 1 && whole >= LeastWholeStepPart * room ? whole : room;
    canvas.style.width = (Width * scale) / ratio + 'px';
    canvas.style.height = (Height * scale) / ratio + 'px';
  }

  // Browsers on some phones have no full-screen function at all, others only
  // under their own prefix.
  const requestFullScreen = stage.requestFullscreen || stage.webkitRequestFullscreen;
  const canFullScreen =
    Boolean(document.fullscreenEnabled || document.webkitFullscreenEnabled) && Boolean(requestFullScreen);

  function fullScreenElement() {
    return document.fullscreenElement || document.webkitFullscreenElement;
  }

  function toggleFullScreen() {
    if (!canFullScreen) {
      return;
    }
    if (fullScreenElement()) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    } else {
      Promise.resolve(requestFullScreen.call(stage)).catch(() => {});
    }
  }

  // The button where full screen works; elsewhere, unless the page already
  // runs from the home screen, how to get there.
  function offerFullScreen() {
    const fromHomeScreen =
      window.matchMedia('(display-mode: standalone)').matches || navigator.standalone === true;
    fullScreenButton.hidden = !canFullScreen;
    homeScreenHint.hidden = canFullScreen || fromHomeScreen;
  }

  // Resolves on the next click or key press that a browser counts as the
  // player's gesture (Escape does not count, and may still be held from
  // quitting; a click on a button below the picture does what the button
  // says), or once a replay is picked to watch.
  let replayPickedWhileWaiting = null;
  function awaitGesture(state, text) {
    show(state, text);
    return new Promise((resolve) => {
      function done(event) {
        if (event.type === 'keydown' && (event.repeat || event.key === 'Escape')) {
          return;
        }
        if (event.type === 'pointerdown' && event.target instanceof Element && event.target.closest('footer')) {
          return;
        }
        window.removeEventListener('keydown', done, true);
        window.removeEventListener('pointerdown', done, true);
        replayPickedWhileWaiting = null;
        show('running', '');
        canvas.focus();
        resolve();
      }
      replayPickedWhileWaiting = () => done({ type: 'picked' });
      window.addEventListener('keydown', done, true);
      window.addEventListener('pointerdown', done, true);
    });
  }

  // A page opened from a "Share" link offers its stage: a click on Play or
  // Edit is the gesture that starts the game, which then asks the page what
  // to start with (share_stage.js).
  function awaitStageChoice() {
    show('offer', 'A shared stage: play it, or open it in the editor?');
    return new Promise((resolve) => {
      const buttons = { play: document.getElementById('play-shared'), edit: document.getElementById('edit-shared') };
      for (const [choice, button] of Object.entries(buttons)) {
        button.addEventListener('click', () => {
          window.ShareStage.choose(choice);
          show('running', '');
          canvas.focus();
          resolve();
        }, { once: true });
      }
    });
  }

  function showPart(part) {
    if (body.dataset.state === 'loading') {
      show('loading', 'Loading… ' + Math.floor(100 * Math.min(part, 1)) + ' %');
    }
  }

  // "Downloading data... (loaded/total)" from the loader. The total is the
  // size that crossed the network, which a server may have compressed.
  function showProgress(status) {
    const parts = /\((\d+)\/(\d+)\)/.exec(status || '');
    if (parts && Number(parts[2]) > 0) {
      showPart(Number(parts[1]) / Number(parts[2]));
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
        const started = window.ShareStage.hasOffer()
          ? awaitStageChoice()
          : awaitGesture('ready', 'Click, touch or press a key to start');
        started.then(() => {
          window.Module.callMain([]);
          window.PlayerData.gameStarted();
          window.ReplayFiles.gameStarted();
          window.ShareStage.gameStarted();
        });
      },
      // Called by the game (platform/sdl/web_page.cpp).
      page: {
        touchPadBits: () => window.TouchControls.bits(),
        touchKeyHeld: (key) => window.TouchControls.keyHeld(key),
        runEnded: () => awaitGesture('ended', 'Click, touch or press a key to play again'),
        startFailed: () => fail('The game could not start' + (lastError ? ': ' + lastError : '.')),
        takeReplayPicked: () => window.ReplayFiles.takePicked(),
        showMessage: (text) => window.ReplayFiles.showMessage(text),
        takeStartRequest: () => window.ShareStage.takeStartRequest(),
      },
    };
    const script = document.createElement('script');
    script.src = 'Vesk_Mirel.js';
    script.onerror = () => stopped('Vesk_Mirel.js could not be fetched');
    document.body.appendChild(script);
  }

  // The right button picks up a piece in the game's editor: no menu over it.
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  window.addEventListener('resize', fitCanvas);
  document.addEventListener('fullscreenchange', fitCanvas);
  document.addEventListener('webkitfullscreenchange', fitCanvas);
  offerFullScreen();
  window.TouchControls.start(() => body.dataset.state === 'running', fitCanvas);
  window.ReplayFiles.start(() => {
    if (replayPickedWhileWaiting) replayPickedWhileWaiting();
  });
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
  window.Offline.whenReady(showPart).then(loadGame);
})();
