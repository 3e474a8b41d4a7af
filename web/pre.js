// Runs inside the game's module before main: the browser's storage, the deployment settings and the
// driver script are ready before the game reads its first preference.

// The game's data folder, kept in IndexedDB in a database of the same name (the page opens it first).
const hexfuseDataFolder = '/data';

// The data folder's copy in IndexedDB goes with a number, one more for every copy; the copy of the
// preferences file kept in localStorage (written at once when the page may go, while IndexedDB takes
// its time) has one too. At start the higher number is the newer copy.
const hexfuseSequenceFile = hexfuseDataFolder + '/storage-sequence';
const hexfuseKeptPrefsKey = 'hexfuse-prefs';
const hexfusePrefsFile = hexfuseDataFolder + '/prefs.json';

// The copy in localStorage, or null.
function hexfuseKeptPrefs() {
  try {
    const kept = JSON.parse(localStorage.getItem(hexfuseKeptPrefsKey));
    return kept && typeof kept.sequence === 'number' && typeof kept.prefs === 'string' ? kept : null;
  } catch (e) {
    return null;
  }
}

// An entry of IndexedDB's file system in the shape it writes; any other (another program's, a damaged
// one) would stop every later copy half-way.
function hexfuseIsFileEntry(entry) {
  if (!entry || !(entry.timestamp instanceof Date) || isNaN(entry.timestamp.getTime()) || typeof entry.mode !== 'number')
    return false;
  return FS.isDir(entry.mode) || (FS.isFile(entry.mode) && ArrayBuffer.isView(entry.contents));
}

// Reads the data folder's entries from IndexedDB, as the file system keeps them. Entries of another
// shape are moved out of the file system's index: each is kept whole under its own key with ".refused"
// (".refused.2", ...), wrapped so that the index does not list it. done(error, entries) gets the
// others, each {path, value}. They are read in a transaction that only reads, which ends at once; one
// that writes, and waits for the disk, is opened only when there is something to move.
function hexfuseReadStoredEntries(mount, done) {
  IDBFS.getDB(mount, function (error, db) {
    if (error) return done(error, []);
    // Runs work on the store in a transaction of that mode, then calls ended(error).
    const transact = function (mode, work, ended) {
      const transaction = db.transaction([IDBFS.DB_STORE_NAME], mode);
      transaction.oncomplete = function () { ended(null); };
      transaction.onabort = function () { ended(transaction.error || new Error('the read of the stored entries was aborted')); };
      work(transaction.objectStore(IDBFS.DB_STORE_NAME));
    };
    const entries = [];
    const strange = [];
    transact('readonly', function (store) {
      store.index('timestamp').openCursor().onsuccess = function (event) {
        const cursor = event.target.result;
        if (!cursor) return;
        const entry = { path: String(cursor.primaryKey), value: cursor.value };
        (hexfuseIsFileEntry(entry.value) ? entries : strange).push(entry);
        cursor.continue();
      };
    }, function (error) {
      if (error || strange.length === 0) return done(error, entries);
      transact('readwrite', function (store) {
        store.getAllKeys().onsuccess = function (event) {
          const keys = new Set(event.target.result.map(String));
          strange.forEach(function (entry) {
            let kept = entry.path + '.refused';
            for (let n = 2; keys.has(kept); n++) kept = entry.path + '.refused.' + n;
            keys.add(kept);
            store.put({ refused: entry.value }, kept);
            store.delete(entry.path);
            console.warn('hexfuse: the browser storage held ' + entry.path + ' in a shape it cannot use; it is kept as ' + kept);
          });
        };
      }, function (error) { done(error, entries); });
    });
  });
}

// Makes the entries read into the data folder's files, as the file system's own read of IndexedDB
// does (a folder before what it holds, each with its mode and time); one that cannot be made is said
// and the others still are.
function hexfuseMakeStoredEntries(entries) {
  entries.sort(function (a, b) { return a.path < b.path ? -1 : a.path > b.path ? 1 : 0; });
  entries.forEach(function (entry) {
    IDBFS.storeLocalEntry(entry.path, entry.value, function (error) {
      if (error) console.warn('hexfuse: cannot make ' + entry.path + ' from the browser storage: ' + error);
    });
  });
}

