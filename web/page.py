#!/usr/bin/env python3
"""The browser build's last steps (cmake/web.cmake runs them).

page.py digests ASSET_DIR
    Adds each streamed file's SHA-256 to ASSET_DIR/preload/stream.json, so the page takes only
    this build's files (a newer build on the server is refused, never mixed in).
page.py finish PAGE_DIR SW_TEMPLATE [ASSET_DIR]
    Brings ASSET_DIR/stream into PAGE_DIR/assets and ASSET_DIR/icons into PAGE_DIR (a file whose
    bytes are the same keeps its time, so the browser's copy stays good); without it the page's
    files are taken as they are. Writes PAGE_DIR/sw.js
    from SW_TEMPLATE: the build's name (a hash of every file the page is made of) and each file
    with its SHA-256, which the service worker caches and checks. Then writes a gzip copy (FILE.gz)
    beside each file that compresses well, for web/serve.py.
"""
import gzip
import hashlib
import json
import os
import shutil
import sys

# Compressed by the server when the browser takes it: text, the WebAssembly and the data file
# (its LZ4 pages shrink by a third). WebP and Vorbis are compressed already.
COMPRESSED = (".html", ".js", ".wasm", ".data", ".json", ".webmanifest")


def sha256(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def write_if_changed(path, data):
    """Keeps the file's time when its bytes are the same (the build does not run again)."""
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def copy_if_changed(src, dst):
    with open(src, "rb") as f:
        write_if_changed(dst, f.read())
    shutil.copymode(src, dst)


def sync(src_dir, dst_dir):
    """dst_dir becomes a copy of src_dir."""
    wanted = set()
    for root, _, files in os.walk(src_dir):
        for name in files:
            rel = os.path.relpath(os.path.join(root, name), src_dir)
            wanted.add(rel)
            os.makedirs(os.path.dirname(os.path.join(dst_dir, rel)), exist_ok=True)
            copy_if_changed(os.path.join(src_dir, rel), os.path.join(dst_dir, rel))
    for root, _, files in os.walk(dst_dir):
        for name in files:
            if os.path.relpath(os.path.join(root, name), dst_dir) not in wanted:
                os.remove(os.path.join(root, name))


def digests(asset_dir):
    listing = os.path.join(asset_dir, "preload", "stream.json")
    with open(listing, encoding="utf-8") as f:
        entries = json.load(f)
    for e in entries:
        e["sha256"] = sha256(os.path.join(asset_dir, "stream", e.get("from", e["file"])))
    write_if_changed(listing, json.dumps(entries, indent=1, sort_keys=True).encode())


def page_files(page_dir):
    out = []
    for root, _, files in os.walk(page_dir):
        for name in files:
            rel = os.path.relpath(os.path.join(root, name), page_dir).replace(os.sep, "/")
            if rel == "sw.js" or rel.endswith((".gz", ".tmp", ".part")):
                continue
            out.append(rel)
    return sorted(out)


def finish(page_dir, template, asset_dir=None):
    if asset_dir:
        sync(os.path.join(asset_dir, "stream"), os.path.join(page_dir, "assets"))
        for name in os.listdir(os.path.join(asset_dir, "icons")):
            copy_if_changed(os.path.join(asset_dir, "icons", name), os.path.join(page_dir, name))
    files = [[rel, sha256(os.path.join(page_dir, rel))] for rel in page_files(page_dir)]
    with open(template, encoding="utf-8") as f:
        text = f.read()
    # NOTE: the worker's own code too: a new worker must never fill the cache an older one reads.
    build = hashlib.sha256((json.dumps(files) + text).encode()).hexdigest()[:16]
    text = text.replace("@BUILD@", build).replace("@FILES@", json.dumps(files, indent=0))
    write_if_changed(os.path.join(page_dir, "sw.js"), text.encode())
    for rel, _ in files + [["sw.js", ""]]:
        path = os.path.join(page_dir, rel)
        if rel.endswith(COMPRESSED):
            with open(path, "rb") as f:
                write_if_changed(path + ".gz", gzip.compress(f.read(), 9, mtime=0))
    print(f"page.py: build {build}, {len(files)} files")


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "digests":
        digests(sys.argv[2])
    elif len(sys.argv) in (4, 5) and sys.argv[1] == "finish":
        finish(*sys.argv[2:])
    else:
        sys.exit("usage: page.py digests ASSET_DIR | page.py finish PAGE_DIR SW_TEMPLATE [ASSET_DIR]")


if __name__ == "__main__":
    main()
