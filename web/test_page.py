#!/usr/bin/python3
"""The web build in a real browser: serves build-web/ on 127.0.0.1 and drives Debian's headless Chromium.

    /usr/bin/python3 web/test_page.py [build-web] [--only NAME] [--figures FILE] [--shots DIR]

At a phone's shape (800x360 CSS pixels at 3 device pixels each, touch: a 2400x1080 phone) and at 960x720 it
plays the menu, a betting match by touch to its payout and a gacha roll, then reloads and finds the gold and
the rooster saved. On the phone it also starts offline from the service worker, opens a second tab on the
same saves, and meets storage that refuses, a full quota, a damaged record and a file that does not
arrive. The scenario scripts of the desktop build run inside the page (handed to it by URL), and any error
on the console fails the run.
Without a Chromium that can start here it fails and says why."""
import argparse
import glob
import json
import os
import shutil
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import serve  # noqa: E402

SOURCE = os.path.normpath(os.path.join(HERE, ".."))
SAVES = "/libsdl/Roost/Roost"
# Scripts that need what a page does not have.
NOT_IN_PAGE = {
    "shell/installed_assets.roost": "plays the installed binary from another folder",
    # A page cannot close itself: it has no Exit button and no quit question for these to reach.
    "input/keys_only.roost": "asks the quit question with the back key",
    "input/pad_only.roost": "asks the quit question with the gamepad's B",
    "shell/menu_screens.roost": "opens and answers the quit question",
    "shell/exit_asks.roost": "presses the Exit button, which the page does not have",
}


class Failure(Exception):
    pass


class Page:
    """One Chromium with its own profile, on one page of the served build."""

    def __init__(self, base, width, height, scale, touch, mobile, profile, figures):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service

        self.base, self.width, self.height, self.touch, self.figures = base, width, height, touch, figures
        options = webdriver.ChromeOptions()
        options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
        flags = ["--headless=new", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
                 "--disable-dev-shm-usage", "--no-first-run", "--autoplay-policy=user-gesture-required",
                 f"--user-data-dir={profile}", f"--window-size={width},{height}"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
        for f in flags:
            options.add_argument(f)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        try:
            self.d = webdriver.Chrome(service=Service(shutil.which("chromedriver") or "/usr/bin/chromedriver"),
                                      options=options)
        except Exception as e:  # noqa: BLE001 - any reason Chromium cannot start is the test's failure
            raise Failure(f"Chromium cannot run here: {e}".splitlines()[0]) from e
        self.d.set_script_timeout(120)
        self.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": mobile,
                  "screenOrientation": {"type": "landscapePrimary", "angle": 90} if mobile else None})
        if touch:
            self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.errors = []
        self.game_errors_expected = False

    def cdp(self, cmd, params):
        return self.d.execute_cdp_cmd(cmd, {k: v for k, v in params.items() if v is not None})

    def js(self, code, *args):
        return self.d.execute_script(code, *args)

    def open(self, query="", first_frame=True):
        start = time.time()
        self.d.get(self.base + query)
        if first_frame:
            self.wait(lambda: any("First frame on screen" in l for l in self.lines()), 30, "the first frame")
        return time.time() - start

    def lines(self):
        return self.js("return window.roostLog ? window.roostLog.slice() : []") or []

    def wait(self, ok, seconds, what):
        end = time.time() + seconds
        while time.time() < end:
            if ok():
                return
            time.sleep(0.1)
        raise Failure(f"waited {seconds} s for {what}; the log ends: {self.lines()[-8:]}")

    def ask(self, question):
        return self.js("return Module.ccall('roost_probe', 'string', ['string'], [arguments[0]])", question)

    def rect(self, name):
        r = self.ask(f"rect {name}")
        return [float(v) for v in r.split()] if r else None

    def tap(self, name, seconds=10):
        """A finger on the middle of the widget NAME, once it is there."""
        self.wait(lambda: self.rect(name), seconds, f"{name} on screen")
        x, y, w, h = self.rect(name)
        box = self.js("const r = canvas.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]")
        px, py = box[0] + (x + w / 2) * box[2], box[1] + (y + h / 2) * box[3]
        if self.touch:
            point = [{"x": px, "y": py, "id": 1}]
            self.cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
            time.sleep(0.05)
            self.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        else:
            for kind in ("mousePressed", "mouseReleased"):
                self.cdp("Input.dispatchMouseEvent",
                         {"type": kind, "x": px, "y": py, "button": "left", "clickCount": 1})
        time.sleep(0.3)

    def start(self):
        """The first tap: on the "tap to start" card when the browser holds the sound back, and then the
        sound plays."""
        time.sleep(1.0)
        if self.js("return !document.getElementById('tap').hidden"):
            box = self.js("const r = document.getElementById('tap').getBoundingClientRect();"
                          "return [r.left + r.width / 2, r.top + r.height / 2]")
            if self.touch:
                point = [{"x": box[0], "y": box[1], "id": 1}]
                self.cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
                self.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
            else:
                for kind in ("mousePressed", "mouseReleased"):
                    self.cdp("Input.dispatchMouseEvent", {"type": kind, "x": box[0], "y": box[1], "button": "left", "clickCount": 1})
            self.wait(lambda: self.js("const c = Module.SDL2 && Module.SDL2.audioContext; return !!c && c.state === 'running'"),
                      5, "the sound after the tap")
            if not self.js("return document.getElementById('tap').hidden"):
                raise Failure("the tap-to-start card stayed after the tap")

    def text(self, name):
        return self.ask(f"text {name}")

    def saved(self, name):
        return self.js("try { return Module.FS.readFile(arguments[0], {encoding: 'utf8'}); } catch (e) { return null; }",
                       f"{SAVES}/{name}")

    def shot(self, folder, name):
        if folder:
            self.d.save_screenshot(os.path.join(folder, name))

    def console_errors(self):
        for entry in self.d.get_log("browser"):
            # SDL's touch handler asks for every touch's default to be cancelled; where Chromium has already
            # decided a touch is not cancellable it says so, which is no fault of the game (touch-action:
            # none keeps the page from scrolling or zooming anyway).
            if entry["level"] != "SEVERE" or "Ignored attempt to cancel a touchstart" in entry["message"]:
                continue
            # A script that damages a save on purpose makes the game log errors: its exit status judges it.
            if self.game_errors_expected and '"[error] ' in entry["message"]:
                continue
            self.errors.append(entry["message"])
        return self.errors

    def close(self):
        try:
            self.d.quit()
        except Exception:  # noqa: BLE001
            pass


