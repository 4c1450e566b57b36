// Runs in the page before the game starts, before pre.js: what the page itself tells the player (a
// banner over the page, outside the game's canvas: progress that is not being kept, the game open in
// another tab), one game per browser at a time, the share sheet and the vibration motor.

// ---- notices: one line each, over the page and outside the canvas, until taken back ----
// `buttons`: [{label, act}] under the text. A null text takes the notice away.
function fizzaroNotice(kind, text, buttons) {
  var id = 'fizzaro-notice-' + kind, el = document.getElementById(id);
  if (!text) {
    if (el) el.remove();
    return;
  }
  var box = document.getElementById('fizzaro-notices');
  if (!box) {
    box = document.createElement('div');
    box.id = 'fizzaro-notices';
    box.setAttribute('role', 'status');
    box.setAttribute('aria-live', 'polite');
    box.style.cssText = 'position:fixed;left:0;right:0;top:0;z-index:10;display:flex;flex-direction:column;' +
                        'align-items:center;gap:6px;padding:8px;pointer-events:none;font:16px/1.4 sans-serif';
    document.body.appendChild(box);
  }
  if (!el) {
    el = document.createElement('div');
    el.id = id;
    el.className = 'fizzaro-notice';
    el.style.cssText = 'pointer-events:auto;max-width:34em;background:#ffd84a;color:#111;padding:10px 14px;' +
                       'border-radius:8px;box-shadow:0 2px 10px rgba(0,0,0,0.6)';
    box.appendChild(el);
  }
  if (el.dataset.text === text) return;  // unchanged: left alone (a button may be being pressed)
  el.dataset.text = text;
  el.textContent = text;
  (buttons || []).forEach(function (b) {
    var button = document.createElement('button');
    button.textContent = b.label;
    button.style.cssText = 'display:block;margin:8px auto 0;font:bold 16px sans-serif;padding:8px 18px;' +
                           'border:0;border-radius:6px;background:#111;color:#ffd84a;cursor:pointer';
    button.onclick = b.act;
    el.appendChild(button);
  });
}
Module.fizzaroNotice = fizzaroNotice;

// ---- whether progress is kept ----
// pre.js sets Module.fizzaroNoStorage (no IndexedDB at all) or Module.fizzaroStorageBroken (it could
// not be read at the start, so it is never written over), and reports each write's outcome here.
function fizzaroReason(err) {
  return !err ? '' : err.name ? err.name + ': ' + err.message : String(err);
}
Module.fizzaroWriteDone = function (err) {
  Module.fizzaroLastRefusal = err ? err : null;
  fizzaroStorageNotice();
};
function fizzaroStorageNotice() {
  var text = null;
  if (Module.fizzaroNoStorage) {
    text = 'Your progress will not be kept: this browser gives the page no storage (private browsing, or ' +
           'site data turned off). Allow site data for this site and reload the page to keep your progress.';
  } else if (Module.fizzaroStorageBroken) {
    text = 'Your progress will not be kept: the browser would not let the game read its saved data (' +
           Module.fizzaroStorageBroken + '). Allow site data (cookies and site data) for this site, then ' +
           'reload the page; what was saved before is left as it was.';
  } else if (Module.calledRun && Module._fizzaro_save_failing()) {
    var why = fizzaroReason(Module.fizzaroLastRefusal) || 'see the console';
    text = /quota/i.test(why)
      ? 'Your progress is not being saved: the browser\'s storage for this site is full. Free some space ' +
        'on this device, or allow this site to keep more data; the game keeps trying every second.'
      : 'Your progress is not being saved: the browser refused to store it (' + why + '). Allow site data ' +
        'for this site, or free some space; the game keeps trying every second.';
  }
  fizzaroNotice('storage', text);
}
setInterval(fizzaroStorageNotice, 1000);

// ---- one game per browser at a time ----
// The tab that runs the game holds a Web Lock. Another tab waits with a notice; taking over asks the
// holder to save, stop writing and let go, and the new tab reads the storage only then. A tab that
// gave the game up takes it back through a reload, which reads the storage afresh the same way.
var fizzaroLockName = 'fizzaro-game';
var fizzaroTab = { owner: !(navigator.locks && navigator.locks.request), release: null, giving: false, waiting: false };
var fizzaroChannel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('fizzaro-game') : null;

// Whether this tab's saves are the ones kept (a tab with no storage at all has nothing to guard).
Module.fizzaroOwner = function () { return fizzaroTab.owner || !!Module.fizzaroNoStorage; };

function fizzaroHold() {
  fizzaroTab.owner = true;
  fizzaroTab.waiting = false;
  fizzaroNotice('tab', null);
  return new Promise(function (release) { fizzaroTab.release = release; });
}

// Calls `go` once this tab holds the game: at once where the browser has no Web Locks.
Module.fizzaroWhenOwner = function (go) {
  if (fizzaroTab.owner) return go();
  var take = false;
  try {
    take = sessionStorage.getItem('fizzaro-take') === '1';
    sessionStorage.removeItem('fizzaro-take');
  } catch (ignored) {}
  var granted = false;
  var start = function () {
    granted = true;
    var held = fizzaroHold();
    go();
    return held;
  };
  navigator.locks.request(fizzaroLockName, { ifAvailable: true }, function (lock) {
    if (lock) return start();
    // Held elsewhere: this tab waits its turn, which also comes when the other tab closes (or, on a
    // reload, once the page before has let go: hence the notice only after a moment).
    navigator.locks.request(fizzaroLockName, start).catch(function () {});
    if (take) fizzaroTakeOver();
    else setTimeout(function () { if (!granted) fizzaroElsewhere(); }, 1000);
    return null;
  }).catch(function () {
    // NOTE: with site data blocked the locks are refused too: the game plays, unguarded (and unsaved).
    if (granted || fizzaroTab.owner) return;
    fizzaroTab.owner = true;
    go();
  });
};

