// Runs in the page before the game starts. The game's data folder (/save) is kept in IndexedDB:
// it is read back before main() runs, and written there after each save (Files calls
// Module.fizzaroPersist once a replace is whole).
Module.arguments = Module.arguments || ['--data-dir', '/save'];
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('fizzaro-save');
  FS.syncfs(true, function (err) {
    if (err) {
      // NOTE: writing the folder back now would put an empty one over the player's saved game.
      Module.fizzaroStorageBroken = true;
      console.error('fizzaro: cannot read the saved game from the browser storage (' + err +
                    '); this session will not be kept');
    }
    removeRunDependency('fizzaro-save');
  });
});

// One write to IndexedDB at a time; a save made while one runs is written after it.
Module.fizzaroPersist = function () {
  if (Module.fizzaroStorageBroken) return;
  if (Module.fizzaroSyncing) { Module.fizzaroSyncAgain = true; return; }
  Module.fizzaroSyncing = true;
  FS.syncfs(false, function (err) {
    Module.fizzaroSyncing = false;
    if (err) console.error('fizzaro: cannot keep the game in the browser storage (' + err + ')');
    else Module.fizzaroSynced = (Module.fizzaroSynced || 0) + 1;
    if (Module.fizzaroSyncAgain) { Module.fizzaroSyncAgain = false; Module.fizzaroPersist(); }
  });
};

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