def play(page, shots, tag, figures):
    """Menu, a betting match by touch, a gacha roll; the gold and the rooster saved across a reload."""
    took = page.open()
    figures[f"{tag}.first_frame_cold_s"] = round(took, 3)
    page.shot(shots, f"{tag}-menu.png")
    page.start()
    if page.rect("ExitButton"):
        raise Failure("the web page offers an Exit button")
    page.tap("PlayButton")
    page.tap("SkipTutorialButton")
    page.tap("BettingButton")
    page.wait(lambda: page.ask("scene") == "Game", 20, "the match's scene")
    page.tap("BlueBlack")
    page.tap("RedWhite")
    gold_before = int(page.text("GoldText") or -1)
    page.tap("StartButton")
    page.wait(lambda: page.rect("WinnerPanel"), 150, "the winner of the match")
    time.sleep(2.5)  # the payout counts up
    page.shot(shots, f"{tag}-payout.png")
    gold = int(page.text("GoldText"))
    record = json.loads(page.saved("SaveData.json"))
    if record.get("myGold") != gold or gold == gold_before:
        raise Failure(f"the payout: {gold_before} before, {gold} shown, {record} saved")
    # The gacha, from the menu.
    page.tap("BackButton")
    page.wait(lambda: page.ask("scene") == "SampleScene", 20, "the menu")
    page.tap("PlayButton")
    page.tap("GachaButton")
    page.wait(lambda: page.ask("scene") == "GachaScene", 20, "the gacha")
    # The gacha has no tune: with nothing playing the sound's output rests, and the roll's sound wakes it.
    audio = "const c = Module.SDL2 && Module.SDL2.audioContext; return c ? c.state : ''"
    page.wait(lambda: page.js(audio) == "suspended", 10, "the sound's output resting while nothing plays")
    # Rolls until a rooster comes up (a roll may give gold instead), as long as the gold lasts.
    rooster = ""
    for _ in range(5):
        before = page.text("TitleText")
        page.tap("RollButton")
        page.wait(lambda: page.js(audio) == "running", 5, "the sound's output woken by the roll")
        page.wait(lambda: page.text("TitleText") and page.text("TitleText") != before or page.text("IdentifierText"),
                  20, "a roll's prize")
        time.sleep(1.5)
        rooster = page.text("TitleText")
        if rooster in ("Peklat", "Ginaw", "Yare"):
            break
    page.shot(shots, f"{tag}-gacha.png")
    after = json.loads(page.saved("SaveData.json"))["myGold"]
    kept = [n for n in ("PeklatAttack.json", "GinawAttack.json", "JotaroAttack.json", "YareCard.json")
            if page.saved(n)]
    # Everything saved is in IndexedDB once the page says so; a reload reads it back from there.
    page.wait(lambda: page.js("return !!(window.roostSaves && window.roostSaves.idle())"), 10, "the saves stored")
    took = page.open()
    figures[f"{tag}.first_frame_warm_s"] = round(took, 3)
    again = json.loads(page.saved("SaveData.json") or "{}").get("myGold")
    if again != after:
        raise Failure(f"after a reload the saved gold is {again}, not {after}")
    if kept and not all(page.saved(n) for n in kept):
        raise Failure(f"after a reload the rooster files {kept} are not all there")
    figures[f"{tag}.flow"] = f"won/lost to {gold}, drew {rooster}, {after} gold and {kept} after the reload"


