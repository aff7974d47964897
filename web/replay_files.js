// The player's replays on the page: "Save replay" downloads the newest
// replay of the player's folder (the game saves each game there as it ends,
// or as Escape ends the run), and "Watch a replay", or a replay dropped on
// the page, hands a file to the game, which watches it as the desktop game
// watches a file dropped on its window. What the game says of a file it
// cannot watch appears on the page, naming the file as the player knows it.
'use strict';

window.ReplayFiles = (function () {
  // Where the game takes a picked replay from.
  const PickedReplay = GameFacts.PickedReplay;
  // The game reads no larger replay.
  const MostBytes = GameFacts.MaxReplayBytes;

  const saveButton = document.getElementById('save-replay');
  const watchButton = document.getElementById('watch-replay');
  const replayFile = document.getElementById('replay-file');
  const message = document.getElementById('message');
  let picked = false;
  let pickedName = '';
  let whenPicked = () => {};

  function fileSystem() {
    return window.Module && window.Module.FS;
  }

  function say(text) {
    message.textContent = text;
    message.hidden = text === '';
  }

  // The replay saved last ({ name, bytes }), or null: by time, then by name
  // (the names hold the date and time).
  function newestReplay(fs) {
    const folder = window.PlayerData.Folder + '/replays';
    if (!fs.analyzePath(folder).exists) return null;
    let newest = null;
    for (const name of fs.readdir(folder)) {
      if (!name.endsWith('.replay')) continue;
      const time = fs.stat(folder + '/' + name).mtime.getTime();
      if (!newest || time > newest.time || (time === newest.time && name > newest.name)) {
        newest = { name, time };
      }
    }
    return newest && { name: newest.name, bytes: fs.readFile(folder + '/' + newest.name) };
  }

  function save() {
    const fs = fileSystem();
    const replay = fs && newestReplay(fs);
    if (!replay) {
      say('There is no replay to save yet: play a game first.');
      return;
    }
    say('');
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([replay.bytes], { type: 'text/plain' }));
    link.download = replay.name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  // The game checks the file itself; only a file it would refuse unread
  // stays out of its memory.
  async function watch(file) {
    const fs = fileSystem();
    if (!fs) return;
    if (file.size > MostBytes) {
      say("cannot watch '" + file.name + "': the file is larger than 16 MB");
      return;
    }
    fs.writeFile(PickedReplay, new Uint8Array(await file.arrayBuffer()));
    pickedName = file.name;
    picked = true;
    say('');
    whenPicked();
  }

  // Asked by the game at every frame: true once for each replay picked.
  function takePicked() {
    const was = picked;
    picked = false;
    return was;
  }

  function showMessage(text) {
    say(pickedName ? text.split(PickedReplay).join(pickedName) : text);
  }

  // `onPicked` lets a run begin for the picked replay where the page waits
  // for the player to start one.
  function start(onPicked) {
    whenPicked = onPicked;
    saveButton.addEventListener('click', save);
    watchButton.addEventListener('click', () => replayFile.click());
    replayFile.addEventListener('change', () => {
      if (replayFile.files.length > 0) watch(replayFile.files[0]);
      replayFile.value = '';
    });
    document.addEventListener('dragover', (event) => event.preventDefault());
    document.addEventListener('drop', (event) => {
      event.preventDefault();
      const files = event.dataTransfer ? event.dataTransfer.files : [];
      if (files.length > 0 && !watchButton.disabled) watch(files[0]);
    });
  }

  // The game runs and has its folder.
  function gameStarted() {
    saveButton.disabled = false;
    watchButton.disabled = false;
  }

  return { start, gameStarted, takePicked, showMessage };
})();
