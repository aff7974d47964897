// The touch controls beside the picture: a four-way pad that a finger may
// slide across without lifting, and Start. Every finger on a control holds
// its bit, and the game reads them all with the keys and pads
// (Module.page.touchPadBits, platform/sdl/web_page.cpp). They show on the
// first touch, or from the start where the pointer is coarse, and hide again
// on a key press; while they show, the page neither scrolls, zooms, selects
// text nor opens a long-press menu (page.css, body.touch).
'use strict';

window.TouchControls = (function () {
  // The pad bits of platform/platform.h.
  const PadDown = 0x1;
  const PadLeft = 0x2;
  const PadRight = 0x4;
  const PadUp = 0x8;
  const PadStart = 0x10;
  // A finger this near the pad's middle, as a part of its half side, points
  // nowhere.
  const DeadCentre = 0.2;

  const body = document.body;
  const pad = document.getElementById('touch-pad');
  const start = document.getElementById('touch-start');
  const arrows = [
    [pad.querySelector('.up'), PadUp],
    [pad.querySelector('.left'), PadLeft],
    [pad.querySelector('.right'), PadRight],
    [pad.querySelector('.down'), PadDown],
  ];
  const fingers = new Map(); // pointer id -> { bit, onPad }
  let takesPresses = () => true;
  let layoutChanged = () => {};

  function bits() {
    let held = 0;
    for (const finger of fingers.values()) held |= finger.bit;
    return held;
  }

  function showPressed() {
    const held = bits();
    for (const [arrow, bit] of arrows) arrow.classList.toggle('pressed', (held & bit) !== 0);
    start.classList.toggle('pressed', (held & PadStart) !== 0);
  }

  // The direction from the pad's middle to the finger: the longer of its
  // two sides wins.
  function padBit(event) {
    const box = pad.getBoundingClientRect();
    const dx = (event.clientX - (box.left + box.width / 2)) / (box.width / 2);
    const dy = (event.clientY - (box.top + box.height / 2)) / (box.height / 2);
    if (Math.max(Math.abs(dx), Math.abs(dy)) < DeadCentre) return 0;
    if (Math.abs(dx) > Math.abs(dy)) return dx < 0 ? PadLeft : PadRight;
    return dy < 0 ? PadUp : PadDown;
  }

  // The control keeps the finger until it lifts, wherever it slides.
  function press(event, element, bit, onPad) {
    event.preventDefault();
    if (!takesPresses()) return;
    element.setPointerCapture(event.pointerId);
    fingers.set(event.pointerId, { bit, onPad });
    showPressed();
  }

  function release(event) {
    if (fingers.delete(event.pointerId)) showPressed();
  }

  function show(shown) {
    if (body.classList.contains('touch') === shown) return;
    body.classList.toggle('touch', shown);
    if (!shown) {
      fingers.clear();
      showPressed();
    }
    layoutChanged();
  }

  pad.addEventListener('pointerdown', (event) => press(event, pad, padBit(event), true));
  pad.addEventListener('pointermove', (event) => {
    const finger = fingers.get(event.pointerId);
    if (finger && finger.onPad) {
      finger.bit = padBit(event);
      showPressed();
    }
  });
  start.addEventListener('pointerdown', (event) => press(event, start, PadStart, false));
  for (const control of [pad, start]) {
    control.addEventListener('pointerup', release);
    control.addEventListener('pointercancel', release);
    control.addEventListener('lostpointercapture', release);
  }
  window.addEventListener(
    'pointerdown',
    (event) => {
      if (event.pointerType === 'touch') show(true);
    },
    true
  );
  window.addEventListener('keydown', () => show(false), true);
  for (const menu of ['contextmenu', 'gesturestart']) {
    document.addEventListener(menu, (event) => {
      if (body.classList.contains('touch')) event.preventDefault();
    });
  }

  return {
    bits,
    // `takes` says whether the game takes presses now; `changed` is called
    // when the controls show or hide, which changes the room for the picture.
    start(takes, changed) {
      takesPresses = takes;
      layoutChanged = changed;
      show(window.matchMedia('(pointer: coarse)').matches);
    },
  };
})();
