#!/usr/bin/env python3
"""Serves the built page on localhost: serve.py DIR [PORT] (0 or none: a free port). Prints
"serving http://127.0.0.1:PORT/" once it listens, so a caller can wait for that line. A file with a
gzip copy beside it (FILE.gz, made by web/page.py) is sent compressed to a browser that takes it."""
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
                      ".webp": "image/webp", ".ogg": "audio/ogg", ".webmanifest": "application/manifest+json"}
    gzipped = False

    def translate_path(self, path):
        full = super().translate_path(path)
        self.gzipped = False
        if os.path.isfile(full + ".gz") and "gzip" in self.headers.get("Accept-Encoding", ""):
            self.gzipped = True
            self.original = full
            return full + ".gz"
        return full

    def guess_type(self, path):
        return super().guess_type(self.original if self.gzipped else path)

    def end_headers(self):
        # A rebuilt page must not run beside a cached older part of itself.
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        if self.gzipped:
            self.send_header("Content-Encoding", "gzip")
        super().end_headers()

    def log_message(self, *args):
        pass


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: serve.py DIR [PORT]")
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 0
    handler = functools.partial(Handler, directory=sys.argv[1])
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"serving http://127.0.0.1:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
