#!/usr/bin/python3
"""Figures of the web build in headless Chromium, written as JSON (wall-clock times unless said otherwise):

    /usr/bin/python3 tools/web/measure.py [build-web] [--out FILE] [--runs N]

- sizes: roost.wasm, roost.js and roost.data, raw and gzipped (gzip -9), and their sum;
- first frame: from the start of the page's load to the game's first frame on screen, at a phone's shape
  (800x360 CSS px at 3x, touch), cold (a fresh browser profile: nothing cached, no compiled wasm) and warm
  (the same profile again), and cold with the CPU slowed 4x (Chromium's own throttling); the median of N;
- still menu: the CPU time Chromium's renderer and GPU processes spend over 10 s of a menu nobody touches,
  as a share of one core, beside a bare page that only asks for every display frame;
- a betting match at 2400x1080 (the phone above) on software WebGL (SwiftShader): the page's display frames
  (requestAnimationFrame) over the whole match, how many came late (over 1.5 frames at 60 Hz), and the
  game's own frames in that time."""
import argparse
import gzip
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

SOURCE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(SOURCE, "web"))
import serve  # noqa: E402
import test_page  # noqa: E402


def sizes(build):
    out, raw_total, gz_total = {}, 0, 0
    for name in ("roost.wasm", "roost.js", "roost.data"):
        data = open(os.path.join(build, name), "rb").read()
        gz = len(gzip.compress(data, 9))
        out[name] = {"raw": len(data), "gzip": gz}
        raw_total += len(data)
        gz_total += gz
    out["total"] = {"raw": raw_total, "gzip": gz_total}
    return out


def first_frame(page, query="?sw=off", split=None):
    page.open(query)
    if split is not None:
        split.append(page.js("return window.roostTimes"))
    return page.js("return window.roostFirstFrameMs") / 1000


# The bare peer in a page: /work/shared/peers/bare-window.c (SDL2, one TTF font, 20 labels, two rectangles,
# one present) built with the same emscripten and the same libraries as the game.
BARE_PAGE = """<!doctype html><html><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<style>html,body{margin:0;height:100%;background:#000}canvas{width:100%;height:100%;display:block}</style>
</head><body><canvas id="canvas"></canvas><script>
var Module = {canvas: document.getElementById('canvas'), arguments: ['--font', '/font.ttf'],
  print: function (t) { if (t.indexOf('first_frame_epoch_ms') >= 0 && window.roostFirstFrameMs === undefined)
    window.roostFirstFrameMs = performance.now(); },
  printErr: function (t) { console.log(t); }};
</script><script src="bare.js"></script></body></html>"""


# What software WebGL can fill at the phone's size: K layers of the whole canvas, each a textured quad
# blended over the one below (what a backdrop, a veil or a full-screen panel costs), for 3 s each.
FILL_PAGE = """<!doctype html><html><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<style>html,body{margin:0;height:100%}canvas{width:100%;height:100%;display:block}</style></head>
<body><canvas id="c"></canvas><script>
const c = document.getElementById('c');
c.width = innerWidth * devicePixelRatio; c.height = innerHeight * devicePixelRatio;
const gl = c.getContext('webgl', {antialias: false});
const sh = (t, src) => { const s = gl.createShader(t); gl.shaderSource(s, src); gl.compileShader(s); return s; };
const p = gl.createProgram();
gl.attachShader(p, sh(gl.VERTEX_SHADER, 'attribute vec2 a; varying vec2 v; void main(){v=a*0.5+0.5;gl_Position=vec4(a,0,1);}'));
gl.attachShader(p, sh(gl.FRAGMENT_SHADER, 'precision mediump float; varying vec2 v; uniform sampler2D t; void main(){gl_FragColor=texture2D(t,v);}'));
gl.linkProgram(p); gl.useProgram(p);
gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1,-1,1,-1,-1,1,1,1]), gl.STATIC_DRAW);
gl.enableVertexAttribArray(0); gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
const px = new Uint8Array(256 * 256 * 4); for (let i = 0; i < px.length; i++) px[i] = (i * 7) & 255;
gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 256, 256, 0, gl.RGBA, gl.UNSIGNED_BYTE, px);
gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
gl.enable(gl.BLEND); gl.blendFunc(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA);
window.fill = function (layers, seconds) { return new Promise((done) => {
  let frames = 0; const start = performance.now();
  (function tick(now) {
    gl.clear(gl.COLOR_BUFFER_BIT);
    for (let i = 0; i < layers; i++) gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    frames++;
    if (now - start < seconds * 1000) requestAnimationFrame(tick); else done(frames / ((now - start) / 1000));
  })(start);
}); };
</script></body></html>"""


