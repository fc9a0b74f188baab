#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) over our C++ sources, several files at a time.
#   tools/tidy.sh [BUILD_DIR] [FILE...]
# BUILD_DIR is a configured build with compile_commands.json (default: build, the release build). Without FILEs it
# checks every source file of ours in that build: the game's folders, the tests, the tools and the benchmarks.
# Prints the findings of each file that has any and fails if any file has one; while it runs, a line every ten
# seconds says how far it is.
#
# A file found clean is remembered, and not checked again while nothing clang-tidy reads changes: the key is a
# hash of the file and of every header it includes (their contents, as clang lists them: NOLINT comments and
# all), its compile command, every .clang-tidy, the versions of clang-tidy and clang, and this script. Which
# headers a file includes is learnt by preprocessing it with clang (clang++ -M) and kept in a manifest beside
# the results, so a later run hashes the files the manifest names instead of preprocessing again; it
# preprocesses again whenever it is unsure: no manifest, a header changed, gone or new (any header file added
# to or removed from the tree, any package installed or removed, anything in /usr/local/include). Paths inside
# the source tree are hashed relative to it, so another clone of the project on the same machine finds the same
# keys. Only clean files are remembered: a file with a finding is checked, and its findings printed, every time.
# The cache is a folder of empty files named by key, beside ccache's (ROOST_TIDY_CACHE overrides it; set it to
# an empty value to check every file).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
[ $# -gt 0 ] && shift
if [ ! -f "$build/compile_commands.json" ]; then
    echo "tidy: $build/compile_commands.json is missing; configure first (cmake --preset release)" >&2
    exit 2
fi

if [ -z "${ROOST_TIDY_CACHE+set}" ]; then
    ccache_dir=$(ccache -k cache_dir 2>/dev/null || true)
    ROOST_TIDY_CACHE=$(dirname "${ccache_dir:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}")/roost-tidy
fi
export ROOST_TIDY_CACHE
export CLANG_TIDY=${CLANG_TIDY:-clang-tidy} CLANG_CXX=${CLANG_CXX:-clang++}
export ROOST_JOBS=${ROOST_JOBS:-$(nproc 2>/dev/null || echo 2)}

exec python3 - "$build" "$@" <<'PYTHON'
import concurrent.futures, hashlib, json, os, pathlib, re, shlex, subprocess, sys, tempfile, threading, time

root = os.getcwd()
build = os.path.abspath(sys.argv[1])
wanted = [os.path.abspath(f) for f in sys.argv[2:]]
clang_tidy, clang_cxx = os.environ["CLANG_TIDY"], os.environ["CLANG_CXX"]
jobs = max(1, int(os.environ["ROOST_JOBS"]))
cache = os.environ["ROOST_TIDY_CACHE"]

with open(os.path.join(build, "compile_commands.json")) as f:
    entries = json.load(f)

def arguments(entry):
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    # A precompiled header is the build's business: GCC's .gch means nothing to clang, and the file itself
    # must stand without it. Its forced include goes, so clang reads what the file includes.
    out, i = [], 0
    while i < len(args):
        a = args[i]
        if a == "-include" and i + 1 < len(args) and "cmake_pch" in args[i + 1]:
            i += 2
            continue
        if (a.startswith("-include") and "cmake_pch" in a) or a == "-Winvalid-pch":
            i += 1
            continue
        out.append(a)
        i += 1
    return out

commands = {}
for e in entries:
    path = os.path.normpath(os.path.join(e["directory"], e["file"]))
    commands[path] = (e["directory"], arguments(e))
if wanted:
    files = wanted
else:
    # Our own translation units: under the source tree and not generated into a build folder.
    files = sorted(p for p in commands if p.startswith(root + "/")
                   and not os.path.relpath(p, root).startswith("build"))
missing = [f for f in files if f not in commands]
if missing:
    print("tidy: not in %s/compile_commands.json: %s" % (build, " ".join(missing)), file=sys.stderr)
    sys.exit(2)
if not files:
    print("tidy: no source files found in %s/compile_commands.json" % build, file=sys.stderr)
    sys.exit(2)

# The commands clang-tidy is given: the build's, without the precompiled header.
scratch = tempfile.mkdtemp(prefix="roost-tidy-")
with open(os.path.join(scratch, "compile_commands.json"), "w") as f:
    json.dump([{"directory": d, "file": p, "arguments": a} for p, (d, a) in commands.items()], f)

def version(tool):
    return subprocess.run([tool, "--version"], capture_output=True, text=True).stdout

def relative(text):
    return text.replace(root, "@ROOT@")

# Our own tree, once: its .clang-tidy files go into every key, and the names of its headers into every
# manifest's, so a header added where an include could find it first sends every file back to clang.
configs, headers = [], []
for d, dirs, names in os.walk(root):
    rel = os.path.relpath(d, root)
    if rel == ".":
        dirs[:] = [x for x in dirs if not x.startswith("build") and x != ".git"]
    dirs.sort()
    for n in sorted(names):
        if n == ".clang-tidy":
            configs.append(os.path.join(d, n))
        elif os.path.splitext(n)[1] in (".h", ".hh", ".hpp", ".hxx", ".inc", ".ipp", ".tcc", ".def"):
            headers.append(os.path.normpath(os.path.join(rel, n)))

common = hashlib.sha256()
common.update(version(clang_tidy).encode())
common.update(version(clang_cxx).encode())
with open(os.path.join(root, "tools", "tidy.sh"), "rb") as f:
    common.update(f.read())
for config in configs:
    common.update(relative(config).encode())
    with open(config, "rb") as f:
        common.update(f.read())

# What else decides which header an include finds: the system's packages (their installed list) and what was
# put in /usr/local/include by hand.
where = hashlib.sha256()
where.update("\0".join(headers).encode())
try:
    with open("/var/lib/dpkg/status", "rb") as f:
        where.update(f.read())
except OSError:
    where.update(b"no dpkg")
for d, dirs, names in os.walk("/usr/local/include"):
    dirs.sort()
    where.update(("\0".join([d] + sorted(names))).encode())

# The build's flags are GCC's; clang does not know a few of them (-Wno-restrict), which is no finding of ours.
extra = ["--extra-arg=-Wno-unknown-warning-option"]
header_filter = "--header-filter=^%s/" % re.escape(root)

digests, digests_lock = {}, threading.Lock()

def digest(path):
    """The hash of one file's contents (None when it cannot be read), once a run."""
    with digests_lock:
        if path in digests:
            return digests[path]
    try:
        with open(path, "rb") as f:
            text = f.read()
        d = hashlib.sha256(text).hexdigest()
    except OSError:
        d = None
    with digests_lock:
        digests[path] = d
    return d

def includes(text):
    """The files of a make rule as clang -M writes it (a backslash escapes a space)."""
    text = text.replace("\\\n", " ")
    text = text[text.index(": ") + 2:] if ": " in text else ""
    out, cur, i = [], "", 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text) and text[i + 1] in " #":
            cur += text[i + 1]
            i += 2
            continue
        if c.isspace():
            if cur:
                out.append(cur)
            cur = ""
        else:
            cur += c
        i += 1
    if cur:
        out.append(cur)
    return out

