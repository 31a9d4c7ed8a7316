"""Serves the bundled promotion data (assets/promo) on 127.0.0.1, to try the game's real web
path: point the game at it with a --config file holding
{"promo.serverBaseUrl": "http://127.0.0.1:8000"}.
Run from the repository root: python3 tools/promo/serve_promo.py [PORT]"""

import functools
import http.server
import pathlib
import sys

FOLDER = pathlib.Path(__file__).resolve().parents[2] / "assets" / "promo"

if __name__ == "__main__":
    port = int(sys.argv[1]) if len(sys.argv) > 1 else 8000
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=str(FOLDER))
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print("Serving %s on http://127.0.0.1:%d" % (FOLDER, port))
        server.serve_forever()
