// Writes the browser folder's service worker (FOLDER/sw.js) from its
// template (web/service_worker.js): the list of every other file of the
// folder with its size, and a cache name made of their names' and contents'
// SHA-256, so that a build that changes any file gets a new cache.
//
//   node scripts/web/write_service_worker.cjs TEMPLATE FOLDER
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const [template, folder] = process.argv.slice(2);
const WorkerName = 'sw.js';

function filesUnder(dir, prefix) {
  const names = [];
  for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
    const name = prefix + entry.name;
    if (entry.isDirectory()) names.push(...filesUnder(path.join(dir, entry.name), name + '/'));
    else if (entry.isFile() && name !== WorkerName) names.push(name);
  }
  return names;
}

const names = filesUnder(folder, '').sort();
const hash = crypto.createHash('sha256');
const files = names.map((name) => {
  const bytes = fs.readFileSync(path.join(folder, name));
  hash.update(name + '\0' + bytes.length + '\0');
  hash.update(bytes);
  return [name, bytes.length];
});
const worker = fs
  .readFileSync(template, 'utf8')
  .replace('@CONTENT_HASH@', hash.digest('hex').slice(0, 16))
  .replace('@FILES@', JSON.stringify(files));
fs.writeFileSync(path.join(folder, WorkerName), worker);
