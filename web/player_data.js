// The player's data in the browser: settings, scores, replays and packs,
// which the game keeps in one folder of its file system, held in the
// browser's storage (IndexedDB) by the platform's per-user storage. The page
// asks once for that storage to be kept even when the browser runs short
// of room, and "Export my data" and "Import" save the folder as one file and
// put it back (JSON: each file's path in the folder and its bytes in
// base64).
'use strict';

window.PlayerData = (function () {
  // Where the game mounts its per-user folder.
  const Folder = GameFacts.PlayerFolder;
  const Format = 'Vesk Mirel player data';
  const Version = 1;
  // An import larger than this is refused rather than read.
  const MostBytes = 64 * 1024 * 1024;
  const AskedKey = 'vesk-mirel.persistence-asked';

  const exportButton = document.getElementById('export');
  const importButton = document.getElementById('import');
  const importFile = document.getElementById('import-file');

  function fileSystem() {
    return window.Module && window.Module.FS;
  }

  function toBase64(bytes) {
    let text = '';
    for (let at = 0; at < bytes.length; at += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(at, at + 0x8000));
    }
    return btoa(text);
  }

  function fromBase64(text) {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  // Every file under the folder, by its path inside it.
  function filesUnder(fs, folder, prefix, files) {
    for (const name of fs.readdir(folder)) {
      if (name === '.' || name === '..') continue;
      const path = folder + '/' + name;
      const mode = fs.stat(path).mode;
      if (fs.isDir(mode)) filesUnder(fs, path, prefix + name + '/', files);
      else if (fs.isFile(mode)) files[prefix + name] = toBase64(fs.readFile(path));
    }
    return files;
  }

  // The folder as one file's text; an empty set where the folder is missing.
  function pack() {
    const fs = fileSystem();
    const files = fs && fs.analyzePath(Folder).exists ? filesUnder(fs, Folder, '', {}) : {};
    return JSON.stringify({ format: Format, version: Version, files });
  }

  // A path inside the folder: plain names joined by "/", none of them "."
  // or "..", so that nothing lands outside it.
  function isSafePath(path) {
    return (
      typeof path === 'string' &&
      path.length > 0 &&
      path.split('/').every((part) => part !== '' && part !== '.' && part !== '..' && !part.includes('\\'))
    );
  }

  // The files of a packed text, checked whole before anything is written;
  // throws with the reason for anything else.
  function unpack(text) {
    let data;
    try {
      data = JSON.parse(text);
    } catch {
      throw new Error('this is not a file of exported data');
    }
    if (!data || data.format !== Format || data.version !== Version || typeof data.files !== 'object') {
      throw new Error('this is not a file of Vesk Mirel data this version can read');
    }
    const files = [];
    for (const [path, base64] of Object.entries(data.files)) {
      if (!isSafePath(path) || typeof base64 !== 'string') throw new Error('the file names a bad entry: ' + path);
      files.push([path, fromBase64(base64)]);
    }
    return files;
  }

  function removeUnder(fs, folder) {
    for (const name of fs.readdir(folder)) {
      if (name === '.' || name === '..') continue;
      const path = folder + '/' + name;
      if (fs.isDir(fs.stat(path).mode)) {
        removeUnder(fs, path);
        fs.rmdir(path);
      } else {
        fs.unlink(path);
      }
    }
  }

  // Replaces the folder's content with the packed text's files, and writes
  // them through to the browser's storage.
  function restore(text) {
    const files = unpack(text);
    const fs = fileSystem();
    if (!fs) throw new Error('the game has not started yet');
    fs.mkdirTree(Folder);
    removeUnder(fs, Folder);
    for (const [path, bytes] of files) {
      const slash = path.lastIndexOf('/');
      if (slash > 0) fs.mkdirTree(Folder + '/' + path.slice(0, slash));
      fs.writeFile(Folder + '/' + path, bytes);
    }
    return new Promise((resolve, reject) => fs.syncfs(false, (error) => (error ? reject(error) : resolve())));
  }

  function save() {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([pack()], { type: 'application/json' }));
    link.download = 'vesk-mirel-data.json';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  // The game reads the data as it starts: the page starts afresh with it.
  async function load(file) {
    try {
      if (file.size > MostBytes) throw new Error('the file is too large');
      await restore(await file.text());
      window.location.reload();
    } catch (error) {
      window.alert('The data could not be imported: ' + error.message + '.');
    }
  }

  // Browsers may keep the data when they run short of room once asked;
  // the page asks once, ever (where it may remember that it did).
  function askToKeep() {
    try {
      if (!navigator.storage || !navigator.storage.persist || localStorage.getItem(AskedKey)) return;
      localStorage.setItem(AskedKey, 'yes');
    } catch {
      return;
    }
    navigator.storage.persist().catch(() => {});
  }

  // The game runs and has its folder: the data can be saved and put back.
  function gameStarted() {
    exportButton.disabled = false;
    importButton.disabled = false;
    askToKeep();
  }

  exportButton.addEventListener('click', save);
  importButton.addEventListener('click', () => importFile.click());
  importFile.addEventListener('change', () => {
    if (importFile.files.length > 0) load(importFile.files[0]);
    importFile.value = '';
  });

  return { Folder, pack, restore, gameStarted };
})();
