// The page's side of playing offline (the service worker is sw.js, written
// by scripts/web/package.sh from web/service_worker.js). On a first visit
// the game loads once the worker has cached every file, so that each file
// crosses the network once; later visits load it from the cache at once,
// with or without a network. A new build is cached in the background, and
// the page then says that a new version is ready, with a button to reload
// into it.
'use strict';

window.Offline = (function () {
  const update = document.getElementById('update');
  const reload = document.getElementById('reload');

  function offerNewVersion(worker) {
    update.hidden = false;
    reload.onclick = () => {
      navigator.serviceWorker.addEventListener('controllerchange', () => window.location.reload());
      worker.postMessage('take over');
    };
  }

  function watchForNewVersions(registration) {
    if (registration.waiting && navigator.serviceWorker.controller) {
      offerNewVersion(registration.waiting);
    }
    registration.addEventListener('updatefound', () => {
      const worker = registration.installing;
      worker.addEventListener('statechange', () => {
        if (worker.state === 'installed' && navigator.serviceWorker.controller) offerNewVersion(worker);
      });
    });
  }

  // Resolves when the game's files may be fetched: at once where the page
  // is served from the cache already, where service workers are missing
  // (or refused) or where this page bypasses them; otherwise once the
  // worker has cached everything and taken the page over, or has failed.
  // `progress` hears the part of the game cached so far.
  async function whenReady(progress) {
    if (!('serviceWorker' in navigator)) return;
    let registration;
    try {
      registration = await navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' });
    } catch (error) {
      console.warn('Playing offline is not available: ' + error.message);
      return;
    }
    watchForNewVersions(registration);
    const worker = registration.installing || registration.waiting;
    if (navigator.serviceWorker.controller || !worker) return;
    navigator.serviceWorker.addEventListener('message', (event) => {
      if (event.data && typeof event.data.cached === 'number') progress(event.data.cached);
    });
    await new Promise((resolve) => {
      navigator.serviceWorker.addEventListener('controllerchange', resolve);
      worker.addEventListener('statechange', () => {
        if (worker.state === 'redundant') resolve();
      });
    });
  }

  return { whenReady };
})();
