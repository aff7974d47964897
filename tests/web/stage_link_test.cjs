// The share link's codec (web/stage_link.js) on a table of payloads: good
// stages come back as they went, and every payload that is not exactly what
// the encoder makes is refused with its reason. Run by CTest with node:
//
//   node stage_link_test.cjs
'use strict';

const assert = require('assert');
const StageLink = require('../../web/stage_link.js');

const Tiles = 225;
const filled = (value) => new Array(Tiles).fill(value);
// Every maze value 0..11 and creature value 0..3 somewhere.
const mixed = {
  maze: filled(0).map((_, tile) => tile % 12),
  creatures: filled(0).map((_, tile) => (tile * 7) % 4),
};
const cornerWall = { maze: filled(0).map((_, tile) => (tile === 0 ? 11 : 0)), creatures: filled(0) };
const bare = { maze: filled(0), creatures: filled(0) };

const roundTrips = [
  { name: 'bare floor', stage: bare, payload: 'v1.' + 'A'.repeat(Tiles) },
  { name: 'the highest wall on the first tile', stage: cornerWall, payload: 'v1.s' + 'A'.repeat(Tiles - 1) },
  { name: 'every value', stage: mixed },
];

const good = 'v1.' + 'A'.repeat(Tiles);
const refused = [
  { name: 'no version', payload: 'A'.repeat(Tiles), reason: /names no version/ },
  { name: 'another version', payload: 'v2.' + 'A'.repeat(Tiles), reason: /version v2, this page reads v1/ },
  { name: 'a tile short', payload: good.slice(0, -1), reason: /holds 224 tiles, not 225/ },
  { name: 'a tile over', payload: good + 'A', reason: /holds 226 tiles/ },
  { name: 'nothing after the version', payload: 'v1.', reason: /holds 0 tiles/ },
  { name: 'a padding character', payload: good.slice(0, -1) + '=', reason: /row 15, column 15 is not a letter/ },
  { name: 'a plus of plain base64', payload: 'v1.+' + 'A'.repeat(Tiles - 1), reason: /row 1, column 1 is not a letter/ },
  { name: 'a percent escape', payload: 'v1.%41' + 'A'.repeat(Tiles - 3), reason: /row 1, column 1 is not a letter/ },
  { name: 'a space', payload: 'v1.' + 'A'.repeat(20) + ' ' + 'A'.repeat(Tiles - 21), reason: /row 2, column 6 is not a letter/ },
  { name: 'maze value 12', payload: 'v1.' + 'A'.repeat(16) + 'w' + 'A'.repeat(Tiles - 17), reason: /row 2, column 2 holds no maze value from 0 to 11/ },
  { name: 'the highest character', payload: 'v1.' + '_'.repeat(Tiles), reason: /row 1, column 1 holds no maze value/ },
];

const badStages = [
  { name: 'a maze value of 12', stage: { maze: filled(12), creatures: filled(0) } },
  { name: 'a creature value of 4', stage: { maze: filled(0), creatures: filled(4) } },
  { name: 'a tile short', stage: { maze: filled(0).slice(1), creatures: filled(0) } },
  { name: 'a fraction', stage: { maze: filled(0.5), creatures: filled(0) } },
];

const grids = [
  { name: 'the editor\'s layout', text: StageLink.gridText(mixed.maze), highest: 11, values: mixed.maze },
  { name: 'CR LF line ends', text: StageLink.gridText(mixed.creatures).replace(/\n/g, '\r\n'), highest: 3, values: mixed.creatures },
];
const badGrids = [
  { name: 'a value over the highest', text: StageLink.gridText(filled(4)), highest: 3 },
  { name: 'a number short', text: StageLink.gridText(filled(0)).slice(0, -4), highest: 11 },
  { name: 'a negative number', text: StageLink.gridText(filled(0)).replace('  0', ' -1'), highest: 11 },
  { name: 'a tab', text: StageLink.gridText(filled(0)).replace(' ', '\t'), highest: 11 },
  { name: 'empty', text: '', highest: 11 },
];

let failures = 0;
function check(name, test) {
  try {
    test();
    console.log('ok   ' + name);
  } catch (error) {
    failures += 1;
    console.log('FAIL ' + name + ': ' + error.message);
  }
}

for (const { name, stage, payload } of roundTrips) {
  check('round trip: ' + name, () => {
    const encoded = StageLink.encode(stage);
    if (payload) assert.strictEqual(encoded, payload);
    assert.match(encoded, /^v1\.[A-Za-z0-9_-]{225}$/);
    assert.deepStrictEqual(StageLink.decode(encoded), stage);
    assert.deepStrictEqual(StageLink.fromHash(StageLink.toHash(stage)), stage);
  });
}
for (const { name, payload, reason } of refused) {
  check('refused: ' + name, () => assert.throws(() => StageLink.decode(payload), reason));
}
for (const { name, stage } of badStages) {
  check('not encoded: ' + name, () => assert.throws(() => StageLink.encode(stage), /not 225 tiles/));
}
check('an address without a stage holds none', () => {
  assert.strictEqual(StageLink.fromHash(''), null);
  assert.strictEqual(StageLink.fromHash('#other=v1.A'), null);
});
check('a stage in the address is read from after #stage=', () => {
  assert.deepStrictEqual(StageLink.fromHash('#stage=' + good), bare);
  assert.throws(() => StageLink.fromHash('#stage=v1.A'), /holds 1 tiles/);
});
for (const { name, text, highest, values } of grids) {
  check('grid read: ' + name, () => assert.deepStrictEqual(StageLink.gridValues(text, highest), values));
}
for (const { name, text, highest } of badGrids) {
  check('grid refused: ' + name, () => assert.throws(() => StageLink.gridValues(text, highest), /15 lines of 15 numbers/));
}
check('a grid is written as the editor writes it', () => {
  const text = StageLink.gridText(cornerWall.maze);
  assert.strictEqual(text.split('\n')[0], ' 11' + '  0'.repeat(14));
  assert.strictEqual(text.length, 15 * 46);
});

process.exitCode = failures === 0 ? 0 : 1;