def fill_rate(page):
    page.d.get(page.base + "bare/fill.html")
    out = {}
    for layers in (1, 2, 4, 8):
        out[f"{layers}_layers_fps"] = round(page.d.execute_async_script(
            "window.fill(arguments[0], 3).then(arguments[arguments.length - 1])", layers), 1)
    return out


def build_bare(build, folder):
    """The bare peer's page in `folder`, or None (said why) where it cannot be built."""
    prefix = None
    for line in open(os.path.join(build, "CMakeCache.txt")):
        if line.startswith("ROOST_WEB_PREFIX:"):
            prefix = line.split("=", 1)[1].strip()
    peer = "/work/shared/peers/bare-window.c"
    if not prefix or not os.path.isfile(peer):
        print(f"measure: no bare peer (prefix {prefix}, {peer})", file=sys.stderr)
        return None
    os.makedirs(folder, exist_ok=True)
    font = os.path.join(build, "stage", "roost", "fonts", "DejaVuSans.ttf")
    env = dict(os.environ, NODE_PATH=os.environ.get("NODE_PATH", "/usr/share/nodejs"))
    subprocess.run(["emcc", "-O2", peer, f"-I{prefix}/include/SDL2", f"-I{prefix}/include", f"-L{prefix}/lib",
                    "-lSDL2_ttf", "-lfreetype", "-lz", "-lSDL2", "@" + os.path.join(build, "web-link-flags.rsp"),
                    "-sENVIRONMENT=web", "-sALLOW_MEMORY_GROWTH=1", "--preload-file", f"{font}@/font.ttf",
                    "-o", os.path.join(folder, "bare.js")], check=True, env=env, cwd=folder)
    with open(os.path.join(folder, "index.html"), "w") as f:
        f.write(BARE_PAGE)
    with open(os.path.join(folder, "fill.html"), "w") as f:
        f.write(FILL_PAGE)
    return folder


def bare_first_frame(page):
    page.d.get(page.base + "bare/index.html")
    page.wait(lambda: page.js("return window.roostFirstFrameMs !== undefined"), 30, "the bare peer's frame")
    return page.js("return window.roostFirstFrameMs") / 1000


def median_split(splits):
    keys = sorted({k for s in splits for k in s}, key=lambda k: statistics.median(s.get(k, 0) for s in splits))
    return {k: statistics.median(s[k] for s in splits if k in s) for k in keys}


