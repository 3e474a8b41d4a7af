// The page's service worker: the game starts without the network once it has been played. The build
// writes the list of the page's files with each one's SHA-256 and the version they make together; a
// version is kept in a cache of its own and served whole, never a file of one with a file of another.
// A new version is fetched in the background and checked against its list, and takes over at the next
// start of the game, when no page of the old one is open any more.
'use strict';

const VERSION = '@HEXFUSE_WEB_VERSION@';
const FILES = @HEXFUSE_WEB_FILES@;
const CACHE = 'hexfuse-' + VERSION;
// The deployment settings are the site's, not the build's: asked of the network at every start, and
// its last answer kept. A start takes the one kept, as it takes the version kept, and the network's
// answer is for the next start: a phone on a slow network would otherwise wait for it before every
// start, the whole time-out on a network that never answers.
const SETTINGS = 'settings.json';
const SETTINGS_CACHE = 'hexfuse-settings';

const scoped = (name) => new URL(name, self.registration.scope).href;

async function digest(response) {
  const bytes = new Uint8Array(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
  return Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
}

// Every file of the version, fresh from the server and as the list says, or the install fails and the
// browser tries again later (a site half-way through its update serves files of two versions).
async function precache() {
  const cache = await caches.open(CACHE);
  await Promise.all(Object.entries(FILES).map(async ([name, sha256]) => {
    const response = await fetch(scoped(name), { cache: 'no-cache' });
    if (!response.ok) throw new Error(name + ': ' + response.status);
    if ((await digest(response)) !== sha256) throw new Error(name + ' is not the one of version ' + VERSION);
    await cache.put(scoped(name), response);
  }));
  await settings(new Request(scoped(SETTINGS), { cache: 'no-store' })).catch(() => {});
}

self.addEventListener('install', (event) => event.waitUntil(precache()));

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith('hexfuse-') && name !== CACHE && name !== SETTINGS_CACHE)
    .map((name) => caches.delete(name)))));
});

// A waiting version is told when to take over.
self.addEventListener('message', (event) => {
  if (event.data === 'hexfuse-take-over') self.skipWaiting();
});

async function fromCache(name, request) {
  const cached = await caches.match(scoped(name), { cacheName: CACHE });
  return cached || fetch(request);
}

// The game's page. A start with no other page of this version open is where a waiting version takes
// over: the page is asked again, of the new worker, before any of its files is.
async function page(request) {
  if (self.registration.waiting && (await self.clients.matchAll({ type: 'window' })).length <= 1) {
    self.registration.waiting.postMessage('hexfuse-take-over');
    return new Response('<!doctype html><style>html { background: #292020; }</style>',
      { headers: { 'Content-Type': 'text/html', Refresh: '0' } });
  }
  return fromCache('index.html', request);
}

// The network's answer, kept (a 404 says the site has none); the one kept when there is no network.
async function settings(request) {
  const cache = await caches.open(SETTINGS_CACHE);
  let response;
  try {
    response = await fetch(request);
  } catch (e) {
    return (await cache.match(scoped(SETTINGS))) || Response.error();
  }
  if (response.ok) await cache.put(scoped(SETTINGS), response.clone());
  else if (response.status === 404) await cache.delete(scoped(SETTINGS));
  return response;
}

// The page's settings: the kept ones at once, asked of the network for the next start meanwhile; the
// network's answer only when none is kept.
function keptSettings(event) {
  const fresh = settings(event.request);
  event.waitUntil(fresh.catch(() => {}));
  return caches.open(SETTINGS_CACHE).then((cache) => cache.match(scoped(SETTINGS))).then((kept) => kept || fresh);
}

// Only the page's own files; everything else (the score log, a driver script, other pages) goes to
// the network as if there were no worker.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const name = url.pathname.slice(scope.pathname.length);
  if (request.mode === 'navigate') {
    if (name === '' || name === 'index.html') event.respondWith(page(request));
  } else if (name === SETTINGS) {
    event.respondWith(keptSettings(event));
  } else if (Object.prototype.hasOwnProperty.call(FILES, name)) {
    event.respondWith(fromCache(name, request));
  }
});
