// Sharing the editor's stage by a link. "Share stage" turns the stage the
// editor saved in the player's folder (packs/editor/) into a link whose
// address holds it (stage_link.js) and copies it, or shows it to copy by
// hand where the browser will not. A page opened from such a link offers
// the stage, "Play" or "Edit", as the game starts: the game then asks what
// to start with (Module.page.takeStartRequest, platform/web_page.h), and
// the stage is written first, as the one-stage pack packs/shared/ to play or
// into the editor's pack to edit (asking before replacing a different saved
// stage). The game checks it as any pack. A link that cannot be read is
// said plainly on the page, and the game starts as usual.
'use strict';

window.ShareStage = (function () {
  // Requests as the game reads them.
  const { StartNormal, StartPlay, StartEdit } = GameFacts;
  const { EditorPack, EditorPackText, SharedPack, MazeFile, CreatureFile, SolutionFile } = GameFacts;
  const SharedPackText = 'vesk-mirel-pack 1\nname Shared stage\nstages 1\n';

  const shareButton = document.getElementById('share-stage');
  const linkField = document.getElementById('share-link');
  const message = document.getElementById('message');
  let offered = null;
  let chosen = '';

  function say(text) {
    message.textContent = text;
    message.hidden = text === '';
  }

  function fileSystem() {
    return window.Module && window.Module.FS;
  }

  function path(file) {
    return window.PlayerData.Folder + '/' + file;
  }

  // The stage saved in the pack `folder`, or null when it has none.
  function savedStage(fs, folder) {
    const maze = path(folder + '/' + MazeFile);
    const creatures = path(folder + '/' + CreatureFile);
    if (!fs.analyzePath(maze).exists || !fs.analyzePath(creatures).exists) return null;
    return {
      maze: window.StageLink.gridValues(fs.readFile(maze, { encoding: 'utf8' }), window.StageLink.HighestMaze),
      creatures: window.StageLink.gridValues(fs.readFile(creatures, { encoding: 'utf8' }), window.StageLink.HighestCreature),
    };
  }

  function sameStage(a, b) {
    return a.maze.join() === b.maze.join() && a.creatures.join() === b.creatures.join();
  }

  async function share() {
    const fs = fileSystem();
    let stage = null;
    try {
      stage = fs && savedStage(fs, EditorPack);
    } catch (error) {
      say('The saved stage cannot be shared: ' + error.message + '.');
      return;
    }
    if (!stage) {
      say('There is no saved stage to share yet: make one in the editor (E on the title) and save it (Enter).');
      return;
    }
    const link = location.origin + location.pathname + location.search + window.StageLink.toHash(stage);
    linkField.value = link;
    try {
      await navigator.clipboard.writeText(link);
      linkField.hidden = true;
      say('The link to your stage is copied: paste it to share it.');
    } catch {
      linkField.hidden = false;
      linkField.select();
      say('Copy this link to share your stage:');
    }
  }

  function writeFile(fs, file, text) {
    const slash = file.lastIndexOf('/');
    fs.mkdirTree(path(file.slice(0, slash)));
    fs.writeFile(path(file), text);
  }

  function writeStage(fs, folder, stage) {
    writeFile(fs, folder + '/' + MazeFile, window.StageLink.gridText(stage.maze));
    writeFile(fs, folder + '/' + CreatureFile, window.StageLink.gridText(stage.creatures));
  }

  function playShared(fs) {
    writeFile(fs, SharedPack + '/pack.txt', SharedPackText);
    writeStage(fs, SharedPack, offered);
    return StartPlay;
  }

  // A saved stage that differs is replaced only when the player agrees; its
  // solution belongs to it and goes with it.
  function editShared(fs) {
    let saved = null;
    try {
      saved = savedStage(fs, EditorPack);
    } catch {
      saved = { maze: [], creatures: [] };
    }
    if (saved && !sameStage(saved, offered) &&
        !window.confirm('Replace the stage saved in your editor with the shared one?')) {
      say('Your saved stage was kept: the shared stage was not opened.');
      return StartNormal;
    }
    if (!fs.analyzePath(path(EditorPack + '/pack.txt')).exists) {
      writeFile(fs, EditorPack + '/pack.txt', EditorPackText);
    }
    const solution = path(EditorPack + '/' + SolutionFile);
    if (fs.analyzePath(solution).exists && !(saved && sameStage(saved, offered))) fs.unlink(solution);
    writeStage(fs, EditorPack, offered);
    return StartEdit;
  }

  // Asked once by the game, its folder mounted: writes the stage chosen and
  // says what to start with.
  function takeStartRequest() {
    const choice = chosen;
    chosen = '';
    const fs = fileSystem();
    if (!offered || !choice || !fs) return StartNormal;
    try {
      const request = choice === 'play' ? playShared(fs) : editShared(fs);
      fs.syncfs(false, (error) => {
        if (error) console.warn('Vesk Mirel: cannot save the files:', error);
      });
      return request;
    } catch (error) {
      say('The shared stage could not be written: ' + error.message + '.');
      return StartNormal;
    }
  }

  // The stage in the page's address, read once as the page opens; the
  // address then loses it, so that a reload starts as usual.
  function readAddress() {
    offered = null;
    try {
      offered = window.StageLink.fromHash(location.hash);
    } catch (error) {
      say('This link holds no stage the game can read (' + error.message + '): the game starts as usual.');
    }
    if (location.hash.startsWith(window.StageLink.Prefix)) {
      history.replaceState(null, '', location.pathname + location.search);
    }
  }

  // True when the address held a stage: the page offers it (page.js).
  function hasOffer() {
    return offered !== null;
  }

  // 'play' or 'edit', for the game to take as it starts.
  function choose(which) {
    chosen = which;
  }

  function gameStarted() {
    shareButton.disabled = false;
  }

  readAddress();
  shareButton.addEventListener('click', share);
  // A link opened in this page's tab changes only the address's hash.
  window.addEventListener('hashchange', () => {
    if (location.hash.startsWith(window.StageLink.Prefix)) location.reload();
  });

  return { hasOffer, choose, takeStartRequest, gameStarted };
})();
