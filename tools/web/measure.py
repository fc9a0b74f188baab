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


def first_frame(page, query="?sw=off"):
    page.open(query)
    return page.js("return window.roostFirstFrameMs") / 1000


def process_cpu(pids):
    total = 0
    for pid in pids:
        try:
            fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        except OSError:
            pass
    return total / os.sysconf("SC_CLK_TCK")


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
    work = tempfile.mkdtemp(prefix="roost-web-measure-")
    srv = serve.make_server(args.build)
    threading.Thread(target=srv.serve_forever, daemon=True).start()
    base = f"http://127.0.0.1:{srv.server_address[1]}/"
    phone = (800, 360, 3, True, True)
    figures = {"sizes": sizes(args.build)}

    cold, warm, slow = [], [], []
    for run in range(args.runs):
        page = test_page.Page(base, *phone, os.path.join(work, f"p{run}"), figures)
        try:
            cold.append(first_frame(page))
            warm.append(first_frame(page))
        finally:
            page.close()
        page = test_page.Page(base, *phone, os.path.join(work, f"s{run}"), figures)
        try:
            page.cdp("Emulation.setCPUThrottlingRate", {"rate": 4})
            slow.append(first_frame(page))
        finally:
            page.close()
    figures["first_frame_s"] = {"cold": cold, "warm": warm, "cold_cpu_4x": slow,
                                "median": {"cold": statistics.median(cold), "warm": statistics.median(warm),
                                           "cold_cpu_4x": statistics.median(slow)}}

    page = test_page.Page(base, *phone, os.path.join(work, "idle"), figures)
    try:
        page.open("?sw=off")
        time.sleep(5)  # the first screens settle and the sound device opens
        renderer, gpu = chromium_children("renderer"), chromium_children("gpu-process")
        r0, g0, t0 = process_cpu(renderer), process_cpu(gpu), time.time()
        f0 = int(page.ask("frames"))
        time.sleep(10)
        r1, g1, t1 = process_cpu(renderer), process_cpu(gpu), time.time()
        f1 = int(page.ask("frames"))
        figures["still_menu"] = {"renderer_core_share": round((r1 - r0) / (t1 - t0), 4),
                                 "gpu_core_share": round((g1 - g0) / (t1 - t0), 4),
                                 "game_frames_per_s": round((f1 - f0) / (t1 - t0), 1)}
        # Beside it, a page that only asks for every display frame and does nothing in it: what Chromium's
        # own frame ticking costs here.
        page.d.get("data:text/html,<script>(function t(){requestAnimationFrame(t)})()</script>")
        time.sleep(3)
        renderer = chromium_children("renderer")
        r0, t0 = process_cpu(renderer), time.time()
        time.sleep(10)
        figures["still_menu"]["bare_raf_page_renderer_core_share"] = round((process_cpu(renderer) - r0) / (time.time() - t0), 4)
        page.open("?sw=off")
        figures["match_2400x1080"] = match(page)
    finally:
        page.close()
    # The same match on a canvas of a ninth of the pixels: what the software rasteriser costs.
    page = test_page.Page(base, 800, 360, 1, True, True, os.path.join(work, "small"), figures)
    try:
        page.open("?sw=off")
        figures["match_800x360"] = match(page)

    finally:
        page.close()
    text = json.dumps(figures, indent=1)
    print(text)
    if args.out:
        with open(args.out, "w") as f:
            f.write(text + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
