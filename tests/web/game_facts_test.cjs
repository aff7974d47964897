// The page's scripts (web/*.js) and the game_facts.js the build writes from
// the game's constants: every fact a script reads is there, and no script
// types a copy of a fact's text. Run by CTest with node:
//
//   node game_facts_test.cjs GAME_FACTS_JS WEB_FOLDER
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');

const [factsFile, webFolder] = process.argv.slice(2);
require(path.resolve(factsFile));
const facts = globalThis.GameFacts;
assert.ok(facts, `${factsFile} sets no GameFacts`);

const scripts = fs.readdirSync(webFolder).filter((name) => name.endsWith('.js'));
let failures = 0;
function check(ok, message) {
  if (!ok) {
    console.error(message);
    failures += 1;
  }
}

for (const name of scripts) {
  const text = fs.readFileSync(path.join(webFolder, name), 'utf8');
  const read = new Set();
  for (const match of text.matchAll(/GameFacts\.(\w+)/g)) read.add(match[1]);
  for (const match of text.matchAll(/\{([\w\s,]+)\}\s*=\s*GameFacts\b/g)) {
    for (const fact of match[1].split(',')) read.add(fact.trim());
  }
  for (const fact of read) check(fact in facts, `${name} reads GameFacts.${fact}, which the build does not write`);
  for (const [fact, value] of Object.entries(facts)) {
    if (typeof value !== 'string') continue;
    for (const quote of ["'", '"', '`']) {
      check(!text.includes(quote + value + quote), `${name} types ${fact}'s ${JSON.stringify(value)}: read GameFacts.${fact}`);
    }
  }
}
check(scripts.length > 0, `no scripts in ${webFolder}`);
if (failures > 0) process.exit(1);
console.log(`${scripts.length} scripts read ${Object.keys(facts).length} facts`);