// The loading line under the notice, while this tab waits for its turn.
function fizzaroWaiting() {
  if (Module.setStatus) Module.setStatus('Waiting for the other tab...');
}

function fizzaroElsewhere() {
  fizzaroWaiting();
  fizzaroNotice('tab', 'FIZZARO is open in another tab or window. One game plays at a time, so that ' +
                'neither overwrites the other\'s progress.', [{ label: 'Play here', act: fizzaroTakeOver }]);
}

// Asks the holder to save and let go; this tab's request already waits for the lock.
function fizzaroTakeOver() {
  fizzaroWaiting();
  fizzaroNotice('tab', 'Taking the game over: the other tab saves its progress first...');
  fizzaroTab.waiting = true;
  if (fizzaroChannel) fizzaroChannel.postMessage({ take: true });
}

// The holder's side: save, and let go once the write is whole; a save that fails keeps the game here.
function fizzaroGiveUp() {
  if (fizzaroTab.giving || !fizzaroTab.owner) return;
  fizzaroTab.giving = true;
  if (!Module.calledRun) {  // still starting: asked again once it runs
    fizzaroTab.giving = false;
    return setTimeout(fizzaroGiveUp, 200);
  }
  Module._fizzaro_save_now();
  fizzaroAfterWrites(function () {
    fizzaroTab.giving = false;
    if (Module._fizzaro_save_failing() || Module.fizzaroNoStorage || Module.fizzaroStorageBroken) {
      var why = fizzaroReason(Module.fizzaroLastRefusal) || Module.fizzaroStorageBroken ||
                (Module.fizzaroNoStorage ? 'this browser gives the page no storage' : 'the browser refused it');
      if (fizzaroChannel) fizzaroChannel.postMessage({ refused: why });
      return;
    }
    fizzaroTab.owner = false;
    if (Module.pauseMainLoop) Module.pauseMainLoop();
    fizzaroSound(false);
    var canvas = document.getElementById('canvas');  // stopped, and looks it
    if (canvas) canvas.style.filter = 'grayscale(1) brightness(0.45)';
    fizzaroNotice('tab', 'The game is now open in another tab. Its progress here is saved, and this tab has stopped.',
                  [{ label: 'Play here', act: function () {
                    try { sessionStorage.setItem('fizzaro-take', '1'); } catch (ignored) {}
                    location.reload();
                  } }]);
    var release = fizzaroTab.release;
    fizzaroTab.release = null;
    if (release) release();
  });
}

// Calls `then` once no write to the storage is under way (or after five seconds, whatever happened).
function fizzaroAfterWrites(then) {
  var until = Date.now() + 5000;
  (function poll() {
    if (!Module.fizzaroWriting || Date.now() > until) then();
    else setTimeout(poll, 20);
  })();
}

if (fizzaroChannel) {
  fizzaroChannel.onmessage = function (e) {
    var m = e.data || {};
    if (m.take) fizzaroGiveUp();
    if (m.refused && fizzaroTab.waiting && !fizzaroTab.owner) {
      fizzaroTab.waiting = false;
      fizzaroNotice('tab', 'The other tab could not save its progress (' + m.refused + '), so it keeps the game ' +
                    'and nothing is lost there. Let it save (see its notice), then try again.',
                    [{ label: 'Try again', act: fizzaroTakeOver }]);
    }
  };
}

// The game's sound stops with it (its sources would play on from their buffers) and comes back with it.
function fizzaroSound(on) {
  if (typeof AL === 'undefined' || !AL.contexts) return;
  Object.keys(AL.contexts).forEach(function (id) {
    var c = AL.contexts[id] && AL.contexts[id].audioCtx;
    if (c) (on ? c.resume() : c.suspend()).catch(function () {});
  });
}

// ---- the share sheet: the system's where the browser can share files, else a download ----
Module.fizzaroShare = function (path, text, link) {
  var file = null;
  try {
    file = typeof File === 'function' ? new File([FS.readFile(path)], 'fizzaro.png', { type: 'image/png' }) : null;
  } catch (e) {
    file = null;
  }
  var data = { files: [file] };
  if (text) data.text = link ? text + ' ' + link : text;
  if (!file || !navigator.share || !navigator.canShare || !navigator.canShare({ files: [file] })) {
    return Module.fizzaroDownload(path);
  }
  Module.fizzaroShares = (Module.fizzaroShares || 0) + 1;
  navigator.share(data).catch(function (e) {
    // Cancelled by the player: nothing more. Refused (no tap to vouch for it, or the file): a download.
    if (!e || e.name !== 'AbortError') Module.fizzaroDownload(path);
  });
};

// ---- haptics: the vibration motor, where the browser has one ----
Module.fizzaroVibrate = function (pattern) {
  if (typeof navigator.vibrate !== 'function') return;
  try {
    navigator.vibrate(pattern.length ? pattern : 0);
  } catch (ignored) {}
};
