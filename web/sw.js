// The service worker: after one visit the game starts with no network. It keeps one build whole in
// a cache named by the build (web/page.py writes the name and the files in): every file is fetched
// and checked against its SHA-256 when it installs, so a build on the server that changes midway
// fails the install (tried again later) and never mixes into the cache. A new build installs beside
// the running one and takes over once the page holds everything it needs (index.html asks it to),
// so the next start runs it whole; the old cache is deleted then.
var BUILD = '@BUILD@';
var FILES = @FILES@;
var CACHE = 'fizzaro-' + BUILD;

function hex(buffer) {
  return Array.prototype.map.call(new Uint8Array(buffer), function (b) { return (b + 256).toString(16).slice(1); }).join('');
}

function keep(cache, rel, sha) {
  // NOTE: past the HTTP cache's copy when it is stale; a copy the server still has costs a 304.
  return fetch(rel, { cache: 'no-cache' }).then(function (r) {
    if (!r.ok) throw new Error(rel + ': HTTP ' + r.status);
    var type = r.headers.get('Content-Type') || 'application/octet-stream';
    return r.arrayBuffer().then(function (bytes) {
      return crypto.subtle.digest('SHA-256', bytes).then(function (d) {
        if (hex(d) !== sha) throw new Error(rel + ' is not the file of build ' + BUILD);
        return cache.put(rel, new Response(bytes, { headers: { 'Content-Type': type } }));
      });
    });
  });
}

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(FILES.map(function (f) { return keep(cache, f[0], f[1]); }));
  }).catch(function (err) {
    // A half-filled cache is never used: it goes, and the next visit tries the install again.
    return caches.delete(CACHE).then(function () { throw err; });
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return /^fizzaro-/.test(n) && n !== CACHE; })
                            .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('message', function (event) {
  if (event.data === 'fizzaro-take-over') event.waitUntil(self.skipWaiting());
});

self.addEventListener('fetch', function (event) {
  var req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== location.origin) return;
  var scope = self.registration.scope;
  var rel = req.url.split('#')[0].split('?')[0].slice(scope.length) || 'index.html';
  if (req.mode === 'navigate') rel = 'index.html';
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(rel).then(function (hit) { return hit || fetch(req); });
  }));
});
