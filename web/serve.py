#!/usr/bin/env python3
"""Serves the web build's folder (build-web/ by default) for a browser.

    python3 web/serve.py                       # http://127.0.0.1:8000/ on this machine only
    python3 web/serve.py --host 0.0.0.0        # also a phone on the same network: http://<this machine>:8000/

The files go out as they are, with the types a browser insists on (application/wasm for the game) and no
caching by the browser beyond what the page's service worker keeps."""
import argparse
import functools
import http.server
import os
import sys

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
         ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml", ".css": "text/css"}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    mounts = {}  # URL prefix -> folder, beside the served folder (the test's scenario scripts)

    def translate_path(self, path):
        for prefix, folder in self.mounts.items():
            if path.startswith(prefix):
                rest = path[len(prefix):].split("?", 1)[0].split("#", 1)[0]
                target = os.path.normpath(os.path.join(folder, rest.lstrip("/")))
                if target == folder or target.startswith(folder + os.sep):
                    return target
                return os.path.join(folder, "\0")  # outside the folder: not found
        return super().translate_path(path)

    def send_head(self):
        if self.path.split("?", 1)[0].lstrip("/") in self.server.lost:
            self.send_error(404, "Not here")  # a file lost on purpose (the page's test)
            return None
        return super().send_head()

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):  # quiet unless asked
        if self.server.verbose:
            super().log_message(fmt, *args)


def make_server(folder, host="127.0.0.1", port=0, verbose=False, mounts=None):
    handler = type("MountedHandler", (Handler,), {"mounts": {k: os.path.abspath(v) for k, v in (mounts or {}).items()}})
    server = http.server.ThreadingHTTPServer((host, port), functools.partial(handler, directory=folder))
    server.verbose = verbose
    server.lost = set()  # names the server answers "not found" for, as if they were missing
    return server


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build-web")
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder", nargs="?", default=os.path.normpath(root))
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8000)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.folder, "roost.wasm")):
        sys.exit(f"serve: {args.folder} holds no web build; run ./setup.sh web first")
    server = make_server(args.folder, args.host, args.port, verbose=True)
    print(f"serve: {args.folder} on http://{args.host}:{server.server_address[1]}/", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
