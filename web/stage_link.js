// A stage in a link's address: `#stage=v1.PAYLOAD`, the one definition of
// its payload (docs/share-link.md). Each of the 225 tiles, row by row from
// the top left, is one character of the base64url alphabet standing for
// maze value × 4 + creature value: the maze 0 to 11, the creature file's
// 0 to 3, so 0 to 47. Decoding is strict: anything else is refused with a
// plain reason, so a link never brings the game more than one whole stage.
// The page (share_stage.js) and the tests (tests/web/stage_link_test.cjs)
// use it.
'use strict';

(function (global) {
  const Version = 'v1';
  const Prefix = '#stage=';
  const Side = 15;
  const Tiles = Side * Side;
  const HighestMaze = 11;
  const HighestCreature = 3;
  const Alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_';

  function wholeValues(values, highest) {
    return (
      Array.isArray(values) &&
      values.length === Tiles &&
      values.every((value) => Number.isInteger(value) && value >= 0 && value <= highest)
    );
  }

  // { maze, creatures } (225 numbers each) as the payload 'v1.…'.
  function encode(stage) {
    if (!wholeValues(stage.maze, HighestMaze) || !wholeValues(stage.creatures, HighestCreature)) {
      throw new Error('the stage is not 225 tiles of maze values 0 to 11 and creature values 0 to 3');
    }
    let text = Version + '.';
    for (let tile = 0; tile < Tiles; ++tile) {
      text += Alphabet[stage.maze[tile] * (HighestCreature + 1) + stage.creatures[tile]];
    }
    return text;
  }

  // The payload back as { maze, creatures }; throws with the reason for
  // anything but exactly what encode makes.
  function decode(payload) {
    const dot = payload.indexOf('.');
    const version = dot < 0 ? '' : payload.slice(0, dot);
    if (version !== Version) {
      const named = version.length > 0 && version.length <= 8;
      throw new Error(named ? 'it is of version ' + version + ', this page reads ' + Version : 'it names no version');
    }
    const tiles = payload.slice(dot + 1);
    if (tiles.length !== Tiles) {
      throw new Error('it holds ' + tiles.length + ' tiles, not ' + Tiles);
    }
    const maze = [];
    const creatures = [];
    for (let tile = 0; tile < Tiles; ++tile) {
      const value = Alphabet.indexOf(tiles[tile]);
      const place = 'row ' + (Math.floor(tile / Side) + 1) + ', column ' + ((tile % Side) + 1);
      if (value < 0) throw new Error('the tile at ' + place + ' is not a letter, a digit, - or _');
      if (value > (HighestMaze + 1) * (HighestCreature + 1) - 1) {
        throw new Error('the tile at ' + place + ' holds no maze value from 0 to ' + HighestMaze);
      }
      maze.push(Math.floor(value / (HighestCreature + 1)));
      creatures.push(value % (HighestCreature + 1));
    }
    return { maze, creatures };
  }

  // The stage in an address's hash: null when it holds none; throws when it
  // holds one that cannot be read.
  function fromHash(hash) {
    return hash.startsWith(Prefix) ? decode(hash.slice(Prefix.length)) : null;
  }

  function toHash(stage) {
    return Prefix + encode(stage);
  }

  // A maze or creature file's text as the game's editor writes it (15 lines
  // of 15 numbers, each right-aligned in three characters).
  function gridText(values) {
    let text = '';
    for (let row = 0; row < Side; ++row) {
      for (let column = 0; column < Side; ++column) text += String(values[row * Side + column]).padStart(3);
      text += '\n';
    }
    return text;
  }

  // The 225 numbers of a grid file's text, from 0 to `highest`, separated by
  // spaces and line ends; throws for anything else.
  function gridValues(text, highest) {
    const words = text.split(/[ \r\n]+/).filter((word) => word !== '');
    const values = words.map((word) => (/^[0-9]{1,2}$/.test(word) ? Number(word) : -1));
    if (!wholeValues(values, highest)) {
      throw new Error('it is not 15 lines of 15 numbers from 0 to ' + highest);
    }
    return values;
  }

  const StageLink = { Prefix, HighestMaze, HighestCreature, encode, decode, fromHash, toHash, gridText, gridValues };
  if (typeof module === 'object' && module.exports) module.exports = StageLink;
  else global.StageLink = StageLink;
})(typeof window === 'object' ? window : globalThis);