// After IndexedDB's copy is read: the kept preferences replace its file when they are newer.
function hexfuseTakeNewerCopy() {
  const storage = Module.hexfuseStorage;
  let sequence = 0;
  try {
    sequence = Number(FS.readFile(hexfuseSequenceFile, { encoding: 'utf8' })) || 0;
  } catch (e) {
  }
  const kept = hexfuseKeptPrefs();
  storage.sequence = Math.max(sequence, kept ? kept.sequence : 0);
  if (kept && kept.sequence > sequence) FS.writeFile(hexfusePrefsFile, kept.prefs);
}

// Everything main reads from the browser is ready before it starts: the saved data, the deployment
// settings and a driver script. What takes the browser a while is asked for while the game's code still
// compiles, not once it has: a start again from the page's worker otherwise waited tens of milliseconds
// on each in turn. The settings are fetched at once; the page opened the data's database before this
// script came, and its entries are read as soon as this page holds the game. They are made into files
// once the game's memory is there, which the files are written through.
const hexfuseSettingsText = fetch('settings.json', { cache: 'no-store' })
  .then(function (response) { return response.ok ? response.text() : null; })
  .catch(function () { return null; });
// Read only by the page that holds the game: another one's copy would be older than what that page
// stores when it closes. Resolves with {error, entries}.
const hexfuseDataRead = Module.hexfuseDataDatabase.then(function (database) {
  // The page opened the database as the file system would (opening reads nothing): the file system
  // takes it over, unless it names or numbers its own otherwise.
  if (database && database.name === hexfuseDataFolder && database.version === IDBFS.DB_VERSION)
    IDBFS.dbs[hexfuseDataFolder] = database;
  else if (database) database.close();
  return new Promise(function (resolve) {
    Module.hexfuseWhenHeld(function () {
      hexfuseReadStoredEntries(hexfuseDataFolder, function (error, entries) { resolve({ error: error, entries: entries }); });
    });
  });
});

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The data folder lives in IndexedDB; its files are made before main starts.
  FS.mkdir(hexfuseDataFolder);
  FS.mount(IDBFS, {}, hexfuseDataFolder);
  addRunDependency('hexfuse-storage');
  hexfuseDataRead.then(function (read) {
    if (read.error) console.warn('hexfuse: cannot read the saved data from the browser storage: ' + read.error);
    hexfuseMakeStoredEntries(read.entries);
    hexfuseTakeNewerCopy();
    removeRunDependency('hexfuse-storage');
  });

  // The deployment settings, when the site has them next to the page (the score log's address).
  addRunDependency('hexfuse-settings');
  hexfuseSettingsText.then(function (text) {
    if (text !== null) FS.writeFile('/settings.json', text);
    removeRunDependency('hexfuse-settings');
  });

  // A driver script is a plain file next to the page: a name only, never a path or another site.
  const script = new URLSearchParams(location.search).get('script');
  if (script === null) return;
  if (!/^[A-Za-z0-9_-][A-Za-z0-9._-]*$/.test(script)) {
    console.error('hexfuse: the script parameter names a file next to the page, not "' + script + '"');
    return;
  }
  addRunDependency('hexfuse-script');
  fetch(script)
    .then(function (response) {
      if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
      return response.text();
    })
    .then(function (text) { FS.writeFile('/script.txt', text); })
    .catch(function (error) { console.error('hexfuse: cannot load the script ' + script + ': ' + error); })
    .finally(function () { removeRunDependency('hexfuse-script'); });
});

// Copies /data on to IndexedDB. One copy at a time; asks made meanwhile become one more copy after it.
Module.hexfuseStorage = { busy: false, again: false, copies: 0, lastError: '', sequence: 0 };
Module.hexfuseSaveStorage = function () {
  const storage = Module.hexfuseStorage;
  if (storage.busy) {
    storage.again = true;
    return;
  }
  storage.busy = true;
  // Lands in the same transaction as the files.
  FS.writeFile(hexfuseSequenceFile, String(++storage.sequence));
  FS.syncfs(false, function (error) {
    storage.busy = false;
    storage.copies++;
    storage.lastError = error ? String(error) : '';
    if (error) console.error('hexfuse: cannot save to the browser storage: ' + error);
    if (storage.again) {
      storage.again = false;
      Module.hexfuseSaveStorage();
    }
  });
};