def manifest_path(m):
    return os.path.join(cache, "manifests", m[:2], m)

def read_manifest(m):
    try:
        with open(manifest_path(m)) as f:
            return json.load(f)
    except (OSError, ValueError):
        return []

def write_manifest(m, entries):
    path = manifest_path(m)
    try:
        os.makedirs(os.path.dirname(path), exist_ok=True)
        fd, tmp = tempfile.mkstemp(dir=os.path.dirname(path))
        with os.fdopen(fd, "w") as f:
            json.dump(entries, f)
        os.replace(tmp, path)
    except OSError:
        pass  # a cache that cannot be written only costs time

def final_key(m, deps):
    h = hashlib.sha256(m.encode())
    for name, d in deps:
        h.update(("%s\0%s\0" % (name, d)).encode())
    return h.hexdigest()

def key(path):
    directory, args = commands[path]
    m = common.copy()
    m.update(relative(directory).encode())
    m.update(relative("\0".join(args)).encode())
    # The header filter holds the tree's path escaped for a pattern; its key names the tree as the rest do.
    m.update(" ".join(extra + ["--header-filter=^@ROOT@/"]).encode())
    m.update(relative(path).encode())
    base = m.hexdigest()  # the result's key adds the contents of every file it includes
    m.update(where.digest())  # a manifest's adds what decides where an include is found
    m = m.hexdigest()

    def resolve(name):
        return name.replace("@ROOT@", root)

    # Seen before: every file it included then is hashed as it is now; all the same, the key is known.
    entries = read_manifest(m)
    for deps in entries:
        if all(digest(resolve(name)) == d for name, d in deps):
            try:
                os.utime(manifest_path(m))  # kept while it is used
            except OSError:
                pass
            return final_key(base, deps)
    # Otherwise clang lists what the file includes now: args[0] is the build's compiler, the rest its flags;
    # the output file and -c give way to -M to standard output.
    flags, i = [], 1
    while i < len(args):
        if args[i] in ("-o", "-MF", "-MT", "-MQ"):
            i += 2
            continue
        if args[i] in ("-c", "-MD", "-MMD"):
            i += 1
            continue
        flags.append(args[i])
        i += 1
    pre = subprocess.run([clang_cxx, *flags, "-Wno-unknown-warning-option", "-M", "-MT", "x"],
                         cwd=directory, capture_output=True, text=True)
    if pre.returncode != 0:
        return None  # clang-tidy will say what is wrong
    deps, seen = [], set()
    for name in includes(pre.stdout):
        full = os.path.normpath(os.path.join(directory, name))
        if full in seen:
            continue
        seen.add(full)
        d = digest(full)
        if d is None:
            return None
        deps.append([relative(full), d])
    if not deps or os.path.normpath(path) not in seen:
        return None  # not the list expected: no key, the file is checked
    write_manifest(m, [deps] + [e for e in entries if e != deps][:7])
    return final_key(base, deps)

