// Runs in the page before the game starts. The game's data folder (/save) is kept in IndexedDB, in
// the layout of emscripten's IDBFS (one object store, an entry per path, the folder in memory being
// IDBFS's): it is read back before main() runs, and written there after each save (Files hands the
// folder over once a replace is whole), and the game saves when the page is hidden or closed.
Module.arguments = Module.arguments || ['--data-dir', '/save'];
Module.preRun = Module.preRun || [];

// What IndexedDB holds of the folder: per path, the node and time the last completed write took.
var fizzaroStored = {};

// The folder as it is now: per path (directories too), its node and modification time.
function fizzaroLocal() {
  var out = {};
  IDBFS.getLocalSet(FS.lookupPath('/save').node.mount, function (err, local) {
    if (err) throw err;
    Object.keys(local.entries).forEach(function (path) {
      out[path] = { node: FS.lookupPath(path).node, time: local.entries[path].timestamp.getTime() };
    });
  });
  return out;
}

// The folder is read back from IndexedDB before main() runs, in one read-only transaction.
// NOTE: not IDBFS's own read, which never calls back when its transaction aborts: the page would
// stay on "Loading" with nothing said.
Module.preRun.push(function () {
  FS.mkdir('/save');
  addRunDependency('fizzaro-save');
  // NOTE: without IndexedDB (site data off, some private windows) IDBFS aborts the whole page: the
  // game plays from a folder in memory instead, and says that nothing is kept (web/phone.js).
  if (typeof indexedDB === 'undefined' || !indexedDB) {
    Module.fizzaroNoStorage = true;
    console.error('fizzaro: this browser gives the page no storage (no IndexedDB); this session will not be kept');
    return removeRunDependency('fizzaro-save');
  }
  FS.mount(IDBFS, {}, '/save');
  var done = function (err) {
    if (err) {
      // NOTE: writing the folder back now would put an empty one over the player's saved game.
      Module.fizzaroStorageBroken = String(err && err.name ? err.name + ': ' + err.message : err);
      console.error('fizzaro: cannot read the saved game from the browser storage (' +
                    Module.fizzaroStorageBroken + '); this session will not be kept');
    } else {
      fizzaroStored = fizzaroLocal();
    }
    removeRunDependency('fizzaro-save');
  };
  // One tab at a time reads and writes the folder: this one waits until it holds the game (phone.js).
  Module.fizzaroWhenOwner(function () { IDBFS.getDB('/save', function (err, db) {
    try {
      if (err || !db) throw err || new Error('it cannot be opened');
      var tx = db.transaction([IDBFS.DB_STORE_NAME], 'readonly'), entries = {};
      tx.objectStore(IDBFS.DB_STORE_NAME).openCursor().onsuccess = function (e) {
        var cursor = e.target.result;
        if (!cursor) return;
        entries[cursor.key] = cursor.value;
        cursor.continue();
      };
      tx.oncomplete = function () {
        try {
          Object.keys(entries).sort().forEach(function (path) {  // a folder before what is in it
            IDBFS.storeLocalEntry(path, entries[path], function (err) { if (err) throw err; });
          });
          done(null);
        } catch (e) {
          done(e);
        }
      };
      tx.onabort = function () { done(tx.error || 'the read was cut short'); };
    } catch (e) {
      done(e);
    }
  }); });
});

// The outcome of one write, told to the game once: a failure is a failed save there, with its
// line on the console, until a write works again.
function fizzaroKept(err) {
  if (!err) Module.fizzaroKeptWrites = (Module.fizzaroKeptWrites || 0) + 1;
  var why = !err ? '' : 'the browser storage refused it: ' + (err.name ? err.name + ': ' + err.message : err);
  Module.ccall('fizzaro_kept', null, ['number', 'string'], [err ? 0 : 1, why]);
  Module.fizzaroWriteDone(err);  // the page's notice
}

// Writes what changed in the folder since the last completed write, in one transaction started
// and committed within this call: a page being closed still hands it over whole. Writes made one
// after another are applied in that order (IndexedDB runs them so), so no queue is needed.
Module.fizzaroPersist = function () {
  if (!Module.fizzaroOwner()) return;  // another tab has the game now: its saves are the ones kept
  if (Module.fizzaroNoStorage) return fizzaroKept('this browser gives the page no storage (no IndexedDB)');
  if (Module.fizzaroStorageBroken) {
    return fizzaroKept('the saved game could not be read from it at the start (' + Module.fizzaroStorageBroken +
                       '), so nothing is written over it');
  }
  var tx = null, told = false;
  Module.fizzaroWriting = (Module.fizzaroWriting || 0) + 1;  // until tell(): a tab giving the game up waits for it
  var tell = function (err) {
    if (told) return;
    told = true;
    Module.fizzaroWriting--;
    // NOTE: a connection the browser closed stays useless: the next write opens a new one.
    if (err && IDBFS.dbs['/save']) {
      try { IDBFS.dbs['/save'].close(); } catch (ignored) {}
      delete IDBFS.dbs['/save'];
    }
    fizzaroKept(err);
  };
  var local = null, puts = [], dels = [];
  try {
    local = fizzaroLocal();
    Object.keys(local).forEach(function (path) {
      var s = fizzaroStored[path];
      if (!s || s.node !== local[path].node || s.time !== local[path].time) puts.push(path);
    });
    Object.keys(fizzaroStored).forEach(function (path) {
      if (!local[path]) dels.push(path);
    });
  } catch (e) {
    return tell(e);
  }
  if (!puts.length && !dels.length) return tell(null);
  // The connection the read at the start opened, at once; a new one (later) after a failure.
  IDBFS.getDB('/save', function (err, db) {
    try {
      if (err || !db) throw err || new Error('no connection to the browser storage');
      tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      var store = tx.objectStore(IDBFS.DB_STORE_NAME);
      tx.oncomplete = function () {
        puts.forEach(function (path) { fizzaroStored[path] = local[path]; });
        dels.forEach(function (path) { delete fizzaroStored[path]; });
        tell(null);
      };
      tx.onabort = function () { tell(tx.error || 'the write was cut short'); };
      puts.forEach(function (path) {
        IDBFS.loadLocalEntry(path, function (err, entry) {
          if (err) throw err;
          if (entry.contents) entry.contents = entry.contents.slice();  // NOTE: not the file's spare room
          store.put(entry, path);
        });
      });
      dels.forEach(function (path) { store.delete(path); });
      if (tx.commit) tx.commit();
    } catch (e) {
      if (tx) try { tx.abort(); } catch (ignored) {}
      tell(e);
    }
  });
};

// A page sent to the background may never come back, and a closed one never does: save now.
Module.fizzaroSaveNow = function () {
  if (Module.calledRun && Module.fizzaroOwner()) Module._fizzaro_save_now();
};
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') Module.fizzaroSaveNow();
});
window.addEventListener('pagehide', function () { Module.fizzaroSaveNow(); });

// The state the game exposes: the same JSON as the desktop's --dump-state, or null before it runs.
Module.fizzaroState = function () {
  return JSON.parse(UTF8ToString(_fizzaro_state()));
};

// The share sheet's stand-in: the picture the game made, offered as a download.
Module.fizzaroDownload = function (path) {
  try {
    const url = URL.createObjectURL(new Blob([FS.readFile(path)], { type: 'image/png' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = 'fizzaro.png';
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
    Module.fizzaroDownloads = (Module.fizzaroDownloads || 0) + 1;
  } catch (e) {
    console.error('fizzaro: cannot offer the picture as a download (' + e + ')');
  }
};