def filipino(page, shots, tag):
    """The game in Filipino, chosen in a saved setting: the menu and the match's pick screen."""
    page.open()
    # The menu writes a first start's settings itself: ours go over them once they are there, or the game's
    # first start would write English over the Filipino.
    page.wait(lambda: page.saved("Settings.json"), 10, "the first start's settings")
    page.js("Module.FS.writeFile(arguments[0], arguments[1]); Module.roost.persist();", f"{SAVES}/Settings.json",
            '{"volumeValue":0.8,"language":"tl","quality":"high"}')
    page.wait(lambda: page.js("return window.roostSaves.idle()"), 10, "the setting stored")
    page.open()
    time.sleep(1.0)
    page.shot(shots, f"{tag}-menu-tl.png")
    play = page.text("PlayButton") or ""
    page.start()
    page.tap("PlayButton")
    page.tap("SkipTutorialButton")
    page.tap("BettingButton")
    page.wait(lambda: page.ask("scene") == "Game", 20, "the match's scene")
    time.sleep(1.0)
    page.shot(shots, f"{tag}-pick-tl.png")
    said = page.text("NoticeText") + page.text("YourBetText") + play
    if "YOU" in said:
        raise Failure(f"English on a Filipino screen: {said!r}")
    start = page.text("StartButton")
    if play != "MAGLARO" or start != "SIMULAN":
        raise Failure(f"the stored Filipino is not spoken: PLAY reads {play!r}, START reads {start!r}")


def run_scripts(page, only, figures):
    page.game_errors_expected = True
    failed = []
    scripts = sorted(glob.glob(os.path.join(SOURCE, "tests/scripts/**/*.roost"), recursive=True))
    ran = 0
    for path in scripts:
        rel = os.path.relpath(path, os.path.join(SOURCE, "tests/scripts"))
        if rel in NOT_IN_PAGE or (only and only not in rel):
            continue
        page.open(f"?script=/tests/scripts/{rel}", first_frame=False)
        page.wait(lambda: page.js("return !!window.roostScript"), 240, f"the script {rel}")
        result = page.js("return window.roostScript")
        ran += 1
        if result["status"] != 0:
            failed.append(rel)
            print(f"  script {rel}: exit {result['status']}\n    " + "\n    ".join(result["lines"][-6:]))
    figures["scripts.in_page"] = f"{ran - len(failed)} of {ran} passed"
    if failed:
        raise Failure(f"scripts failed in the page: {failed}")


