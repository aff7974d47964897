// Keeps the game playable without the network. scripts/web/package.sh
// writes it into the folder as sw.js, with the folder's exact files and a
// cache named after their content: installing caches every file, and a
// build that changes any file installs beside the old one, takes over when
// the page asks (its "reload"), and then deletes the old cache.
'use strict';

const CachePrefix = 'vesk-mirel-';
const CacheName = CachePrefix + '@CONTENT_HASH@';
// [name, bytes] of every file but this one.
const Files = @FILES@;

// Tells the pages how much of the game is cached, as a part of its bytes.
async function tellPages(part) {
  const pages = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
  for (const page of pages) page.postMessage({ cached: part });
}

async function cacheEverything() {
  const cache = await caches.open(CacheName);
  const total = Files.reduce((sum, [, bytes]) => sum + bytes, 0);
  let done = 0;
  await Promise.all(
    Files.map(async ([name, bytes]) => {
      const response = await fetch(name, { cache: 'no-cache' });
      if (!response.ok) throw new Error(name + ': ' + response.status);
      await cache.put(name, response);
      done += bytes;
      await tellPages(done / total);
    })
  );
}

async function deleteOtherVersions() {
  for (const name of await caches.keys()) {
    if (name.startsWith(CachePrefix) && name !== CacheName) await caches.delete(name);
  }
  await self.clients.claim();
}

// A folder's address stands for its index.html; whatever is not cached goes
// to the network.
async function respond(request) {
  const cache = await caches.open(CacheName);
  const url = new URL(request.url);
  const name = url.pathname.endsWith('/') ? url.pathname + 'index.html' : url.pathname;
  return (await cache.match(new URL(name, url), { ignoreSearch: true })) || fetch(request);
}

self.addEventListener('install', (event) => event.waitUntil(cacheEverything()));
self.addEventListener('activate', (event) => event.waitUntil(deleteOtherVersions()));
self.addEventListener('fetch', (event) => {
  if (event.request.method === 'GET') event.respondWith(respond(event.request));
});
self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
});
