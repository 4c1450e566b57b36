// Runs in the page before the game starts. The game comes with the first screens' assets (in
// fizzaro.data); the rest follow once it runs, fetched in the order of /assets/stream.json (the game
// screen's pages, the music, the other pages) into the game's file system under /assets, where the
// game finds them. An atlas page comes as a WebP, which the browser decodes into the page file the
// game reads when the game asks for it, and which is dropped again once the game holds it.
// The game asks through Module.fizzaroComing(path, want): true while the file is on its way (when
// wanted, it is fetched next). A file that does not arrive is tried again; one that still has not after a few
// tries is said once on the console, and tried again now and then (the network may come back).
(function () {
  var kTries = 4;          // before the failure is said
  var kLater = 30000;      // ms between the tries after that
  var kAtOnce = 2;         // fetches in flight
  var entries = {};        // by path in the game's file system
  var queue = [];          // paths not fetched yet, next first
  var inFlight = 0, started = false;

  function say(text) { console.error('fizzaro: ' + text); }

  function hex(buffer) {
    return Array.prototype.map.call(new Uint8Array(buffer), function (b) { return (b + 256).toString(16).slice(1); }).join('');
  }

  // The bytes are this build's: a file from another build (a newer one on the server) is refused.
  function checked(e, bytes) {
    if (bytes.byteLength !== e.bytes) return Promise.reject(new Error(bytes.byteLength + ' bytes, not ' + e.bytes));
    if (!e.sha256 || !(self.crypto && crypto.subtle)) return Promise.resolve(bytes);
    return crypto.subtle.digest('SHA-256', bytes).then(function (d) {
      if (hex(d) !== e.sha256) throw new Error('not the file this build has');
      return bytes;
    });
  }

  function write(path, data) {
    FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
    var part = path + '.part';
    var s = FS.open(part, 'w');
    FS.write(s, data, 0, data.length, 0, true);  // the file keeps this buffer: no copy
    FS.close(s);
    FS.rename(part, path);  // whole or not at all
  }

  function exists(path) {
    return FS.analyzePath(path).exists;
  }

  // A decoded WebP as the game's page file: the header, then one LZ4 block that is all literals
  // (premultiplied RGBA), which the game's decoder copies straight through.
  function pageFile(w, h, straight) {
    var n = w * h * 4, extra = n >= 15 ? Math.floor((n - 15) / 255) + 1 : 0;
    var block = 1 + extra + n, out = new Uint8Array(16 + block), dv = new DataView(out.buffer);
    out.set([70, 90, 80, 49]);  // "FZP1"
    dv.setUint32(4, w, true);
    dv.setUint32(8, h, true);
    dv.setUint32(12, block, true);
    var at = 16;
    if (n >= 15) {
      out[at++] = 0xF0;
      for (var r = n - 15; r >= 255; r -= 255) out[at++] = 255;
      out[at++] = (n - 15) % 255;
    } else {
      out[at++] = n << 4;
    }
    for (var i = 0; i < n; i += 4, at += 4) {
      var a = straight[i + 3];
      out[at] = (straight[i] * a + 127) / 255;
      out[at + 1] = (straight[i + 1] * a + 127) / 255;
      out[at + 2] = (straight[i + 2] * a + 127) / 255;
      out[at + 3] = a;
    }
    return out;
  }

  function decode(e) {
    if (e.decoding) return;
    e.decoding = true;
    createImageBitmap(new Blob([e.data], { type: 'image/webp' }),
                      { premultiplyAlpha: 'none', colorSpaceConversion: 'none' }).then(function (bitmap) {
      var c = typeof OffscreenCanvas !== 'undefined' ? new OffscreenCanvas(bitmap.width, bitmap.height)
                                                    : Object.assign(document.createElement('canvas'), { width: bitmap.width, height: bitmap.height });
      var g = c.getContext('2d', { willReadFrequently: true });
      g.drawImage(bitmap, 0, 0);
      var px = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
      write(e.path, pageFile(bitmap.width, bitmap.height, px));
      bitmap.close();
      e.decoding = false;
    }).catch(function (err) {
      e.decoding = false;
      e.data = null;  // fetched again, then decoded again
      e.state = 'queued';
      if (!e.told) { e.told = true; say('the atlas page ' + e.from + ' does not decode (' + err + '); trying it again'); }
      setTimeout(function () { queue.unshift(e.path); pump(); }, 1000);
    });
  }

  function fetchOne(e) {
    inFlight++;
    e.state = 'fetching';
    e.tries++;
    fetch(e.url).then(function (r) {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      return r.arrayBuffer();
    }).then(function (b) { return checked(e, b); }).then(function (bytes) {
      inFlight--;
      e.state = 'here';
      if (!e.arrived) {
        e.arrived = true;
        Module.fizzaroStreamed.bytes += bytes.byteLength;
        Module.fizzaroStreamed.files++;
      }
      if (e.told) console.log('fizzaro: ' + e.from + ' has come after all');
      if (Module.fizzaroStreamed.files === Module.fizzaroStreamed.total && typeof fizzaroAllHere === 'function') fizzaroAllHere();
      if (e.webp) {
        e.data = bytes;
        if (e.wanted) decode(e);
      } else {
        write(e.path, new Uint8Array(bytes));
      }
      pump();
    }).catch(function (err) {
      inFlight--;
      e.state = 'queued';
      if (e.tries === kTries && !e.told) {
        e.told = true;
        say(e.from + ' did not arrive (' + (err && err.message || err) + '): what needs it stays blank or silent until it does');
      }
      setTimeout(function () { queue.unshift(e.path); pump(); }, e.tries < kTries ? 500 * Math.pow(2, e.tries) : kLater);
      pump();
    });
  }

  function pump() {
    while (inFlight < kAtOnce && queue.length) {
      var e = entries[queue.shift()];
      if (e && e.state === 'queued') fetchOne(e);
    }
  }

  function start() {
    if (started) return;
    started = true;
    var list;
    try {
      list = JSON.parse(new TextDecoder().decode(FS.readFile('/assets/stream.json')));
    } catch (err) {
      say('the list of the assets to fetch cannot be read (' + err + '): the game plays without them');
      return;
    }
    list.forEach(function (item) {
      var path = '/assets/' + item.file, from = item.from || item.file;
      entries[path] = { path: path, from: from, url: 'assets/' + from, bytes: item.bytes, sha256: item.sha256,
                        webp: /\.webp$/.test(from), state: 'queued', tries: 0, told: false, wanted: false,
                        decoding: false, data: null };
      queue.push(path);
    });
    Module.fizzaroStreamed.total = list.length;
    pump();
  }

  // What has come so far, and what the game has asked for that is not there yet (the browser test
  // reads them).
  Module.fizzaroStreamed = { files: 0, total: 0, bytes: 0 };
  Module.fizzaroWaiting = function () {
    return Object.keys(entries).filter(function (p) { return entries[p].wanted && !exists(p); });
  };

  Module.fizzaroComing = function (path, want) {
    start();
    var e = entries[path];
    if (!e || exists(path)) return false;
    if (!want) return true;
    e.wanted = true;
    if (e.state === 'queued') {
      var i = queue.indexOf(path);
      if (i > 0) queue.splice(i, 1), queue.unshift(path);
      pump();
    } else if (e.state === 'here' && e.webp && !e.decoding) {
      decode(e);
    }
    return true;
  };

  // The game holds the page on the GPU: its decoded file goes (the WebP stays, to decode it again).
  Module.fizzaroTaken = function (path) {
    var e = entries[path];
    if (e && e.webp && e.state === 'here' && exists(path)) {
      FS.unlink(path);
      e.wanted = false;
    }
  };

  Module.postRun = Module.postRun || [];
  Module.postRun.push(start);
})();