def offline(page, server, figures):
    page.wait(lambda: page.js("return !!navigator.serviceWorker.controller"), 30, "the service worker")
    server.shutdown()
    took = page.open()
    figures["phone.first_frame_offline_s"] = round(took, 3)


def second_tab(page):
    first = page.d.current_window_handle
    page.d.switch_to.new_window("tab")
    page.d.get(page.base)
    page.wait(lambda: page.js("return !document.getElementById('card').hidden"), 10, "the second tab's card")
    said = page.js("return document.getElementById('card-en').textContent")
    if "another tab" not in said or page.js("return !!window.Module && !!Module.calledRun"):
        raise Failure(f"the second tab started the game or said: {said}")
    page.d.close()
    page.d.switch_to.window(first)


def refused_storage(page, how):
    """Storage refused or full: the page says so, the game starts, plays and tells of the save it lost."""
    breakers = {
        "refused": "indexedDB.open = function () { throw new DOMException('refused', 'SecurityError'); };",
        "quota": "const put = IDBObjectStore.prototype.put; window.addEventListener('roost-loaded', () => {"
                 " IDBObjectStore.prototype.put = function () { throw new DOMException('full', 'QuotaExceededError'); };"
                 "}); IDBObjectStore.prototype.put = put;",
    }
    page.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": breakers[how]})
    page.open()
    if how == "refused" and "will not keep saves" not in page.js("return document.getElementById('card-en').textContent"):
        raise Failure("refused storage was not told on the page")
    page.start()

    def told():
        # The game's own save notice says it over the screen, as of a write the disk refused, until OK.
        page.wait(lambda: "browser refused" in page.text("SaveNoticeText"), 10, "the word that a save was lost")
        page.tap("SaveNoticeOk")
        page.wait(lambda: not page.rect("SaveNoticeOk"), 5, "the notice gone after OK")

    if how == "quota":
        told()  # the first start's gold save
    page.tap("PlayButton")
    page.tap("SkipTutorialButton")  # writes the preferences: a save
    if how == "quota":
        told()
    page.tap("BettingButton")  # and the game plays on
    page.wait(lambda: page.ask("scene") == "Game", 20, "the match's scene")


def seed_saves(page, damaged):
    """Saves written before the game ever runs in this profile, from a page of the same origin without the
    game, as IDBFS writes its records: the folders, a gold save of 1234, and (damaged) a settings record
    that is no file."""
    page.d.get(page.base + "manifest.webmanifest")
    page.d.execute_async_script("""
        const done = arguments[arguments.length - 1], damaged = arguments[0];
        const open = indexedDB.open('/libsdl', 21);
        open.onupgradeneeded = () => { const db = open.result;
          if (!db.objectStoreNames.contains('FILE_DATA')) db.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', {unique: false}); };
        open.onsuccess = () => { const t = open.result.transaction('FILE_DATA', 'readwrite');
          for (const dir of ['/libsdl/Roost', '/libsdl/Roost/Roost'])
            t.objectStore('FILE_DATA').put({timestamp: new Date(), mode: 16877}, dir);
          if (damaged)
            t.objectStore('FILE_DATA').put({timestamp: new Date(), mode: 33206, contents: 'not bytes'}, '/libsdl/Roost/Roost/Settings.json');
          t.objectStore('FILE_DATA').put({timestamp: new Date(), mode: 33206, contents: new TextEncoder().encode('{"myGold":1234}')}, '/libsdl/Roost/Roost/SaveData.json');
          t.oncomplete = () => { open.result.close(); done(true); }; t.onerror = () => done(String(t.error)); };
        open.onerror = () => done(String(open.error));""", damaged)


def damaged_record(page):
    """A record in IndexedDB that is not a file: left out and told, the other saves load."""
    seed_saves(page, True)
    page.open()
    said = page.js("return document.getElementById('card-en').textContent")
    if "could not be read" not in said:
        warned = [e["message"] for e in page.d.get_log("browser") if "Roost:" in e["message"]]
        raise Failure(f"a damaged record was not told (the page says {said!r}; {warned})")
    if json.loads(page.saved("SaveData.json") or "{}").get("myGold") != 1234:
        raise Failure("the saves beside a damaged record did not load")


