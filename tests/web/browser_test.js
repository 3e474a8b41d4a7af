#!/usr/bin/env node
// The web build in a real browser: headless Chromium loads build/web/ from a local server, and the game
// is played through the browser's own input events (mouse, touch, keyboard). Checks go through the
// driver's state line, which the page prints to the console. Screenshots are left in the output folder.
//
//   node tests/web/browser_test.js PAGE_DIR OUTPUT_DIR
//
// Chromium is driven over its DevTools protocol on a pipe (--remote-debugging-pipe): no websocket and
// no package beyond node itself. Prints one "ok"/"FAIL" line per check and "N passed, N failed".
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const [pageDir, outDir] = process.argv.slice(2);
if (!pageDir || !outDir) {
  console.error('usage: browser_test.js PAGE_DIR OUTPUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });

const SEED = 7;
const STEP_TIMEOUT_MS = 30000;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

let passed = 0;
let failed = 0;
function check(what, ok, detail) {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${!ok && detail ? ': ' + detail : ''}`);
}

// --- The page's server: build/web as it is, on the loopback only ---

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.txt': 'text/plain', '.json': 'application/json', '.png': 'image/png',
  '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json' };

// Files the test puts next to the page (driver scripts, deployment settings), by name.
const extraFiles = new Map();
// Every path the server answered with a 404.
const notFound = [];
// The score records the page sent to this server's /scores/, as received, each with its answer(bytes);
// while holdScoreAnswers is set, the test calls that itself.
const scoreRequests = [];
let holdScoreAnswers = false;
const BIG_ANSWER_BYTES = 64 << 20;

// While set, the server has a next build of the page: its index.html says "next" in a meta tag and its
// service worker lists that file's hash and a version of its own, as a new build deployed would.
let nextVersion = false;
const NEXT_MARK = '<meta name="hexfuse-build" content="next">';
function pageFile(file) {
  const bytes = fs.readFileSync(file);
  if (!nextVersion) return bytes;
  const nextPage = (page) => Buffer.from(page.toString('utf8').replace('<head>', '<head>' + NEXT_MARK));
  const name = path.basename(file);
  if (name === 'index.html') return nextPage(bytes);
  if (name !== 'sw.js') return bytes;
  const hash = (b) => require('crypto').createHash('sha256').update(b).digest('hex');
  const page = fs.readFileSync(path.join(path.dirname(file), 'index.html'));
  return Buffer.from(bytes.toString('utf8').replace(hash(page), hash(nextPage(page)))
    .replace(/const VERSION = '([0-9a-f]+)'/, "const VERSION = '$1-next'"));
}

function serve(root, port = 0) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    if (name.startsWith('/scores/')) {
      let body = '';
      request.on('data', (chunk) => { body += chunk; });
      request.on('end', () => {
        // An answer of `bytes` spaces after '{}', sent when answer is called; resolves once it is sent.
        const answer = (bytes = 0) => new Promise((resolve) => {
          response.writeHead(200, { 'Content-Type': 'application/json' });
          response.on('finish', resolve);
          response.end(Buffer.concat([Buffer.from('{}'), Buffer.alloc(bytes, ' ')]));
        });
        scoreRequests.push({ method: request.method, path: name, headers: request.headers, body, answer });
        if (!holdScoreAnswers) answer();
      });
      return;
    }
    if (extraFiles.has(name)) {
      response.writeHead(200, { 'Content-Type': TYPES[path.extname(name)] || 'text/plain', 'Cache-Control': 'no-store' });
      response.end(extraFiles.get(name));
      return;
    }
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      notFound.push(name);
      response.writeHead(404);
      response.end();
      return;
    }
    const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' };
    const bytes = pageFile(file);
    // As scripts/web serves the page: a compressed copy beside the file when the browser takes it.
    const accepts = (request.headers['accept-encoding'] || '').split(',').map((c) => c.trim().split(';')[0]);
    const encoding = [['br', '.br'], ['gzip', '.gz']].find(([coding, suffix]) => accepts.includes(coding) &&
      fs.existsSync(file + suffix) && bytes.equals(fs.readFileSync(file)));
    if (encoding) headers['Content-Encoding'] = encoding[0];
    response.writeHead(200, headers);
    response.end(encoding ? fs.readFileSync(file + encoding[1]) : bytes);
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

// --- Chromium over the DevTools protocol ---

function findChromium() {
  for (const name of ['chromium', 'chromium-headless-shell', 'chromium-browser']) {
    const found = childProcess.spawnSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' });
    if (found.status === 0) return found.stdout.trim();
  }
  throw new Error('no chromium found (scripts/install-web-deps installs it)');
}

class Browser {
  // A profile of an earlier browser starts this one where that one ended (its storage included).
  constructor(profile) {
    this.profile = profile || fs.mkdtempSync(path.join(os.tmpdir(), 'hexfuse-chromium-'));
    const args = ['--headless', '--disable-gpu', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
      '--disable-quic', '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--disable-extensions', '--mute-audio',
      '--remote-debugging-pipe', `--user-data-dir=${this.profile}`, 'about:blank'];
    // Chromium's sandbox refuses to start as root; CI runs as root.
    if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
    this.process = childProcess.spawn(findChromium(), args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    this.stderr = '';
    this.process.stderr.on('data', (d) => { this.stderr += d; });
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = [];
    let buffered = '';
    this.process.stdio[4].on('data', (chunk) => {
      buffered += chunk.toString('utf8');
      let end;
      while ((end = buffered.indexOf('\0')) >= 0) {
        const message = JSON.parse(buffered.slice(0, end));
        buffered = buffered.slice(end + 1);
        this.receive(message);
      }
    });
  }

  receive(message) {
    if (message.id !== undefined) {
      const waiter = this.waiting.get(message.id);
      this.waiting.delete(message.id);
      if (!waiter) return;
      if (message.error) waiter.reject(new Error(`${waiter.method}: ${message.error.message}`));
      else waiter.resolve(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    this.process.stdio[3].write(JSON.stringify(message) + '\0');
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject, method }));
  }

  on(listener) { this.listeners.push(listener); }

  // Closes the whole browser, as its player does; keepProfile leaves its storage for the next one.
  async close(keepProfile = false) {
    if (this.process.exitCode === null && this.process.signalCode === null) {
      const exited = new Promise((resolve) => this.process.once('exit', resolve));
      // Asked to close, Chromium ends its helper processes before it exits itself.
      this.send('Browser.close').catch(() => {});
      const timer = setTimeout(() => this.process.kill(), 5000);
      await exited;
      clearTimeout(timer);
    }
    if (keepProfile) return;
    for (let attempt = 0; ; attempt++) {
      try {
        fs.rmSync(this.profile, { recursive: true, force: true });
        return;
      } catch (e) {
        if (attempt === 20) {
          console.log(`note: the browser profile ${this.profile} is left behind: ${e.message}`);
          return;
        }
        await sleep(100);
      }
    }
  }
}

// One tab: its console, its input, its screenshots.
class Tab {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.console = [];
    // What the browser itself reports to the console (failed loads, deprecations, interventions) and
    // the page's own warnings and errors, from the tab's start.
    this.complaints = [];
    browser.on((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Log.entryAdded' && message.params.entry.level !== 'verbose') {
        const entry = message.params.entry;
        this.complaints.push(`${entry.source} ${entry.level}: ${entry.text}${entry.url ? ' (' + entry.url + ')' : ''}`);
      } else if (message.method === 'Runtime.consoleAPICalled' && ['warning', 'error'].includes(message.params.type)) {
        this.complaints.push(`console ${message.params.type}: ` + message.params.args.map((a) => a.value ?? a.description).join(' '));
      }
      if (message.method === 'Runtime.consoleAPICalled') {
        this.console.push(message.params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' '));
      } else if (message.method === 'Runtime.exceptionThrown') {
        this.console.push('exception: ' + JSON.stringify(message.params.exceptionDetails.exception?.description || message.params.exceptionDetails.text));
      }
    });
  }

  // The browser's first tab, or the one of targetId.
  static async open(browser, targetId) {
    if (!targetId) {
      const { targetInfos } = await browser.send('Target.getTargets');
      targetId = targetInfos.find((t) => t.type === 'page').targetId;
    }
    const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
    const tab = new Tab(browser, sessionId);
    tab.targetId = targetId;
    await tab.send('Runtime.enable');
    await tab.send('Page.enable');
    await tab.send('Performance.enable');
    await tab.send('Log.enable');
    return tab;
  }

  send(method, params) { return this.browser.send(method, params, this.sessionId); }

  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
    return result.value;
  }

  async until(what, test) {
    const start = Date.now();
    for (;;) {
      const value = await test();
      if (value) return value;
      if (Date.now() - start > STEP_TIMEOUT_MS) throw new Error(`timed out waiting for ${what}\n` + this.console.slice(-20).join('\n'));
      await sleep(50);
    }
  }

  // Loads the page at this viewport and waits for its first frame; the milliseconds it took.
  async load(url, width, height, scale, mobile) {
    this.viewport = [width, height, scale, mobile];
    await this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: scale, mobile });
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: mobile, maxTouchPoints: 5 });
    return this.arrive(() => this.send('Page.navigate', { url }));
  }

  // Does what brings the game's page up (a navigation, a reload, a step through the history) and waits
  // for its first frame; the milliseconds it took.
  async arrive(action) {
    this.console = [];
    await action();
    await this.until('the first frame', () => this.console.some((l) => l.startsWith('hexfuse: first frame')));
    return this.evaluate('Module.hexfuseFirstFrameMs');
  }

  // Opens a page that is not the game, on the game's origin, and waits until it is there.
  async openOther(url) {
    await this.send('Page.navigate', { url });
    await this.until('the other page', () => this.evaluate(`location.href === ${JSON.stringify(url)} && document.readyState === 'complete'`));
  }

  // One step back (-1) or forward (1) through the tab's history.
  async stepHistory(by) {
    const { currentIndex, entries } = await this.send('Page.getNavigationHistory');
    await this.send('Page.navigateToHistoryEntry', { entryId: entries[currentIndex + by].id });
  }

  // Headless Chromium never hides a tab by itself, so the page is told that it is hidden or shown, as a
  // browser tells it.
  async setHidden(hidden) {
    await this.evaluate(`for (const [name, value] of [['hidden', ${hidden}], ['visibilityState', '${hidden ? 'hidden' : 'visible'}']])
        Object.defineProperty(document, name, { value, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'))`);
  }

  // Closes the tab as its player does: once it is gone, the page has run its last handlers.
  async close() {
    await this.browser.send('Target.closeTarget', { targetId: this.targetId });
    const open = async () => (await this.browser.send('Target.getTargets')).targetInfos.some((t) => t.targetId === this.targetId);
    await this.until('the tab to close', async () => !(await open()));
  }

  // One driver command, carried out at once.
  async drive(line) {
    const error = await this.evaluate(`hexfuseDriver(${JSON.stringify(line)})`);
    if (error) throw new Error(`${line}: ${error}`);
  }

  // The state line the driver prints to the console for a `state` command.
  async state() {
    const before = this.console.length;
    const error = await this.evaluate('hexfuseDriver("state")');
    if (error) throw new Error('state: ' + error);
    const line = await this.until('a state line', () => this.console.slice(before).find((l) => l.startsWith('{')));
    return JSON.parse(line);
  }

  async stateWhere(what, test) {
    let last;
    try {
      return await this.until(what, async () => { last = await this.state(); return test(last) ? last : null; });
    } catch (e) {
      throw new Error(`${e.message}\nlast state: ${JSON.stringify(last)}`);
    }
  }

  worldToPage(x, y) { return this.evaluate(`hexfuseWorldToPage(${x}, ${y})`); }

  async mouse(type, [x, y]) {
    await this.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', buttons: type === 'mouseReleased' ? 0 : 1, clickCount: 1 });
  }

  async touch(type, point) {
    const touchPoints = point ? [{ x: point[0], y: point[1], id: 1 }] : [];
    await this.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  async screenshot(name) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    const file = path.join(outDir, name);
    fs.writeFileSync(file, Buffer.from(data, 'base64'));
    return file;
  }
}

// A drag as a finger or a mouse makes it: down on the block, a few steps, up over the target.
async function drag(tab, kind, from, to) {
  const steps = 8;
  const at = (i) => [from[0] + ((to[0] - from[0]) * i) / steps, from[1] + ((to[1] - from[1]) * i) / steps];
  if (kind === 'mouse') await tab.mouse('mousePressed', from);
  else await tab.touch('touchStart', from);
  await sleep(100);
  for (let i = 1; i <= steps; i++) {
    if (kind === 'mouse') await tab.mouse('mouseMoved', at(i));
    else await tab.touch('touchMove', at(i));
    await sleep(40);
  }
  await sleep(100);
  if (kind === 'mouse') await tab.mouse('mouseReleased', to);
  else await tab.touch('touchEnd', null);
}

// The battle waits for a move with its blocks on offer (the first frames of a start have none yet).
const ready = (s) => s.scene === 'Battle' && s.state === 'WaittingInput' && s.blocks.some((b) => b !== null);
// Every copy to IndexedDB asked for so far has finished.
// The rasters the page keeps in its data folder, each with the time it was written.
const RASTERS = `!FS.analyzePath('/data/rasters').exists ? [] : FS.readdir('/data/rasters')
  .filter((name) => name.endsWith('.px')).map((name) => name + ' ' + FS.stat('/data/rasters/' + name).mtime.getTime())`;
const settled = (tab) => tab.until('the storage to settle',
  () => tab.evaluate('!Module.hexfuseStorage.busy && !Module.hexfuseStorage.again'));
const hasCell = (state, row, col) => state.board.some(([r, c]) => r === row && c === col);

// The centre of a board slot in the world, as the board lays out its rows.
function slotPosition(row, col) {
  const width = Math.sqrt(3) * 1.4;
  return [col * width + (Math.abs(row - 2) * width * 0.5 - 2 * width), row * 0.75 * 2.8 - 4.2];
}
const SLOTS = [];
for (let r = 0; r < 5; r++) for (let c = 0; c < 5 - Math.abs(r - 2); c++) SLOTS.push([r, c]);

// Where a block may be dropped: a one-cell block on a free slot, a two-cell block on the middle of two
// free neighbours (a drop that does not fit flies back).
function dropTargets(state, block) {
  const taken = new Set(state.board.map(([r, c]) => `${r},${c}`));
  const free = SLOTS.filter(([r, c]) => !taken.has(`${r},${c}`)).map(([r, c]) => slotPosition(r, c));
  const targets = [];
  if (block.t === 2) {
    for (const a of free) for (const b of free)
      if (a !== b && Math.hypot(a[0] - b[0], a[1] - b[1]) < 2.6) targets.push([(a[0] + b[0]) / 2, (a[1] + b[1]) / 2]);
  } else {
    targets.push(...free);
  }
  return targets;
}

// A drop through the driver: press on the block, move a little, carry it over (x, y), release.
async function dropBlock(tab, block, [x, y]) {
  for (const line of [`down ${block.x} ${block.y}`, `move ${block.x + 0.5} ${block.y + 0.5}`, 'frames 3',
    `move ${x} ${y - 4.8}`, 'frames 2', 'up', 'wait 1.5']) await tab.drive(line);
}

// One move: an offered block to the first place where it fits (a two-cell block fits only where its
// turn points; one that does not fit flies back); the state once the next move can start.
async function playMove(tab) {
  const start = await tab.stateWhere('a move to play', ready);
  const tries = start.blocks.filter((b) => b !== null).flatMap((b) => dropTargets(start, b).map((t) => [b, t]));
  for (const [block, target] of tries.slice(0, 20)) {
    await dropBlock(tab, block, target);
    const after = await tab.stateWhere('the block dropped', ready);
    if (JSON.stringify(after.board) !== JSON.stringify(start.board)) return after;
  }
  throw new Error('no move fits: ' + JSON.stringify(start));
}

// What a player sees of a game in progress.
const gameOf = (s) => JSON.stringify({ board: s.board, score: s.score, blocks: s.blocks.map((b) => b && [b.t, b.nn, b.rot]) });

// Drops offered blocks at random through the driver until the game is over, letting the continue
// dialog run out; the state line on the game-over screen, or null. Now and then a tap turns a block.
async function playToGameOver(tab) {
  let seed = 7;
  const pick = (n) => { seed = (seed * 1103515245 + 12345) % 2147483648; return Math.floor(seed / 65536) % n; };
  const run = (line) => tab.drive(line);
  for (let attempt = 0; attempt < 800; attempt++) {
    const state = await tab.state();
    if (state.menus.menuGameOver) return state;
    if (state.menus.menuContinue) {
      // No video here (ads=none): the countdown runs out and the game-over screen follows.
      await run('wait 12');
      continue;
    }
    const blocks = state.blocks.filter((b) => b !== null);
    if (state.state !== 'WaittingInput' || state.board.length === SLOTS.length || blocks.length === 0) {
      await run('wait 0.5');
      continue;
    }
    const block = blocks[pick(blocks.length)];
    if (pick(8) === 0) {
      await run(`down ${block.x} ${block.y}`);
      await run('up');
      await run('wait 0.3');
      continue;
    }
    const targets = dropTargets(state, block);
    if (targets.length === 0) {
      await run('wait 0.2');
      continue;
    }
    await dropBlock(tab, block, targets[pick(targets.length)]);
  }
  return null;
}

// The page's files as built, and as the server sends them to a browser that takes brotli.
function reportSizes() {
  const files = fs.readdirSync(pageDir).filter((f) => /^index\.(html|js|wasm|data)$/.test(f));
  let raw = 0;
  let sent = 0;
  const parts = files.map((f) => {
    const bytes = fs.statSync(path.join(pageDir, f)).size;
    const br = path.join(pageDir, f + '.br');
    const packed = fs.existsSync(br) ? fs.statSync(br).size : bytes;
    raw += bytes;
    sent += packed;
    return `${f} ${(bytes / 1e6).toFixed(2)} MB (${(packed / 1e6).toFixed(2)} sent)`;
  });
  console.log(`download: ${(raw / 1e6).toFixed(2)} MB, ${(sent / 1e6).toFixed(2)} MB sent: ${parts.join(', ')}`);
}

// Milliseconds of main-thread work a second over the next `ms`, from Chromium's own task clock.
async function workPerSecond(tab, ms) {
  const taskSeconds = async () => (await tab.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const before = await taskSeconds();
  await sleep(ms);
  return (((await taskSeconds()) - before) / ms) * 1e6;
}

// --- Leaving the page and coming back ---

// A first start: the site's storage emptied while no page of the game is open, so that none stores
// into it on its way out.
async function clearSite(tab, origin) {
  await tab.openOther(`${origin}/other.html`);
  await tab.send('Storage.clearDataForOrigin', { origin, storageTypes: 'indexeddb,local_storage' });
}

const reload = (tab) => tab.arrive(() => tab.send('Page.reload'));

// Every way a player leaves the page and comes back to it, as a phone's player closes the game and
// opens it again. A row plays a move last before it leaves (s.move records the game it left), so what
// comes back must be the game of that moment, not an older copy of it.
const LEAVINGS = [
  ['a reload with the tab in front', async (s) => {
    await s.move();
    await reload(s.tab);
  }],
  ['a reload with the pause dialog open', async (s) => {
    await s.move();
    await s.tab.drive('click menuBattle.OnClickPause');
    await reload(s.tab);
  }],
  ['hidden, then reloaded', async (s) => {
    await s.move();
    await s.tab.setHidden(true);
    await reload(s.tab);
  }],
  ['hidden, shown again, then reloaded', async (s) => {
    await s.tab.setHidden(true);
    await s.tab.setHidden(false);
    await s.move();
    await reload(s.tab);
  }],
  ['the tab closed and opened again', async (s) => {
    await s.move();
    // The next tab opens behind, so the game's tab is in front until it closes.
    const { targetId } = await s.browser.send('Target.createTarget', { url: 'about:blank', background: true });
    await s.tab.close();
    const viewport = s.tab.viewport;
    s.tab = await Tab.open(s.browser, targetId);
    await s.tab.load(s.url, ...viewport);
  }],
  // The test's server forbids caching, so the way back is a new load, never the browser's page cache.
  ['back to another page, then forward', async (s) => {
    await s.tab.openOther(`${s.origin}/other.html`);
    await s.tab.arrive(() => s.tab.send('Page.navigate', { url: s.url }));
    await s.move();
    await s.tab.stepHistory(-1);
    await s.tab.until('the other page', () => s.tab.evaluate("location.pathname === '/other.html'").catch(() => false));
    await s.tab.arrive(() => s.tab.stepHistory(1));
  }],
  // A player's quit closes the browser's tabs, each as a closed tab, then the browser; Browser.close
  // alone would end it as a crash does, without telling the pages.
  ['the browser closed and started again', async (s) => {
    await s.move();
    const viewport = s.tab.viewport;
    await s.tab.close();
    await s.browser.close(true);
    s.browser = new Browser(s.browser.profile);
    s.tab = await Tab.open(s.browser);
    await s.tab.load(s.url, ...viewport);
  }],
];

async function checkLeavingAndComingBack(s) {
  s.move = async () => { s.left = gameOf(await playMove(s.tab)); };
  for (const [name, leave] of LEAVINGS) {
    s.left = null;
    await leave(s);
    const back = await s.tab.stateWhere('the battle after coming back', ready);
    check(`${name}: the game in progress comes back`, gameOf(back) === s.left, `${gameOf(back)} after ${s.left}`);
  }
}

// --- Without the network, and a new version ---

// The page's service worker has taken over this origin, its files kept.
const workerActive = (tab) => tab.until('the service worker', () => tab.evaluate(
  "navigator.serviceWorker.getRegistration().then((r) => !!(r && r.active && r.active.state === 'activated'))"));
// Every URL the page's caches hold, by cache.
const CACHED = `caches.keys().then((names) => Promise.all(names.map(async (name) =>
  [name, (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname)])))`;
const isNext = (tab) => tab.evaluate("!!document.querySelector('meta[name=\"hexfuse-build\"]')");

// The server stops, the game still starts: reloaded, and in a fresh tab. A start takes the deployment
// settings the network gave last, and asks it for the next start's meanwhile; without it they are the
// last ones it gave. Then a new build on the server: fetched behind the old one, which plays on whole,
// and taken at the next start.
async function checkOffline(s) {
  extraFiles.set('/settings.json', JSON.stringify({ PackageName: 'org.hexfuse.first' }));
  await reload(s.tab);
  const active = await workerActive(s.tab).then(() => true, () => false);
  check('the page\'s service worker takes over', active);
  if (!active) return;
  extraFiles.set('/settings.json', JSON.stringify({ PackageName: 'org.hexfuse.second' }));
  await reload(s.tab);
  const readSettings = () => s.tab.evaluate("FS.readFile('/settings.json', { encoding: 'utf8' })");
  const keptSettings = await readSettings();
  await reload(s.tab);
  const next = await readSettings();
  check('with the worker, a start takes the kept deployment settings and the next one the server\'s new ones',
    !keptSettings.includes('second') && next.includes('second'), `${keptSettings}, then ${next}`);

  const port = s.server.address().port;
  s.server.close();
  s.server.closeAllConnections();
  try {
    await reload(s.tab);
    const reloaded = await s.tab.stateWhere('the battle offline', ready);
    const moved = await playMove(s.tab);
    check('with the server stopped, a reload plays the game', JSON.stringify(moved.board) !== JSON.stringify(reloaded.board),
      JSON.stringify(moved.board));
    check('without the network the deployment settings are the last ones it gave', (await readSettings()).includes('second'),
      await readSettings());
    const { targetId } = await s.browser.send('Target.createTarget', { url: 'about:blank', background: true });
    const viewport = s.tab.viewport;
    await s.tab.close();
    s.tab = await Tab.open(s.browser, targetId);
    await s.tab.load(s.url, ...viewport);
    const fresh = await s.tab.stateWhere('the battle on a fresh visit offline', ready);
    check('with the server stopped, a fresh visit of the address plays the game', gameOf(fresh) === gameOf(moved),
      `${gameOf(fresh)} after ${gameOf(moved)}`);
  } finally {
    s.server = await serve(s.root, port);
  }
  extraFiles.delete('/settings.json');

  nextVersion = true;
  await reload(s.tab);
  const waiting = await s.tab.until('the next version to wait', () => s.tab.evaluate(
    "navigator.serviceWorker.getRegistration().then((r) => !!(r.waiting && r.waiting.state === 'installed'))"));
  check('a new build is fetched behind the running one, which plays on as it was', waiting && !(await isNext(s.tab)) &&
    (await s.tab.stateWhere('the battle', ready)) !== null);
  await reload(s.tab);
  await s.tab.stateWhere('the battle of the next version', ready);
  const cached = await s.tab.evaluate(CACHED);
  const versions = cached.filter(([name]) => name !== 'hexfuse-settings');
  check('the next start is the new build, whose files alone are kept', (await isNext(s.tab)) && versions.length === 1 &&
    versions[0][0].endsWith('-next'), JSON.stringify(cached.map(([name]) => name)));
  const kept = new Set(cached.flatMap(([, urls]) => urls));
  const pageFiles = ['/index.html', '/index.js', '/index.wasm', '/index.data', '/settings.json'];
  check('the caches hold the page\'s own files and nothing else', pageFiles.every((f) => kept.has(f)) &&
    [...kept].every((f) => !/^\/(scores|other|drag)/.test(f) && f !== '/'), JSON.stringify([...kept]));
}

// What the console may say that does not come from the game or its page: SDL2's audio output is a
// ScriptProcessorNode, and SwiftShader's WebGL in a headless browser reads its frames back.
const LIBRARY_WARNINGS = [/^deprecation warning: The ScriptProcessorNode is deprecated/,
  /^rendering warning: .*GL Driver Message .*GPU stall due to ReadPixels/];

// --- Two tabs ---

// A second tab of the game while the first one plays: it says that the game is open elsewhere and
// runs none, its storage unread (its data folder empty), so the first one's moves are what stays;
// once the first closes, the game opens in the second where the first left it.
async function checkTwoTabs(s) {
  // Opened behind, so that the first tab stays in front and plays on.
  const { targetId } = await s.browser.send('Target.createTarget', { url: 'about:blank', background: true });
  const second = await Tab.open(s.browser, targetId);
  await second.send('Emulation.setDeviceMetricsOverride', { width: 540, height: 960, deviceScaleFactor: 1, mobile: false });
  await second.send('Page.navigate', { url: s.url });
  const said = await second.until('the second tab to say where the game is, or play', () => second.evaluate(
    "document.readyState === 'complete' && (document.getElementById('message').textContent || Module.calledRun === true)"));
  await sleep(1000);
  check('a second tab says the game is open in another one, and runs none', /another tab/.test(said) &&
    (await second.evaluate("Module.calledRun !== true && FS.readdir('/data').length === 2 && " +
      "!document.getElementById('cover').classList.contains('gone')")),
    said);
  console.log('screenshot ' + await second.screenshot('web-second-tab.png'));
  const moved = await playMove(s.tab);
  await second.setHidden(true);
  await s.tab.close();
  s.tab = second;
  await second.until('the game in the second tab', () => second.console.some((l) => l.startsWith('hexfuse: first frame')));
  const taken = await second.stateWhere('the battle in the second tab', ready);
  check('once the first tab closes, the second plays its game from where the first left it', gameOf(taken) === gameOf(moved),
    `${gameOf(taken)} after ${gameOf(moved)}`);
}

// --- On a phone's network ---

// DevTools' 4G profile: 9 Mbit/s down, 1.5 up, 85 ms; the processor as it is.
const FOUR_G = { offline: false, latency: 85, downloadThroughput: 9e6 / 8, uploadThroughput: 1.5e6 / 8 };
// A page that only draws animation frames, for the figures of the game's page beside a bare one.
extraFiles.set('/bare.html', `<!doctype html><meta name="viewport" content="width=device-width"><link rel="icon" href="data:,"><canvas></canvas>
<script>requestAnimationFrame(function () {
  window.Module = { hexfuseFirstFrameMs: performance.now() };
  console.log('hexfuse: first frame of the bare page');
  (function loop() { requestAnimationFrame(loop); })();
});</script>`);

// Starts again after a first visit, each measured: one alone says little on a shared machine.
const STARTS_AGAIN = 5;
const SETTLE_MS = 1000;

// A first visit in a new browser on the 4G profile, then starts again from what the browser kept: the
// first frame's milliseconds from the navigation and the bytes the page's requests transferred (the
// starts again: the median, with every run's milliseconds).
async function visitOn4G(url) {
  const browser = new Browser();
  try {
    const tab = await Tab.open(browser);
    await tab.send('Network.enable');
    await tab.send('Network.emulateNetworkConditions', FOUR_G);
    await tab.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    let bytes = 0;
    browser.on((m) => {
      if (m.sessionId === tab.sessionId && m.method === 'Network.loadingFinished') bytes += m.params.encodedDataLength;
    });
    const firstMs = await tab.load(url, 390, 844, 3, true);
    const first = { ms: firstMs, bytes };
    // A page without its worker starts again from the network.
    if (!url.endsWith('bare.html')) await workerActive(tab).catch(() => {});
    bytes = 0;
    const runs = [];
    for (let i = 0; i < STARTS_AGAIN; i++) {
      // A player starts again a page that has been up a moment, not one still handing its first
      // frame to the screen.
      await sleep(SETTLE_MS);
      runs.push(await reload(tab));
    }
    const sorted = runs.slice().sort((a, b) => a - b);
    return { first, again: { ms: sorted[sorted.length >> 1], bytes: bytes / STARTS_AGAIN, runs } };
  } finally {
    await browser.close();
  }
}

async function reportPhoneNetwork(origin) {
  const game = await visitOn4G(`${origin}/?seed=${SEED}`);
  const bare = await visitOn4G(`${origin}/bare.html`);
  const figure = (v) => `${Math.round(v.ms)} ms, ${(v.bytes / 1e6).toFixed(3)} MB`;
  console.log(`4G, a first visit: the game's first frame ${figure(game.first)}; a bare page ${figure(bare.first)}`);
  const runs = (v) => v.runs.map(Math.round).join(', ');
  console.log(`4G, a start again (the game from its service worker), the median of ${STARTS_AGAIN}: the game ` +
    `${figure(game.again)} (${runs(game.again)}); a bare page ${figure(bare.again)} (${runs(bare.again)}); ` +
    `${(game.again.ms / bare.again.ms).toFixed(2)}x`);
  check('a first visit transfers at most 1.0 MB', game.first.bytes <= 1e6, `${game.first.bytes} bytes`);
}

// --- Installing the page ---

// Chromium reads the page's manifest and says what, if anything, keeps it from being installed.
async function checkInstallable(tab) {
  const manifest = await tab.send('Page.getAppManifest');
  const icons = manifest.data ? JSON.parse(manifest.data).icons || [] : [];
  check('the manifest parses without errors, with icons of 192 and 512 px and a maskable one',
    manifest.errors.length === 0 && ['192x192', '512x512'].every((size) => icons.some((i) => i.sizes === size)) &&
      icons.some((i) => i.purpose === 'maskable'), JSON.stringify(manifest.errors) + ' ' + manifest.data);
  const { installabilityErrors } = await tab.send('Page.getInstallabilityErrors');
  check('Chromium finds the page installable', installabilityErrors.length === 0, JSON.stringify(installabilityErrors));
  const links = await tab.evaluate(`Promise.all(['icon', 'apple-touch-icon'].map(async (rel) => {
      const link = document.querySelector('link[rel="' + rel + '"]');
      return rel + ' ' + (link ? (await fetch(link.href)).headers.get('content-type') : 'missing');
    }))`);
  check('the favicon and the apple-touch-icon are there', links.every((l) => / image\//.test(l)), links.join(', '));
}

// --- Sound ---

// Puts an analyser between the game's audio and the speakers; window.hexfuseLoudest keeps the loudest
// sample heard since it was last set to 0. Answers the audio context's state.
const LISTEN = `(() => {
  const context = Module.SDL2.audioContext;
  const output = Module.SDL2.audio.scriptProcessorNode;
  const analyser = context.createAnalyser();
  analyser.fftSize = 2048;
  output.disconnect();
  output.connect(analyser);
  analyser.connect(context.destination);
  const samples = new Float32Array(analyser.fftSize);
  window.hexfuseLoudest = 0;
  setInterval(() => {
    analyser.getFloatTimeDomainData(samples);
    for (const sample of samples) window.hexfuseLoudest = Math.max(window.hexfuseLoudest, Math.abs(sample));
  }, 10);
  return context.state;
})()`;

// A finger's tap on an offered block turns it, with a sound.
async function tapBlock(tab) {
  const before = await tab.stateWhere('a block to tap', (s) => ready(s) && !s.menus.menuPause);
  const block = before.blocks.find((b) => b !== null);
  await tab.evaluate('window.hexfuseLoudest = 0');
  await tab.touch('touchStart', await tab.worldToPage(block.x, block.y));
  await sleep(60);
  await tab.touch('touchEnd', null);
  // The sound is a fraction of a second long, played in real time.
  await sleep(800);
  const after = await tab.stateWhere('the tapped block', ready);
  return { taken: after.blocks[block.id].rot !== block.rot || block.t === 1, loudest: await tab.evaluate('window.hexfuseLoudest') };
}

// On a phone the first gestures are fingers, which make no mouse events; the browser's own autoplay
// rule holds the audio until a gesture it accepts.
async function checkSound(tab) {
  // The page opens its audio just after its first frame, which it would otherwise hold up.
  await tab.until('the page\'s audio', () => tab.evaluate('!!(Module.SDL2 && Module.SDL2.audioContext)'));
  const state = await tab.evaluate(LISTEN);
  console.log(`the page's audio before any gesture: ${state}`);
  const tap = await tapBlock(tab);
  check('a finger tap plays its sound', tap.taken && tap.loudest > 0 && (await tab.evaluate('Module.SDL2.audioContext.state')) === 'running',
    `${JSON.stringify(tap)}, audio ${await tab.evaluate('Module.SDL2.audioContext.state')}`);
  for (const line of ['click menuBattle.OnClickPause', 'click menuPause.OnClickSound', 'click menuPause.OnClickResume'])
    await tab.drive(line);
  // The buttons' own sounds fade first.
  await sleep(1000);
  const silent = await tapBlock(tab);
  check('the sound switch silences the tap', silent.taken && silent.loudest === 0, JSON.stringify(silent));
}

// --- A phone turned sideways ---

// While the page asks for the phone upright, its message covers the game, so the game waits as in the
// background: a video that plays when the phone turns sideways plays on from where it was once the
// phone is upright again, however long it was held sideways.
async function checkTurnedSideways(tab) {
  const [width, height, scale] = tab.viewport;
  const turn = (w, h) => tab.send('Emulation.setDeviceMetricsOverride', { width: w, height: h, deviceScaleFactor: scale, mobile: true });
  for (const line of ['click menuBattle.OnClickShop', 'wait 1', 'click menuShop.OnClickBtnWatchAds', 'frames 6'])
    await tab.drive(line);
  const before = await tab.state();
  await turn(height, width);
  // Longer than the whole video.
  await sleep(1000 * 4);
  const sideways = await tab.state();
  await turn(width, height);
  const upright = await tab.stateWhere('the end of the video, the phone upright', (s) => !s.ad.showing);
  const game = (s) => ({ time: s.time, video: s.ad.showing });
  check('held sideways, the game waits under the message, and goes on once the phone is upright',
    before.ad.showing && sideways.ad.showing && sideways.time - before.time < 1 && upright.time > sideways.time,
    JSON.stringify([before, sideways, upright].map(game)));
}

// --- The screen's shape ---

// The pixels of a PNG as Chromium's screenshots write it (8 bits a channel, RGB or RGBA, not
// interlaced): { width, height, channels, at(x, y) -> [r, g, b] }.
function decodePng(bytes) {
  const zlib = require('zlib');
  let offset = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset);
    const type = bytes.toString('ascii', offset + 4, offset + 8);
    const body = bytes.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || ![2, 6].includes(body[9])) throw new Error('a PNG of a kind this test does not read');
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const left = i >= channels ? pixels[y * stride + i - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const upLeft = y > 0 && i >= channels ? pixels[(y - 1) * stride + i - channels] : 0;
      const paeth = () => {
        const p = left + up - upLeft;
        const [a, b, c] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - upLeft)];
        return a <= b && a <= c ? left : b <= c ? up : upLeft;
      };
      const predicted = [0, left, up, (left + up) >> 1, filter === 4 ? paeth() : 0][filter];
      pixels[y * stride + i] = (line[i] + predicted) & 0xff;
    }
  }
  return { width, height, at: (x, y) => [...pixels.subarray(y * stride + x * channels, y * stride + x * channels + 3)] };
}

// Where the canvas is on the page, its own pixels, and what the page asks of a player holding the
// phone sideways, if anything.
const SCREEN = `(() => {
  const box = canvas.getBoundingClientRect();
  const turn = document.getElementById('turn');
  const shown = turn && getComputedStyle(turn).display !== 'none';
  return { box: [box.left, box.top, box.width, box.height], view: [innerWidth, innerHeight],
    pixels: [canvas.width, canvas.height], ratio: devicePixelRatio,
    turn: shown ? { text: turn.textContent.trim(), fontPx: parseFloat(getComputedStyle(turn).fontSize),
      covers: turn.getBoundingClientRect().width >= innerWidth && turn.getBoundingClientRect().height >= innerHeight } : null };
})()`;

// The dark edge a canvas of a fractional CSS width leaves: the largest share of black, darker than
// anything the game draws, in a device-pixel column (row) at the canvas's right (bottom) edge.
function blackEdges(file, { box, ratio }) {
  const png = decodePng(fs.readFileSync(file));
  const black = (p) => Math.max(...p) < 12;
  const near = (edge, size) => {
    const lines = [];
    for (let i = Math.max(0, Math.floor(edge * ratio) - 2); i <= Math.min(size - 1, Math.ceil(edge * ratio)); i++) lines.push(i);
    return lines;
  };
  let right = 0, bottom = 0;
  for (const x of near(box[0] + box[2], png.width)) {
    let n = 0;
    for (let y = 0; y < png.height; y++) n += black(png.at(x, y));
    right = Math.max(right, n / png.height);
  }
  for (const y of near(box[1] + box[3], png.height)) {
    let n = 0;
    for (let x = 0; x < png.width; x++) n += black(png.at(x, y));
    bottom = Math.max(bottom, n / png.width);
  }
  return { right, bottom, size: `${png.width}x${png.height}` };
}

// What a finger can press now, the smallest side of each in CSS pixels.
async function targetsInCss(tab, state) {
  const { box, pixels } = await tab.evaluate(SCREEN);
  const scale = box[2] / pixels[0];
  return state.targets.map((t) => ({ name: t.name, side: Math.min(t.box[2], t.box[3]) * scale }));
}

// The screens a player meets, each with the screens and dialogs whose targets a finger must hit.
const SCREENS = [
  [390, 844, 3, true], [360, 640, 1, true], [768, 1024, 1, true], [844, 390, 3, true], [1920, 1080, 1, false]];
const DIALOGS = [
  ['the battle', []],
  ['the pause dialog', ['click menuBattle.OnClickPause', 'wait 1']],
  ['the help dialog', ['click menuPause.OnClickTutorial', 'wait 1']],
  ['the shop', ['click menuTutorial.OnClickClose', 'click menuPause.OnClickResume', 'wait 1',
    'click menuBattle.OnClickShop', 'wait 1']],
  ['the video', ['click menuShop.OnClickBtnWatchAds', 'wait 0.5']],
];
const FINGER_PX = 44;

// At every size the canvas covers the page at whole device pixels, with no black edge; where a finger
// plays, whatever it presses is at least a fingertip wide, or the page asks for the phone upright.
async function checkScreens(s) {
  for (const [width, height, scale, touch] of SCREENS) {
    const size = `${width} x ${height}`;
    await s.tab.load(s.url, width, height, scale, touch);
    await s.tab.stateWhere('the battle', ready);
    await sleep(500);
    const screen = await s.tab.evaluate(SCREEN);
    const shot = await s.tab.screenshot(`web-screen-${width}x${height}.png`);
    console.log('screenshot ' + shot);
    const edges = blackEdges(shot, screen);
    check(`${size}: the canvas covers the page at whole device pixels, with no black edge`,
      JSON.stringify(screen.box) === JSON.stringify([0, 0, width, height]) &&
        screen.pixels[0] === width * scale && screen.pixels[1] === height * scale && edges.right < 0.5 && edges.bottom < 0.5,
      JSON.stringify({ ...screen, edges }));
    if (!touch) continue;
    const small = [];
    let smallest = Infinity;
    for (const [name, lines] of DIALOGS) {
      for (const line of lines) await s.tab.drive(line);
      for (const target of await targetsInCss(s.tab, await s.tab.state())) {
        smallest = Math.min(smallest, target.side);
        if (target.side < FINGER_PX) small.push(`${name}: ${target.name} ${target.side.toFixed(1)} px`);
      }
    }
    if (screen.turn) {
      check(`${size}: the page asks for the phone upright, in words a player reads`, screen.turn.covers &&
        screen.turn.fontPx >= 16 && /upright/i.test(screen.turn.text), JSON.stringify(screen.turn));
      continue;
    }
    console.log(`${size}: the smallest touch target is ${smallest.toFixed(1)} CSS px`);
    check(`${size}: every touch target is at least ${FINGER_PX} CSS px`, small.length === 0, small.join(', '));
  }
}

// --- What the page may find in its storage ---

// Writes one entry into the game's IndexedDB, where emscripten's IndexedDB file system keeps the data
// folder (an entry a file), from a page of the game's origin that is not the game.
const putEntry = (key, entry) => `new Promise((resolve, reject) => {
  const open = indexedDB.open('/data', 21);
  open.onupgradeneeded = () => open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const db = open.result;
    const transaction = db.transaction('FILE_DATA', 'readwrite');
    transaction.objectStore('FILE_DATA').put(${entry}, ${JSON.stringify(key)});
    transaction.oncomplete = () => { db.close(); resolve(true); };
    transaction.onerror = () => reject(transaction.error);
  };
})`;
// Every key of that store.
const STORED_KEYS = `new Promise((resolve, reject) => {
  const open = indexedDB.open('/data');
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const db = open.result;
    const keys = db.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
    keys.onsuccess = () => { db.close(); resolve(keys.result); };
  };
})`;

// Preferences the game did not write as they are: an older or a damaged copy. The game starts from
// the defaults, keeps what it found aside, and saves as ever: the next start is no longer the first.
const PREFS = '/data/prefs.json';
const STORED_ENTRIES = [
  ['a preferences file that is not JSON', `{ timestamp: new Date(), mode: 33188,
    contents: new TextEncoder().encode('{"Setting_KeyPlayCount": 4') }`, 'file'],
  ['a preferences file over 4 MiB', `{ timestamp: new Date(), mode: 33188,
    contents: new Uint8Array(${4 * 1024 * 1024 + 1}).fill(32) }`, 'file'],
  ['an entry whose time is a string', `{ timestamp: '2024-05-01T10:00:00Z', mode: 33188,
    contents: new TextEncoder().encode('{"Setting_KeyPlayCount": 4}') }`, 'entry'],
  ['an entry with no contents', `{ timestamp: new Date(), mode: 33188, contents: null }`, 'entry'],
];

async function checkStoredEntries(s) {
  for (const [name, entry, kept] of STORED_ENTRIES) {
    await clearSite(s.tab, s.origin);
    await s.tab.evaluate(putEntry(PREFS, entry));
    await s.tab.load(s.url, 540, 960, 1, false);
    const first = await s.tab.stateWhere('the battle', ready);
    const savedAll = await settled(s.tab).then(() => true, () => false) &&
      (await s.tab.evaluate('Module.hexfuseStorage.lastError')) === '';
    const keptAside = kept === 'file'
      ? await s.tab.evaluate(`FS.readdir('/data').includes('prefs.json.corrupt')`)
      : (await s.tab.evaluate(STORED_KEYS)).includes(`${PREFS}.refused`);
    await reload(s.tab);
    const next = await s.tab.stateWhere('the battle after a reload', ready);
    check(`${name}: kept aside, a first start, saved as ever`,
      first.playCount === 1 && keptAside && savedAll && next.playCount === 2 && !next.isTutorial,
      `playCount ${first.playCount} then ${next.playCount}, kept aside ${keptAside}, every copy saved ${savedAll}`);
  }
}

// The browser's languages choose the game's: a page whose navigator.languages prefers German draws its
// texts in German and says so in its document's lang; without the override it is English again.
async function checkLanguage(session) {
  const tab = session.tab;
  const { identifier } = await tab.send('Page.addScriptToEvaluateOnNewDocument', {
    source: "Object.defineProperty(Navigator.prototype, 'languages', { get: () => ['fr-FR', 'de-DE', 'en'] });" });
  await tab.load(`${session.origin}/?seed=${SEED}`, 540, 960, 1, false);
  await tab.stateWhere('the battle in German', ready);
  const page = `[document.documentElement.lang, document.getElementById('turn').textContent.trim()]`;
  const german = await tab.evaluate(page);
  check('a browser that prefers French, then German, gets the game and the page\'s own words in German',
    JSON.stringify(german) === JSON.stringify(['de', 'Halte dein Handy aufrecht, um zu spielen']), JSON.stringify(german));
  await tab.drive('click menuBattle.OnClickPause');
  await tab.drive('frames 60');
  console.log('screenshot ' + await tab.screenshot('web-de-pause.png'));
  await tab.send('Page.removeScriptToEvaluateOnNewDocument', { identifier });
  await tab.load(`${session.origin}/?seed=${SEED}`, 540, 960, 1, false);
  await tab.stateWhere('the battle', ready);
  const english = await tab.evaluate(page);
  check('the same browser preferring English gets the game and the page in English',
    JSON.stringify(english) === JSON.stringify(['en', 'Turn your phone upright to play']), JSON.stringify(english));
}

// A system that asks for reduced motion starts the game in calm motion: the pause dialog's Calm switch
// shows lit (its orange face), and unlit once the browser asks for motion again.
// A gamepad's buttons make no events: the page reads them in its frames. A page with one keeps taking
// every browser frame, at rest too, so that a pressed button is answered in the next one.
async function checkGamepadKeepsFrames(session) {
  const tab = session.tab;
  await tab.load(`${session.origin}/?seed=${SEED}`, 540, 960, 1, false);
  await tab.stateWhere('the battle', ready);
  const loopFrames = async () => {
    const before = await tab.evaluate('Browser.mainLoop.currentFrameNumber');
    await sleep(2000);
    return (await tab.evaluate('Browser.mainLoop.currentFrameNumber')) - before;
  };
  // For its first seconds a page just started still takes a frame now and then.
  let alone = Infinity;
  for (let i = 0; i < 6 && alone >= 20; i++) alone = await loopFrames();
  await tab.evaluate(`(() => {
    const pad = { id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0, axes: [0, 0, 0, 0],
      buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })) };
    navigator.getGamepads = () => [pad, null, null, null];
    const connected = new Event('gamepadconnected');
    Object.defineProperty(connected, 'gamepad', { value: pad });
    window.dispatchEvent(connected);
  })()`);
  await sleep(500);
  const withPad = await loopFrames();
  check('a page at rest takes browser frames only with a gamepad, whose buttons it reads in them',
    alone < 20 && withPad > 30, `${alone} browser frames in 2 s alone, ${withPad} with a gamepad`);
  // A navigation away that does not happen after all (one that ends in a download, or is stopped).
  const before = await tab.evaluate(`(() => { window.dispatchEvent(new Event('beforeunload'));
      return Browser.mainLoop.currentFrameNumber; })()`);
  await sleep(500);
  const leaving = (await tab.evaluate('Browser.mainLoop.currentFrameNumber')) - before;
  await sleep(700);
  const stayed = await loopFrames();
  check('a page on its way out takes no more frames, and one that stays goes on after a second',
    leaving <= 1 && stayed > 30, `${leaving} frames in the 0.5 s after beforeunload, ${stayed} in 2 s from 1.2 s after`);
}

async function checkReducedMotion(session) {
  const tab = session.tab;
  const litPixels = async (reduce) => {
    await tab.send('Emulation.setEmulatedMedia', {
      features: [{ name: 'prefers-reduced-motion', value: reduce ? 'reduce' : 'no-preference' }] });
    await tab.load(`${session.origin}/?seed=${SEED}`, 540, 960, 1, false);
    await tab.stateWhere('the battle', ready);
    await tab.drive('click menuBattle.OnClickPause');
    await tab.drive('wait 1');
    const target = (await tab.state()).targets.find((t) => t.name.endsWith('OnClickCalmMotion'));
    const shot = await tab.screenshot(`web-calm-${reduce ? 'reduce' : 'motion'}.png`);
    console.log('screenshot ' + shot);
    if (!target) return -1;
    const png = decodePng(fs.readFileSync(shot));
    const [left, top, width, height] = target.box.map(Math.round);
    let lit = 0;
    for (let y = top; y < top + height; y++)
      for (let x = left; x < left + width; x++) {
        const [r, g, b] = png.at(x, y);
        lit += r > 200 && g > 120 && g < 200 && b < 110;
      }
    await tab.drive('click menuPause.OnClickResume');
    return lit / (width * height);
  };
  const calm = await litPixels(true);
  const moving = await litPixels(false);
  await tab.send('Emulation.setEmulatedMedia', { features: [] });
  check('a browser that asks for reduced motion starts in calm motion, and one that does not in full motion',
    calm > 0.3 && moving >= 0 && moving < 0.05, `lit share of the Calm switch: reduced ${calm.toFixed(2)}, not ${moving.toFixed(2)}`);
}

// A browser that gives pages no WebGL: the page says what the game needs, in words for the player.
async function checkWithoutWebGl(session) {
  const tab = session.tab;
  const { identifier } = await tab.send('Page.addScriptToEvaluateOnNewDocument', { source: `{
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return /webgl/.test(kind) ? null : getContext.call(this, kind, ...rest);
    };
  }` });
  await tab.send('Page.navigate', { url: session.url });
  let said = '';
  try {
    said = await tab.until('the page to say why the game cannot start',
      () => tab.evaluate("document.getElementById('message').textContent"));
  } catch (e) { /* reported below */ }
  await tab.send('Page.removeScriptToEvaluateOnNewDocument', { identifier });
  check('a browser without WebGL is told that the game needs it', /WebGL/.test(said), said + tab.console.slice(-8).join('\n'));
}

async function main() {
  reportSizes();
  const root = path.resolve(pageDir);
  const server = await serve(root);
  const origin = `http://127.0.0.1:${server.address().port}`;
  extraFiles.set('/other.html', '<!doctype html><title>another page</title>');
  const url = `${origin}/?seed=${SEED}`;
  const session = { browser: null, origin, url, root, server };
  try {
    await reportPhoneNetwork(origin);
    session.browser = new Browser();
    session.tab = await Tab.open(session.browser);
    let tab = session.tab;
    // The main thread's work a second of a page that only runs its animation frames, to set beside the
    // game's at rest.
    await tab.send('Emulation.setDeviceMetricsOverride', { width: 540, height: 960, deviceScaleFactor: 1, mobile: false });
    await tab.openOther(`${origin}/bare.html`);
    await sleep(1000);
    const bareRest = await workPerSecond(tab, 4000);

    // Desktop-sized window, mouse. The first start is the tutorial; the next one is a normal game.
    const firstMs = await tab.load(`${origin}/?seed=${SEED}`, 540, 960, 1, false);
    console.log(`first frame after ${Math.round(firstMs)} ms (540 x 960)`);
    const tutorial = await tab.stateWhere('the battle', ready);
    check('a first start counts one play and teaches', tutorial.playCount === 1 && tutorial.isTutorial,
      JSON.stringify(tutorial));
    await settled(tab);
    await tab.load(`${origin}/?seed=${SEED}`, 540, 960, 1, false);
    const start = await tab.stateWhere('the battle', ready);
    check('the play count persisted across a reload', start.playCount === 2, `playCount ${start.playCount}`);
    check('the second start is a normal game on an empty board with two offered blocks',
      !start.isTutorial && start.board.length === 0 && start.blocks.every((b) => b !== null), JSON.stringify(start));
    await checkInstallable(tab);
    await sleep(500);
    check('two starts ask the server for nothing it does not have (a favicon, settings.json)', notFound.length === 0,
      notFound.join(', '));
    const unknown = tab.complaints.filter((c) => !LIBRARY_WARNINGS.some((known) => known.test(c)));
    check('the console of two starts has no warning or error but the libraries\' own', unknown.length === 0,
      unknown.join('\n'));

    // A page at rest: the main thread's work per second of idle, from Chromium's own task clock.
    await sleep(6000);
    const framesBefore = (await tab.state()).frame;
    const loopFrames = 'Browser.mainLoop.currentFrameNumber';
    const loopBefore = await tab.evaluate(loopFrames);
    const rest = await workPerSecond(tab, 5000);
    const loopRan = (await tab.evaluate(loopFrames)) - loopBefore;
    const stepped = (await tab.state()).frame - framesBefore;
    console.log(`a page at rest: ${Math.round(rest)} ms of main-thread work a second, ${Math.round(stepped / 5)} game frames a second; ` +
      `a bare page's animation frames: ${Math.round(bareRest)} ms a second`);
    // Asked for one browser frame a step (and one that starts the next rest), not sixty a second.
    check('a page at rest asks the browser for a frame only when it steps', loopRan <= 2 * stepped + 2,
      `${loopRan} browser frames for ${stepped} steps in 5 s`);

    const block = start.blocks[0];
    await drag(tab, 'mouse', await tab.worldToPage(block.x, block.y), await tab.worldToPage(0, -4.8));
    const placed = await tab.stateWhere('the block on the centre slot', (s) => hasCell(s, 2, 2));
    check('a mouse drag places the block on the centre slot', placed.board.some(([r, c, n]) => r === 2 && c === 2 && n === block.nn[0]),
      JSON.stringify(placed.board));
    await sleep(300);
    console.log('screenshot ' + await tab.screenshot('web-540x960.png'));

    // The back key opens the pause menu, as Android's back button does.
    await tab.send('Input.dispatchKeyEvent', { type: 'keyDown', key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 });
    await tab.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 });
    const paused = await tab.stateWhere('the pause menu', (s) => s.menus && s.menus.menuPause);
    check('Escape is the back key: the pause menu opens', paused.menus.menuPause === true);

    // The tab goes to the background: the game pauses and stores the game in progress.
    await tab.setHidden(true);
    const hidden = await tab.state();
    check('a hidden tab stores the game in progress', hidden.savedGame !== '', JSON.stringify(hidden.savedGame));

    // What was stored reaches IndexedDB, and a reload reads it back.
    await settled(tab);
    check('the browser storage took every copy without an error', (await tab.evaluate('Module.hexfuseStorage.lastError')) === '');
    await tab.load(`${origin}/?seed=${SEED}`, 540, 960, 1, false);
    const reloaded = await tab.stateWhere('the battle after a reload', ready);
    check('the play count went on counting', reloaded.playCount === 3, `playCount ${reloaded.playCount}`);
    check('the game in progress came back after the reload', JSON.stringify(reloaded.board) === JSON.stringify(placed.board),
      `${JSON.stringify(reloaded.board)} after ${JSON.stringify(placed.board)}`);

    await checkLeavingAndComingBack(session);
    await checkOffline(session);
    await checkTwoTabs(session);
    tab = session.tab;

    // A phone: portrait, three device pixels to a CSS pixel, a finger; a first start again.
    await clearSite(tab, origin);
    const phoneMs = await tab.load(`${origin}/?seed=${SEED}`, 390, 844, 3, true);
    console.log(`first frame after ${Math.round(phoneMs)} ms (390 x 844 at 3x)`);
    const phone = await tab.stateWhere('the battle on a phone', ready);
    check('the canvas draws at the device pixels', (await tab.evaluate('[canvas.width, canvas.height].join("x")')) === '1170x2532',
      await tab.evaluate('[canvas.width, canvas.height].join("x")'));
    const phoneBlock = phone.blocks.find((b) => b !== null);
    check('a first start on the phone is the tutorial again', phone.playCount === 1 && phone.isTutorial, JSON.stringify(phone));
    await drag(tab, 'touch', await tab.worldToPage(phoneBlock.x, phoneBlock.y), await tab.worldToPage(0, -4.8));
    const touched = await tab.stateWhere('the block placed by a finger', (s) => hasCell(s, 2, 2));
    check('a finger drag places the block on the centre slot', hasCell(touched, 2, 2), JSON.stringify(touched.board));
    await sleep(300);
    console.log('screenshot ' + await tab.screenshot('web-390x844.png'));
    // A normal game on the phone, whose first gesture is a finger's tap. Its start draws the art the
    // first start drew from the rasters that one kept, not again.
    await settled(tab);
    const kept = await tab.evaluate(RASTERS);
    await reload(tab);
    const keptAgain = await tab.evaluate(RASTERS);
    check('a start again takes the art of the first start\'s first frame from the rasters it kept',
      kept.length > 0 && kept.every((entry) => keptAgain.includes(entry)), `${kept.join(', ')}, then ${keptAgain.join(', ')}`);
    await checkSound(tab);
    await checkTurnedSideways(tab);

    await checkScreens(session);
    await checkStoredEntries(session);

    // A driver script next to the page plays by itself, one frame per browser frame, and ends the run:
    // here the tutorial's first move, its block from the middle of the offer to the centre slot.
    extraFiles.set('/drag.txt', ['wait 1', 'down 0 -9', 'frames 2', 'move 0.1 -8.9', 'frames 2', 'move 0 -4.8',
      'frames 2', 'up', 'frames 30', 'state'].join('\n'));
    await clearSite(tab, origin);
    await tab.load(`${origin}/?seed=${SEED}&script=drag.txt`, 540, 960, 1, false);
    await tab.until('the end of the script', () => tab.console.includes('hexfuse: the run has ended'));
    const lines = tab.console.filter((l) => l.startsWith('{'));
    const scripted = lines.length === 1 ? JSON.parse(lines[0]) : null;
    check('a script in the URL plays its drag and prints one state line', scripted && hasCell(scripted, 2, 2) && scripted.frame >= 96,
      lines.join('\n'));
    await tab.load(`${origin}/?script=../index.html`, 540, 960, 1, false);
    check('a script parameter that is not a plain file name is refused',
      tab.console.some((l) => l.includes('names a file next to the page')), tab.console.join('\n'));

    // The score log through the browser's fetch: a settings.json next to the page names this server,
    // a bot plays a whole game through the driver, and the game over sends its record here.
    extraFiles.set('/settings.json', JSON.stringify({ FirebaseUrl: `${origin}/scores` }));
    await clearSite(tab, origin);
    await tab.load(`${origin}/?seed=${SEED}`, 540, 960, 1, false);
    await tab.stateWhere('the tutorial', ready);
    await settled(tab);
    await tab.load(`${origin}/?seed=${SEED}&ads=none`, 540, 960, 1, false);
    holdScoreAnswers = true;
    const ended = await playToGameOver(tab);
    check('a bot plays a whole game in the page to its game over', ended !== null, JSON.stringify(ended));
    await tab.until('the score record', () => scoreRequests.length > 0);
    const record = scoreRequests[0];
    // The answer is never read: a big one leaves the game's memory as it was.
    const heap = () => tab.evaluate('wasmMemory.buffer.byteLength');
    const heapBefore = await heap();
    await record.answer(BIG_ANSWER_BYTES);
    await sleep(1000);
    await tab.drive('frames 10');
    const heapAfter = await heap();
    check(`an answer of ${BIG_ANSWER_BYTES >> 20} MiB to the record leaves the game's memory as it was`,
      heapAfter - heapBefore < BIG_ANSWER_BYTES / 4, `${heapBefore >> 20} MiB, then ${heapAfter >> 20} MiB`);
    let fields = null;
    try { fields = JSON.parse(record.body); } catch (e) { /* reported below */ }
    check('the game over sends its record by the browser\'s fetch, as a PATCH over POST',
      scoreRequests.length === 1 && record.method === 'POST' && record.headers['x-http-method-override'] === 'PATCH' &&
      /^\/scores\/\d{1,2}-\d{1,2}\/.+\.json$/.test(record.path) && fields !== null && '_r' in fields,
      JSON.stringify(scoreRequests));
    const cachedUrls = (await tab.evaluate(CACHED)).flatMap(([, urls]) => urls);
    check('the score log\'s requests went by the service worker uncached', cachedUrls.length > 0 &&
      cachedUrls.every((u) => !u.startsWith('/scores')), JSON.stringify(cachedUrls));

    await checkGamepadKeepsFrames(session);
    await checkLanguage(session);
    await checkReducedMotion(session);

    const errors = tab.console.filter((l) => /^exception|abort|Aborted/i.test(l));
    check('no exception or abort in the console', errors.length === 0, errors.join('\n'));
    await checkWithoutWebGl(session);
  } catch (e) {
    check('the browser session', false, e.stack || String(e));
    if (session.browser && session.browser.stderr) console.log(session.browser.stderr.split('\n').slice(-15).join('\n'));
  } finally {
    if (session.browser) await session.browser.close();
    session.server.close();
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

main();
