// The touch controls beside the picture: a four-way pad that a finger may
// slide across without lifting, Start, and the buttons for the game's other
// keys: Pause and Menu (the pause menu in play, the way back from a menu or
// a screen), and the Title's Settings, Records and Editor. Every finger on a
// control holds its pad bit or its key, and the game reads them with the
// keys and pads (Module.page.touchPadBits and touchKeyHeld,
// platform/sdl/web_page.cpp). They show on the first touch, or from the
// start where the pointer is coarse, and hide again on a key press; while
// they show, the page neither scrolls, zooms, selects text nor opens a
// long-press menu (page.css, body.touch).
'use strict';

window.TouchControls = (function () {
  // The game's pad bits.
  const { PadDown, PadLeft, PadRight, PadUp, PadStart } = GameFacts;
  // The game's keys that the buttons' data-key names.
  const Keys = {
    pause: GameFacts.KeyPause,
    settings: GameFacts.KeySettings,
    records: GameFacts.KeyRecords,
    menu: GameFacts.KeyMenu,
    editor: GameFacts.KeyEditor,
  };
  // A finger this near the pad's middle, as a part of its half side, points
  // nowhere.
  const DeadCentre = 0.2;

  const body = document.body;
  const pad = document.getElementById('touch-pad');
  const arrows = [
    [pad.querySelector('.up'), PadUp],
    [pad.querySelector('.left'), PadLeft],
    [pad.querySelector('.right'), PadRight],
    [pad.querySelector('.down'), PadDown],
  ];
  // Start gives its pad bit, every other button its key.
  const buttons = Array.from(document.querySelectorAll('#touch-buttons button'), (element) => ({
    element,
    bit: element.dataset.key ? 0 : PadStart,
    key: element.dataset.key ? Keys[element.dataset.key] : -1,
  }));
  const fingers = new Map(); // pointer id -> { bit, key, element }
  let takesPresses = () => true;
  let layoutChanged = () => {};

  function bits() {
    let held = 0;
    for (const finger of fingers.values()) held |= finger.bit;
    return held;
  }

  function keyHeld(key) {
    for (const finger of fingers.values()) if (finger.key === key) return true;
    return false;
  }

  function showPressed() {
    const held = bits();
    for (const [arrow, bit] of arrows) arrow.classList.toggle('pressed', (held & bit) !== 0);
    const pressed = new Set(Array.from(fingers.values(), (finger) => finger.element));
    for (const button of buttons) button.element.classList.toggle('pressed', pressed.has(button.element));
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
  function press(event, element, bit, key) {
    event.preventDefault();
    if (!takesPresses()) return;
    element.setPointerCapture(event.pointerId);
    fingers.set(event.pointerId, { bit, key, element });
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

  pad.addEventListener('pointerdown', (event) => press(event, pad, padBit(event), -1));
  pad.addEventListener('pointermove', (event) => {
    const finger = fingers.get(event.pointerId);
    if (finger && finger.element === pad) {
      finger.bit = padBit(event);
      showPressed();
    }
  });
  for (const button of buttons) {
    button.element.addEventListener('pointerdown', (event) =>
      press(event, button.element, button.bit, button.key));
  }
  for (const control of [pad, ...buttons.map((button) => button.element)]) {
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
    keyHeld,
    // `takes` says whether the game takes presses now; `changed` is called
    // when the controls show or hide, which changes the room for the picture.
    start(takes, changed) {
      takesPresses = takes;
      layoutChanged = changed;
      show(window.matchMedia('(pointer: coarse)').matches);
    },
  };
})();
