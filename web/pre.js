// Runs inside the game's module before main: the browser's storage, the deployment settings and the
// driver script are ready before the game reads its first preference.

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The data folder lives in IndexedDB; it is read back whole before main starts.
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('hexfuse-storage');
  FS.syncfs(true, function (error) {
    if (error) console.warn('hexfuse: cannot read the saved data from the browser storage: ' + error);
    removeRunDependency('hexfuse-storage');
  });

  // The deployment settings, when the site has them next to the page (the score log's address).
  addRunDependency('hexfuse-settings');
  fetch('settings.json', { cache: 'no-store' })
    .then(function (response) { return response.ok ? response.text() : null; })
    .then(function (text) { if (text !== null) FS.writeFile('/settings.json', text); })
    .catch(function () {})
    .finally(function () { removeRunDependency('hexfuse-settings'); });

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
Module.hexfuseStorage = { busy: false, again: false, copies: 0, lastError: '' };
Module.hexfuseSaveStorage = function () {
  const storage = Module.hexfuseStorage;
  if (storage.busy) {
    storage.again = true;
    return;
  }
  storage.busy = true;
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