def process_cpu(pids):
    """CPU seconds (user + system) of each process, by pid."""
    out = {}
    for pid in pids:
        try:
            fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
            out[pid] = (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
        except OSError:
            pass
    return out


def cpu_share(kind, seconds):
    """The share of one core Chromium's processes of `kind` used over `seconds`: only those alive at both
    ends count (a page left behind may still be going away)."""
    pids = chromium_children(kind)
    before, t0 = process_cpu(pids), time.time()
    time.sleep(seconds)
    after, t1 = process_cpu(pids), time.time()
    return sum(after[p] - before[p] for p in after if p in before) / (t1 - t0)


def chromium_children(kind):
    out = subprocess.run(["ps", "-eo", "pid,args"], capture_output=True, text=True).stdout
    return [int(line.split()[0]) for line in out.splitlines()[1:] if "chromium" in line and f"--type={kind}" in line]


def match(page):
    """A betting match, with the page's display frames timed from inside the page."""
    page.start()
    page.tap("PlayButton")
    page.tap("SkipTutorialButton")
    page.tap("BettingButton")
    page.wait(lambda: page.ask("scene") == "Game", 20, "the match")
    page.tap("BlueBlack")
    page.tap("RedWhite")
    page.js("""window.roostFrames = []; let last = performance.now();
               (function tick(now) { window.roostFrames.push(now - last); last = now;
                 if (!window.roostStop) requestAnimationFrame(tick); })(last);""")
    g0, t0 = int(page.ask("frames")), time.time()
    page.tap("StartButton")
    page.wait(lambda: page.rect("WinnerPanel"), 240, "the winner")
    g1, t1 = int(page.ask("frames")), time.time()
    page.js("window.roostStop = true")
    frames = page.js("return window.roostFrames.slice(2)")
    late = [f for f in frames if f > 1.5 * 1000 / 60]
    return {"seconds": round(t1 - t0, 1), "display_frames": len(frames),
            "display_fps": round(len(frames) / (t1 - t0), 1), "late_frames": len(late),
            "worst_frame_ms": round(max(frames), 1), "median_frame_ms": round(statistics.median(frames), 2),
            "game_fps": round((g1 - g0) / (t1 - t0), 1)}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", nargs="?", default=os.path.join(SOURCE, "build-web"))
    parser.add_argument("--out")
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)
    work = tempfile.mkdtemp(prefix="roost-web-measure-")
    bare = build_bare(args.build, os.path.join(work, "bare"))
    srv = serve.make_server(args.build, mounts={"/bare": bare} if bare else None)
    threading.Thread(target=srv.serve_forever, daemon=True).start()
    base = f"http://127.0.0.1:{srv.server_address[1]}/"
    phone = (800, 360, 3, True, True)
    figures = {"sizes": sizes(args.build)}

    # Each run: the game and the bare peer, each cold (a fresh profile), warm (the same profile again) and
    # cold with the CPU slowed 4x, one after the other, so the machine's load falls on both alike.
    runs = {k: [] for k in ("cold", "warm", "cold_cpu_4x", "bare_cold", "bare_warm", "bare_cold_cpu_4x")}
    splits = {"cold": [], "warm": [], "cold_cpu_4x": []}
    for run in range(args.runs):
        for who in ("game", "bare") if bare else ("game",):
            pre = "" if who == "game" else "bare_"
            once = (lambda p, split: first_frame(p, split=split)) if who == "game" else (lambda p, split: bare_first_frame(p))
            page = test_page.Page(base, *phone, os.path.join(work, f"{who}{run}"), figures)
            try:
                runs[pre + "cold"].append(once(page, splits["cold"]))
                runs[pre + "warm"].append(once(page, splits["warm"]))
            finally:
                page.close()
            page = test_page.Page(base, *phone, os.path.join(work, f"{who}s{run}"), figures)
            try:
                page.cdp("Emulation.setCPUThrottlingRate", {"rate": 4})
                runs[pre + "cold_cpu_4x"].append(once(page, splits["cold_cpu_4x"]))
            finally:
                page.close()
    median = {k: round(statistics.median(v), 3) for k, v in runs.items() if v}
    if bare:
        for k in ("cold", "warm", "cold_cpu_4x"):
            median[f"ratio_{k}"] = round(median[k] / median["bare_" + k], 2)
    figures["first_frame_s"] = dict(runs, median=median)
    # What the game's first frame waited on (ms from the start of the page's load, medians): start = the
    # page may start the game, compiled = the code, data = the files, js = roost.js, instantiated, saves =
    # IndexedDB read, main = the game's main called, firstFrame.
    figures["first_frame_split_ms"] = {k: median_split(v) for k, v in splits.items()}

    page = test_page.Page(base, *phone, os.path.join(work, "idle"), figures)
    try:
        # A still menu beside a page that only asks for every display frame and does nothing in it (what
        # Chromium's own frame ticking costs) and a blank page, in turn, 10 s each, interleaved rounds.
        idle = {"game": [], "game_without_sound": [], "game_gpu": [], "game_frames_per_s": [], "raf_page": [], "blank_page": []}
        for _ in range(args.runs):
            page.open("?sw=off")
            time.sleep(5)  # the first screens settle and the sound device opens
            gpu = chromium_children("gpu-process")
            g0, f0, t0 = process_cpu(gpu), int(page.ask("frames")), time.time()
            idle["game"].append(cpu_share("renderer", 10))
            g1, f1, t1 = process_cpu(gpu), int(page.ask("frames")), time.time()
            idle["game_gpu"].append(sum(g1[p] - g0[p] for p in g1 if p in g0) / (t1 - t0))
            idle["game_frames_per_s"].append((f1 - f0) / (t1 - t0))
            # The menu's tune plays meanwhile (SDL mixes it on the page's thread for the browser's audio
            # callback); without it, what the still screen itself costs.
            page.js("const c = Module.SDL2 && Module.SDL2.audioContext; if (c) c.close();")
            idle["game_without_sound"].append(cpu_share("renderer", 10))
            for name, url in (("raf_page", "data:text/html,<script>(function t(){requestAnimationFrame(t)})()</script>"),
                              ("blank_page", "data:text/html,<p>still</p>")):
                page.d.get(url)
                time.sleep(3)
                idle[name].append(cpu_share("renderer", 10))
        figures["still_menu_core_share"] = dict({k: [round(x, 4) for x in v] for k, v in idle.items()},
                                                median={k: round(statistics.median(v), 4) for k, v in idle.items()})
        page.open("?sw=off")
        figures["match_2400x1080"] = match(page)
        if bare:
            figures["fill_2400x1080"] = fill_rate(page)
    finally:
        page.close()
    # The same match on a canvas of a ninth of the pixels: what the software rasteriser costs.
    page = test_page.Page(base, 800, 360, 1, True, True, os.path.join(work, "small"), figures)
    try:
        page.open("?sw=off")
        figures["match_800x360"] = match(page)

    finally:
        page.close()
    shutil.rmtree(work, ignore_errors=True)
    text = json.dumps(figures, indent=1)
    print(text)
    if args.out:
        with open(args.out, "w") as f:
            f.write(text + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