// Keeps the preferences file in localStorage now: a page that is being unloaded does not wait for
// IndexedDB, and its last copy there may never land.
Module.hexfuseKeepPrefs = function () {
  let prefs;
  try {
    prefs = FS.readFile(hexfusePrefsFile, { encoding: 'utf8' });
  } catch (e) {
    return;
  }
  const storage = Module.hexfuseStorage;
  try {
    localStorage.setItem(hexfuseKeptPrefsKey, JSON.stringify({ sequence: ++storage.sequence, prefs: prefs }));
  } catch (e) {
    console.warn('hexfuse: cannot keep the preferences in the browser storage at once: ' + e);
  }
};

// Tells the game, through background(true or false), when the page goes where it may be gone before
// its next frame, and when it is back in front. A hidden page (another tab, a locked phone, a closing
// browser), a frozen one and one being left (a reload, a closed tab, another page) all count: the
// game stores itself as when the application is paused, and the page keeps that at once. A game that
// the page covers with a message of its own (Module.hexfuseCover) is out of the player's sight as
// well: it waits the same way until the message is gone.
Module.hexfuseWatchBackground = function (background) {
  let covered = false;
  const leave = function () {
    background(true);
    Module.hexfuseKeepPrefs();
  };
  const shown = function () {
    if (document.visibilityState === 'visible' && !covered) background(false);
  };
  Module.hexfuseCover = function (cover) {
    if (cover === covered) return;
    covered = cover;
    if (cover) background(true);
    else shown();
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') leave();
    else shown();
  });
  window.addEventListener('pagehide', leave);
  document.addEventListener('freeze', leave);
  // Back from the browser's page cache, or thawed.
  window.addEventListener('pageshow', shown);
  document.addEventListener('resume', shown);
};

// A game at rest asks the browser for no frames at all: its main loop pauses until the time it gave is
// over, or until anything the game could answer arrives (input, a resize, the focus, a driver's line,
// a return to the front). A paused loop costs the page nothing, where even an empty animation frame
// costs the browser its scheduling and compositing.
Module.hexfuseRest = { paused: false, timer: 0 };
Module.hexfuseRestFor = function (seconds) {
  // A gamepad's buttons make no events: they are read in every frame, so a page with one never pauses.
  const pads = navigator.getGamepads ? Array.from(navigator.getGamepads()) : [];
  if (!pads.some(function (pad) { return pad && pad.connected; })) hexfusePauseFor(seconds);
};
// Pauses the main loop until that many seconds are over or Module.hexfuseWake is called.
function hexfusePauseFor(seconds) {
  const rest = Module.hexfuseRest;
  if (!rest.paused) {
    rest.paused = true;
    Browser.mainLoop.pause();
  }
  clearTimeout(rest.timer);
  rest.timer = setTimeout(Module.hexfuseWake, Math.max(0, seconds * 1000));
}
Module.hexfuseWake = function () {
  const rest = Module.hexfuseRest;
  if (!rest.paused) return;
  rest.paused = false;
  clearTimeout(rest.timer);
  // A loop that the game ended stays ended.
  if (Browser.mainLoop.func) Browser.mainLoop.resume();
};
// A page on its way out draws no more frames. The next page's document is put in only once this one's
// current task is over, and a frame of a canvas this large can take tens of milliseconds to hand to the
// compositor. A page that stays after all (a navigation that ends in a download, or one stopped before
// it was done) goes on after this rest, or at once at the next input.
window.addEventListener('beforeunload', function () { hexfusePauseFor(1); });
['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'mousedown', 'mousemove', 'mouseup', 'wheel',
  'touchstart', 'touchmove', 'touchend', 'touchcancel', 'keydown', 'keyup', 'resize', 'focus', 'blur',
  'orientationchange', 'fullscreenchange'].forEach(function (name) {
  window.addEventListener(name, Module.hexfuseWake, { capture: true, passive: true });
});
// So does a gamepad plugged in, listened for once the game is up, as its own gamepads are: the page's
// first such listener has the browser start its gamepad service, which a start would wait for.
Module.hexfuseListenForGamepads = function () {
  window.addEventListener('gamepadconnected', Module.hexfuseWake, { capture: true, passive: true });
};

// Browsers hold a page's audio until a gesture they accept: the end of a tap or a click, a key, a
// mouse button, never the start of a touch. SDL resumes its audio on keydown, mousedown and
// touchstart only, and a finger that the game takes makes no mouse events, so a phone's player would
// hear nothing. Every accepted gesture tries again while the audio is held.
['touchend', 'pointerup', 'click', 'keydown', 'mousedown'].forEach(function (name) {
  window.addEventListener(name, function () {
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume();
  }, true);
});
