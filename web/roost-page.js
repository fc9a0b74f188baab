// The page around the game: starts roost.js with the saves folder on the browser's storage (IndexedDB),
// copies each save there as it is written, and does what a phone's page needs (full screen and landscape on
// the first tap, the "turn your phone" and "tap to start" cards, the back gesture, the pause when hidden).
//
//   index.html                   plays, saves kept in this browser
//   index.html?script=URL        plays the scenario script at URL headless in the page, with a fresh data
//                                folder in memory (the desktop build's --script); the outcome is left in
//                                window.roostScript = {status, lines}
//   index.html?args=a,b,...      passes more options on to the game (e.g. --seed,7)
'use strict';
(function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const lines = [];
  window.roostLog = lines;

  // Our texts, in the game's two languages: the page speaks before the game knows the player's choice.
  const TEXT = {
    elsewhere: ['Roost is already open in another tab or window. Play there, or close it and reload this page.',
      'Bukas na ang Roost sa ibang tab o window. Doon maglaro, o isara iyon at i-reload ang pahinang ito.'],
    noStorage: ['This browser will not keep saves (storage is off, full or private). You can play, but progress ends with the page.',
      'Hindi maitatago ng browser na ito ang save (sarado, puno o pribado ang storage). Makakapaglaro ka, pero mawawala ang progreso pagsara ng pahina.'],
    damaged: ['A saved file in this browser could not be read and was left out; the game starts without it.',
      'May save sa browser na ito na hindi mabasa at hindi isinama; magsisimula ang laro nang wala ito.'],
    failed: ['The game could not start: ', 'Hindi makapagsimula ang laro: '],
    missing: ['The game could not be loaded; check the connection and reload the page. Your saves are kept. Missing: ',
      'Hindi ma-load ang laro; tingnan ang koneksiyon at i-reload ang pahina. Ligtas ang iyong mga save. Kulang: '],
    noWebGL: ['This browser cannot draw the game (no WebGL).', 'Hindi kayang iguhit ng browser na ito ang laro (walang WebGL).'],
  };
  function showCard(key, detail, sticky) {
    const card = document.getElementById('card');
    document.getElementById('card-en').textContent = TEXT[key][0] + (detail || '');
    document.getElementById('card-tl').textContent = TEXT[key][1] + (detail || '');
    card.hidden = false;
    card.classList.toggle('note', !sticky);
    if (!sticky) setTimeout(() => { card.hidden = true; }, 8000);
  }

  // --- saves on IndexedDB ----------------------------------------------------------------------------------
  // SDL's per-user folder in a page is /libsdl/Roost/Roost/: the whole of /libsdl lives in IndexedDB. A save
  // is written whole in memory (aside, then renamed, as on a disk) and copied into IndexedDB in one
  // transaction by FS.syncfs; each copy waits for the one before, so they land in order.
  const SAVES = '/libsdl';
  const saves = { mounted: false, busy: false, again: false, failures: 0, damaged: 0 };
  window.roostSaves = { idle: () => saves.mounted && !saves.busy && !saves.again, failures: () => saves.failures };
  function persist() {
    if (!saves.mounted || saves.unavailable) return;  // the player was told at the start
    if (saves.busy) { saves.again = true; return; }
    saves.busy = true;
    Module.FS.syncfs(false, (err) => {
      saves.busy = false;
      if (err) {
        saves.failures++;
        console.warn('Roost: a save could not be stored in this browser (' + describe(err) + ')');
        // The game tells the player on its next frame (its save notice, Platform.cpp StoreRefusals).
        wake();
      }
      if (saves.again) { saves.again = false; persist(); }
    });
  }
  function describe(err) {
    return (err && (err.name || err.message || err.errno)) || String(err);
  }
  // A record that is not a file or folder as IDBFS writes them is left where it is and out of the game's
  // folder, so the rest loads and nothing in storage is overwritten by a guess.
  function guardDamagedRecords() {
    const store = IDBFS.storeLocalEntry;
    IDBFS.storeLocalEntry = function (path, entry, done) {
      const ok = entry && typeof entry.mode === 'number' &&
        (Module.FS.isDir(entry.mode) || (Module.FS.isFile(entry.mode) && ArrayBuffer.isView(entry.contents)));
      if (!ok) {
        saves.damaged++;
        console.warn('Roost: the saved record ' + path + ' is damaged; it is kept aside as ' + path + '.damaged');
        try {
          Module.FS.writeFile(path + '.damaged', JSON.stringify(entry, (k, v) => (ArrayBuffer.isView(v) ? Array.from(v) : v)) || '');
        } catch (e) { /* what cannot be written out stays only in storage */ }
        return done(null);
      }
      try { return store.call(this, path, entry, done); } catch (e) { saves.damaged++; return done(null); }
    };
  }
  function mountSaves() {
    const FS = Module.FS;
    FS.mkdir(SAVES);
    FS.mount(IDBFS, {}, SAVES);
    guardDamagedRecords();
    Module.addRunDependency('saves');
    let settled = false;
    const settle = (err) => {
      if (settled) return;
      settled = true;
      if (err) {
        console.warn('Roost: saves cannot be kept in this browser (' + describe(err) + ')');
        showCard('noStorage');
        saves.unavailable = true;
        // The folder stays in memory; each save's copy fails and the game says so, and plays on.
      }
      saves.mounted = true;
      mark('saves');
      if (saves.damaged) showCard('damaged');
      window.dispatchEvent(new Event('roost-loaded'));
      Module.removeRunDependency('saves');
    };
    try {
      FS.syncfs(true, settle);
    } catch (e) {
      settle(e);
    }
    // A browser that never answers (storage blocked by a prompt) must not hold the game: it starts anyway.
    setTimeout(() => settle(new Error('storage did not answer')), 10000);
  }

  // --- a script handed to the page ------------------------------------------------------------------------
  const script = params.get('script');
  const extra = (params.get('args') || '').split(',').filter((a) => a);
  let args = ['--assets-dir', '/share/roost'].concat(extra);
  async function fetchScript() {
    Module.addRunDependency('script');
    try {
      const reply = await fetch(script, { cache: 'no-store' });
      if (!reply.ok) throw new Error(reply.status + ' ' + reply.statusText);
      const text = await reply.text();
      Module.FS.mkdirTree('/tmp/script-data');
      Module.FS.writeFile('/tmp/page.roost', text);
    } catch (e) {
      console.error('Roost: the script ' + script + ' could not be fetched (' + describe(e) + ')');
      window.roostScript = { status: -1, lines };
    }
    Module.removeRunDependency('script');
  }
  if (script) args = args.concat(['--script', '/tmp/page.roost', '--data-dir', '/tmp/script-data']);

  // --- the game -------------------------------------------------------------------------------------------
  // What the first frame waits on, in ms from the start of the page's load (for tools/web/measure.py).
  const times = {};
  window.roostTimes = times;
  function mark(what) {
    if (times[what] === undefined) times[what] = Math.round(performance.now());
  }
  function say(text, isError) {
    lines.push(text);
    // The moment the player sees the game, from the start of the page's load.
    if (window.roostFirstFrameMs === undefined && text.indexOf('First frame on screen') >= 0) {
      window.roostFirstFrameMs = performance.now();
      mark('firstFrame');
    }
    if (/^(\[\d+s\] )?(\[error\]|error|roost:)|\berror: /.test(text)) console.error(text);
    else console.log(text);
  }
  // --- frames only while something changes ------------------------------------------------------------
  // A still screen asks the page to stop the browser's frames for a while (Platform.cpp, IdleFor): they
  // start again when the time is up or at the player's next event, whichever comes first. A connected
  // gamepad is read each frame (browsers send no events for its buttons), so it keeps the frames going.
  const idle = { timer: 0, held: false };
  function idleFor(ms) {
    if (script || (navigator.getGamepads && Array.from(navigator.getGamepads()).some((g) => g))) return 0;
    clearTimeout(idle.timer);
    idle.held = true;
    idle.timer = setTimeout(wake, ms);
    return 1;
  }
  function wake() {
    if (!idle.held) return;
    idle.held = false;
    clearTimeout(idle.timer);
    Module._roost_wake();
  }
  for (const kind of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'touchstart', 'touchmove',
    'touchend', 'touchcancel', 'mousedown', 'mousemove', 'mouseup', 'wheel', 'keydown', 'keyup', 'resize',
    'focus', 'blur', 'orientationchange', 'gamepadconnected', 'gamepaddisconnected']) {
    window.addEventListener(kind, wake, { capture: true, passive: true });
  }
  document.addEventListener('visibilitychange', wake, { capture: true });
  document.addEventListener('fullscreenchange', wake, { capture: true });

  window.Module = {
    canvas,
    arguments: args,
    noInitialRun: true,
    print: (t) => say(t, false),
    printErr: (t) => say(t, true),
    preRun: [() => { if (script) fetchScript(); else mountSaves(); }],
    // The game's code and its files are fetched (and the code compiled) as soon as the page may start the
    // game, side by side, instead of one after another behind roost.js (fetchGame below).
    instantiateWasm(imports, receive) {
      game.code.then((code) => WebAssembly.instantiate(code, imports).then((instance) => {
        mark('instantiated');
        receive(instance, code);
      })).catch((e) => cannotLoad('roost.wasm', e));
      return {};
    },
    getPreloadedPackage() {
      const data = game.data;
      game.data = null;  // handed over once: the package copies its files out of it
      return data;
    },
    onRuntimeInitialized() {
      loading.classList.add('done');
      if (script && window.roostScript) return;  // the fetch failed: said above
      mark('main');
      const status = Module.callMain(args);
      if (script) window.roostScript = { status, lines };
    },
    onAbort(what) {
      loading.classList.add('done');
      showCard('failed', String(what), true);
    },
    roost: { persist, idle: idleFor, wake, refusals: () => saves.failures, sound: (on) => soundInUse(on) },
  };
  canvas.addEventListener('webglcontextlost', (e) => { e.preventDefault(); }, false);

  // --- a phone's page -------------------------------------------------------------------------------------
  const touch = matchMedia('(pointer: coarse)').matches;
  const standalone = matchMedia('(display-mode: standalone)').matches;
  // Full screen and landscape on the first tap (browsers allow both only from a gesture), and the audio,
  // which the browser keeps silent until then.
  let tapped = false;
  function firstTap() {
    if (tapped) return;
    tapped = true;
    document.getElementById('tap').hidden = true;
    if (touch && !standalone && document.documentElement.requestFullscreen && !document.fullscreenElement) {
      document.documentElement.requestFullscreen({ navigationUI: 'hide' })
        .then(() => screen.orientation && screen.orientation.lock ? screen.orientation.lock('landscape') : null)
        .catch(() => {});
    }
    resumeAudio();
  }
  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }
  // The game says when nothing plays (SdlAudio, Platform.cpp SoundInUse): the output then stops, for a
  // running one costs the page a share of a core even in silence, and starts again at the next sound.
  const sound = { wanted: true };
  function soundInUse(on) {
    sound.wanted = !!on;
    const ctx = audioContext();
    if (!ctx) return;
    if (on && ctx.state === 'suspended') ctx.resume().catch(() => {});
    else if (!on && ctx.state === 'running') ctx.suspend().catch(() => {});
  }
  function resumeAudio() {
    const ctx = audioContext();
    // Resumed inside the gesture even when nothing plays: that is what lets the sound start later.
    if (ctx && ctx.state === 'suspended') {
      ctx.resume().then(() => { if (!sound.wanted) ctx.suspend(); }).catch(() => {});
    }
  }
  // The events a browser counts as the player's own gesture (a press, not its start).
  for (const kind of ['pointerup', 'touchend', 'click', 'keydown']) {
    window.addEventListener(kind, firstTap, { once: true, capture: true });
  }
  // "Tap to start" only where the browser holds the sound back and nobody has touched the page yet.
  const tap = document.getElementById('tap');
  tap.addEventListener('click', () => { tap.hidden = true; resumeAudio(); });
  const watchAudio = setInterval(() => {
    const ctx = audioContext();
    if (!ctx) return;
    clearInterval(watchAudio);
    const active = navigator.userActivation ? navigator.userActivation.hasBeenActive : false;
    if (ctx.state === 'suspended' && !active && !script) tap.hidden = false;
  }, 250);

  // Hidden (another app, the screen off): the game holds still and its sound pauses, as when its window
  // loses the player's attention, and what it saved is copied out now.
  document.addEventListener('visibilitychange', () => {
    window.dispatchEvent(new FocusEvent(document.hidden ? 'blur' : 'focus'));
    if (document.hidden) persist();
  });
  window.addEventListener('pagehide', persist);

  // The back gesture as the game's back key: one history entry of our own, put back after each use.
  function key(name, code) {
    for (const type of ['keydown', 'keyup']) {
      const e = new KeyboardEvent(type, { key: name, code: name, bubbles: true, cancelable: true });
      Object.defineProperty(e, 'keyCode', { get: () => code });
      Object.defineProperty(e, 'which', { get: () => code });
      window.dispatchEvent(e);
    }
  }
  if (!script) {
    history.pushState({ roost: true }, '');
    window.addEventListener('popstate', () => {
      key('Escape', 27);
      history.pushState({ roost: true }, '');
    });
  }

  // --- one game per browser -------------------------------------------------------------------------------
  // The saves are one folder: a second tab on them would overwrite the first one's progress. The first tab
  // holds a lock for as long as it lives; another one says the game is open elsewhere and does not start.
  // The code (compiled while it streams in) and the files fetched at once; roost.js, which unpacks the
  // files as it starts, comes once they are here. A file that cannot be fetched is said on the page, and
  // the game does not start: nothing has touched the saves yet.
  const game = { code: null, data: null };
  function fetched(name) {
    return fetch(name, { credentials: 'same-origin' }).then((reply) => {
      if (!reply.ok) throw new Error(reply.status + ' ' + reply.statusText);
      return reply;
    });
  }
  function compile(reply) {
    const copy = reply.clone();
    return WebAssembly.compileStreaming(reply)
      .catch(() => copy.arrayBuffer().then((bytes) => WebAssembly.compile(bytes)))  // served with another type
      .then((code) => { mark('compiled'); return code; });
  }
  function cannotLoad(name, e) {
    if (game.failed) return;
    game.failed = true;
    const why = (e && e.message) || describe(e);  // "404 Not Found", "Failed to fetch"
    console.error('Roost: ' + name + ' could not be loaded (' + why + ')');
    loading.classList.add('done');
    showCard('missing', name + ' (' + why + ')', true);
  }
  function loadGame() {
    mark('start');
    game.code = fetched('roost.wasm').then(compile);
    game.code.catch((e) => cannotLoad('roost.wasm', e));
    const early = document.createElement('link');  // roost.js downloads meanwhile, and runs after the files
    early.rel = 'preload';
    early.as = 'script';
    early.href = 'roost.js';
    document.head.appendChild(early);
    fetched('roost.data').then((reply) => reply.arrayBuffer()).then((bytes) => {
      mark('data');
      game.data = bytes;
      const s = document.createElement('script');
      s.src = 'roost.js';
      s.onload = () => mark('js');
      s.onerror = () => cannotLoad('roost.js', new Error('not loaded'));
      document.body.appendChild(s);
    }).catch((e) => cannotLoad('roost.data', e));
  }
  function elsewhere() {
    loading.classList.add('done');
    showCard('elsewhere', '', true);
  }
  if (script) {
    loadGame();
  } else if (navigator.locks && navigator.locks.request) {
    navigator.locks.request('roost-saves', { ifAvailable: true }, (lock) => {
      if (!lock) { elsewhere(); return undefined; }
      loadGame();
      return new Promise(() => {});  // held until the page goes
    });
  } else if (typeof BroadcastChannel === 'function') {
    // No locks (a page not served over HTTPS): the tabs ask each other.
    const channel = new BroadcastChannel('roost-saves');
    let answered = false;
    channel.onmessage = (m) => {
      if (m.data === 'here?' && window.roostPlaying) channel.postMessage('here');
      if (m.data === 'here') answered = true;
    };
    channel.postMessage('here?');
    setTimeout(() => { if (answered) elsewhere(); else { window.roostPlaying = true; loadGame(); } }, 300);
  } else {
    loadGame();
  }

  // --- offline ---------------------------------------------------------------------------------------------
  if ('serviceWorker' in navigator && !script && params.get('sw') !== 'off') {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch((e) => console.warn('Roost: no offline copy (' + describe(e) + ')'));
    });
  }
  // Without WebGL there is nothing to draw with: said when the browser has none, or refuses the game its
  // context. (A context made only to see would cost a software renderer a quarter of a second.)
  if (typeof WebGLRenderingContext === 'undefined') showCard('noWebGL', '', true);
  canvas.addEventListener('webglcontextcreationerror', () => showCard('noWebGL', '', true));
})();