def missing_file(page):
    """A file of the game that does not arrive (a broken upload, a lost connection): the page says which and
    that the saves are kept, starts nothing, and the saves are all there once the file is back."""
    seed_saves(page, False)
    for name in ("roost.data", "roost.wasm"):
        # The same server loses the file for a while (another server would be another origin, other saves).
        page.lost.add(name)
        page.open("?sw=off", first_frame=False)
        page.wait(lambda: not page.js("return document.getElementById('card').hidden"), 20, f"the word that {name} is missing")
        said = page.js("return document.getElementById('card-en').textContent")
        if "could not be loaded" not in said or name not in said or "saves are kept" not in said:
            raise Failure(f"without {name} the page says {said!r}")
        if page.js("return !!(window.Module && Module.calledRun)"):
            raise Failure(f"the game started without {name}")
        # The browser's own line for the failed request, and ours, are the errors this case expects.
        page.d.get_log("browser")
        page.lost.discard(name)
    page.open("?sw=off")
    if json.loads(page.saved("SaveData.json") or "{}").get("myGold") != 1234:
        raise Failure(f"the gold saved before the missing file is gone: {page.saved('SaveData.json')}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", nargs="?", default=os.path.join(SOURCE, "build-web"))
    parser.add_argument("--only", help="run only this part: phone, tablet, filipino, storage (with a missing file), scripts (or a script's name)")
    parser.add_argument("--figures", help="write the measured figures here (JSON)")
    parser.add_argument("--shots", help="keep the screenshots in this folder")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.build, "roost.wasm")):
        print(f"test_page: {args.build} holds no web build (./setup.sh web builds it)")
        return 1
    try:
        import selenium  # noqa: F401
    except ImportError:
        print("test_page: python3-selenium is missing (./setup.sh web installs it)")
        return 1
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix="roost-web-test-")
    figures, failures = {}, []
    parts = ["phone", "tablet", "filipino", "storage", "scripts"]
    if args.only in parts:
        parts = [args.only]
    elif args.only:
        parts = ["scripts"]

    def server():
        s = serve.make_server(args.build, mounts={"/tests/scripts": os.path.join(SOURCE, "tests/scripts")})
        threading.Thread(target=s.serve_forever, daemon=True).start()
        return s, f"http://127.0.0.1:{s.server_address[1]}/"

    def part(name, shape, body):
        srv, base = server()
        page = None
        try:
            page = Page(base, *shape, os.path.join(work, name), figures)
            page.lost = srv.lost
            body(page, srv)
            errors = page.console_errors()
            if errors:
                raise Failure(f"console errors: {errors[:5]}")
            print(f"test_page: {name}: ok")
        except Failure as e:
            failures.append(f"{name}: {e}")
            print(f"test_page: {name}: FAILED: {e}")
        finally:
            if page:
                page.close()
            srv.server_close()

    phone, tablet = (800, 360, 3, True, True), (960, 720, 1, True, False)
    if "phone" in parts:
        part("phone", phone, lambda p, s: (play(p, args.shots, "phone", figures), second_tab(p), offline(p, s, figures)))
    if "tablet" in parts:
        part("tablet", tablet, lambda p, s: play(p, args.shots, "4x3", figures))
    if "filipino" in parts:
        part("filipino-phone", phone, lambda p, s: filipino(p, args.shots, "phone"))
        part("filipino-4x3", tablet, lambda p, s: filipino(p, args.shots, "4x3"))
    if "storage" in parts:
        part("storage-refused", phone, lambda p, s: refused_storage(p, "refused"))
        part("storage-full", phone, lambda p, s: refused_storage(p, "quota"))
        part("storage-damaged", phone, lambda p, s: damaged_record(p))
        part("missing-file", phone, lambda p, s: missing_file(p))
    if "scripts" in parts:
        part("scripts", (1280, 720, 1, False, False), lambda p, s: run_scripts(p, args.only if args.only not in parts else None, figures))
    shutil.rmtree(work, ignore_errors=True)
    print(json.dumps(figures, indent=1))
    if args.figures:
        with open(args.figures, "w") as f:
            json.dump(figures, f, indent=1)
    if failures:
        print("test_page: FAILED\n  " + "\n  ".join(failures))
        return 1
    print("test_page: every part passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
