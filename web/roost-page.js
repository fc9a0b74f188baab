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
    notSaved: ['Progress not saved: the browser refused to store it. The game plays on.',
      'Hindi na-save ang progreso: tinanggihan ng browser. Tuloy ang laro.'],
    damaged: ['A saved file in this browser could not be read and was left out; the game starts without it.',
      'May save sa browser na ito na hindi mabasa at hindi isinama; magsisimula ang laro nang wala ito.'],
    failed: ['The game could not start: ', 'Hindi makapagsimula ang laro: '],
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
        // Said once a minute at most: storage that refuses one save refuses the next.
        if (!saves.toldAt || Date.now() - saves.toldAt > 60000) {
          saves.toldAt = Date.now();
          showCard('notSaved');
        }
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
  function say(text, isError) {
    lines.push(text);
    // The moment the player sees the game, from the start of the page's load (for tools/web/measure.py).
    if (window.roostFirstFrameMs === undefined && text.indexOf('First frame on screen') >= 0) {
      window.roostFirstFrameMs = performance.now();
    }
    if (/^(\[\d+s\] )?(\[error\]|error|roost:)|\berror: /.test(text)) console.error(text);
    else console.log(text);
  }
  window.Module = {
    canvas,
    arguments: args,
    noInitialRun: true,
    print: (t) => say(t, false),
    printErr: (t) => say(t, true),
    preRun: [() => { if (script) fetchScript(); else mountSaves(); }],
    onRuntimeInitialized() {
      loading.classList.add('done');
      if (script && window.roostScript) return;  // the fetch failed: said above
      const status = Module.callMain(args);
      if (script) window.roostScript = { status, lines };
    },
    onAbort(what) {
      loading.classList.add('done');
      showCard('failed', String(what), true);
    },
    roost: { persist },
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
  function resumeAudio() {
    const ctx = audioContext();
    if (ctx && ctx.state === 'suspended') ctx.resume().catch(() => {});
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
  function loadGame() {
    const s = document.createElement('script');
    s.src = 'roost.js';
    s.onerror = () => { loading.classList.add('done'); showCard('failed', 'roost.js', true); };
    document.body.appendChild(s);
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
  if (!document.createElement('canvas').getContext('webgl')) showCard('noWebGL', '', true);
})();