def cached(k):
    return k is not None and cache and os.path.exists(os.path.join(cache, k[:2], k))

def remember(k):
    if k is None or not cache:
        return
    d = os.path.join(cache, k[:2])
    try:
        os.makedirs(d, exist_ok=True)
        open(os.path.join(d, k), "w").close()
    except OSError:
        pass  # a cache that cannot be written only costs time

lock = threading.Lock()
done = [0, 0, 0]  # checked, of which from the cache, of which with findings
start = time.monotonic()
last = [start]

def check(path):
    k = key(path) if cache else None
    hit = cached(k)
    out = ""
    ok = True
    if hit:
        os.utime(os.path.join(cache, k[:2], k))  # kept while it is used
    else:
        run = subprocess.run([clang_tidy, "-p", scratch, "--quiet", *extra, header_filter, path],
                             capture_output=True, text=True)
        ok = run.returncode == 0
        if ok:
            remember(k)
        else:
            out = "\n".join(l for l in (run.stdout + run.stderr).splitlines()
                            if not re.search(r"warnings? generated\.$|^Suppressed \d+ warnings|^Use -header-filter=", l))
    with lock:
        done[0] += 1
        done[1] += hit
        done[2] += not ok
        if out:
            print(out, file=sys.stderr, flush=True)
        now = time.monotonic()
        if now - last[0] >= 10:
            last[0] = now
            print("tidy: %d/%d files, %d s" % (done[0], len(files), now - start), flush=True)
    return ok

try:
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        results = list(pool.map(check, files))
finally:
    subprocess.run(["rm", "-rf", scratch])

# Keys and manifests nobody has used for two months go.
if cache and os.path.isdir(cache):
    old = time.time() - 60 * 86400
    for entry in [*pathlib.Path(cache).glob("??/*"), *pathlib.Path(cache).glob("manifests/??/*")]:
        try:
            if entry.stat().st_mtime < old:
                entry.unlink()
        except OSError:
            pass

took = time.monotonic() - start
if not all(results):
    print("tidy: %d of %d files have findings, %d s; the findings above are errors; fix them (see .clang-tidy "
          "for the checks)" % (done[2], len(files), took), file=sys.stderr)
    sys.exit(1)
print("tidy: %d files clean (%d checked, %d unchanged since they were last found clean), %d s"
      % (len(files), len(files) - done[1], done[1], took))
PYTHON
