#!/usr/bin/env python3
"""Serves a sample cross-promotion catalogue over HTTPS on the loopback address,
so the catalogue, its ad switches and the cross-promotion panels can be seen
working on a desktop.

    python3 tools/promo-server/promo_server.py [--port 8443] [--dir DIR]
            [--show-cp 1] [--show-ads 1] [--hide-interstitials 0] [--flow 2]

It makes, in DIR (default: a new temporary folder):
  cert.pem, key.pem   a self-signed certificate for 127.0.0.1, made now with
                      `openssl req` (never committed, valid for a day)
  www/catalogue.json  the catalogue: the switches given above and five promoted
                      games
  www/Icon0..4.png, www/SS0..4.png
                      the games' icons and screenshots, drawn here from shapes
  settings.json       product settings pointing the game at this server

then serves DIR/www (only that: the key stays private) on https://127.0.0.1:PORT/ until interrupted, and prints the
command that starts the game against it (--settings and --ca-file)."""

import argparse
import http.server
import json
import os
import ssl
import struct
import subprocess
import sys
import tempfile
import zlib

GAMES = [
    # name, package id, colours (sky, ground, accent)
    ("Rooftop Rally", "com.orangebrawl.rooftoprally", (70, 130, 220), (40, 40, 60), (255, 170, 40)),
    ("Harbour Heist", "com.orangebrawl.harbourheist", (20, 60, 110), (30, 90, 120), (240, 240, 250)),
    ("Neon Karts", "com.orangebrawl.neonkarts", (40, 10, 60), (25, 25, 35), (255, 60, 200)),
    ("Garden Golf", "com.orangebrawl.gardengolf", (150, 210, 250), (60, 160, 70), (250, 250, 250)),
    ("Desert Drift", "com.orangebrawl.desertdrift", (250, 190, 110), (200, 140, 70), (200, 40, 40)),
]


def png(width, height, pixel):
    """A truecolour PNG of width x height; pixel(x, y) gives (r, g, b)."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
            chunk(b"IEND", b""))


def screenshot(k):
    sky, ground, accent = GAMES[k][2:]
    w, h = 640, 360

    def pixel(x, y):
        if (x - 480) ** 2 + (y - 90) ** 2 < 45 ** 2:
            return accent  # a sun
        horizon = 240 + int(20 * ((x * (k + 2)) % 97) / 97)
        if y > horizon:
            stripe = ((x // 40 + y // 20) % 2) * 18
            return tuple(min(255, c + stripe) for c in ground)
        tower = (x // 70) % (k + 2) == 0 and y > 140 + (x % 50)
        if tower:
            return tuple(c // 2 for c in sky)
        shade = y * 60 // h
        return tuple(max(0, c - shade) for c in sky)

    return png(w, h, pixel)


def icon(k):
    sky, ground, accent = GAMES[k][2:]
    s = 128

    def pixel(x, y):
        dx, dy = x - s // 2, y - s // 2
        if dx * dx + dy * dy < (s // 3) ** 2:
            return accent
        return sky if y < s * 2 // 3 else ground

    return png(s, s, pixel)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--port", type=int, default=8443)
    ap.add_argument("--dir", default="")
    ap.add_argument("--show-cp", type=int, choices=(0, 1), default=1)
    ap.add_argument("--show-ads", type=int, choices=(0, 1), default=1)
    ap.add_argument("--hide-interstitials", type=int, choices=(0, 1), default=0)
    ap.add_argument("--flow", type=int, choices=(0, 1, 2), default=2)
    args = ap.parse_args()

    folder = os.path.abspath(args.dir or tempfile.mkdtemp(prefix="ob-promo-"))
    os.makedirs(folder, exist_ok=True)
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256",
                    "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1",
                    "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost",
                    "-addext", "basicConstraints=critical,CA:TRUE",
                    "-keyout", key, "-out", cert], check=True, capture_output=True)

    base = "https://127.0.0.1:%d/" % args.port
    www = os.path.join(folder, "www")
    os.makedirs(www, exist_ok=True)
    for k in range(len(GAMES)):
        with open(os.path.join(www, "Icon%d.png" % k), "wb") as f:
            f.write(icon(k))
        with open(os.path.join(www, "SS%d.png" % k), "wb") as f:
            f.write(screenshot(k))
    catalogue = {
        "Start_Showing_Ads": bool(args.show_ads),
        "Indetifier_ID": "orangebrawl-sample",
        "Ad_Priority": 1,
        "Custom_Ad_ScreenShots_URL": [base + "SS%d.png" % k for k in range(len(GAMES))],
        "Custom_Ad_Icons_URL": [base + "Icon%d.png" % k for k in range(len(GAMES))],
        "Custom_Ad_Download_link": [g[1] for g in GAMES],
        "Custom_Icon_Ad_Download_link": [g[1] for g in GAMES],
        "showCP": bool(args.show_cp),
        "doubleBanner": False,
        "hideInterstitials": bool(args.hide_interstitials),
        "interstitial_Flow": args.flow,
        "showAppOpen": False,
    }
    with open(os.path.join(www, "catalogue.json"), "w") as f:
        json.dump(catalogue, f, indent=1)
    with open(os.path.join(folder, "settings.json"), "w") as f:
        json.dump({"catalogueAddress": base + "catalogue.json"}, f, indent=1)

    class Handler(http.server.SimpleHTTPRequestHandler):
        extensions_map = {".json": "application/json", ".png": "image/png", "": "application/octet-stream"}

        def __init__(self, *a, **kw):
            super().__init__(*a, directory=www, **kw)

    class Server(http.server.ThreadingHTTPServer):
        request_queue_size = 32  # the game asks for its ten pictures at once

    server = Server(("127.0.0.1", args.port), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    # The handshake happens in each request's thread, so one slow client cannot
    # hold the listening socket.
    server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
    print("serving %s on %s" % (www, base), flush=True)
    print("play against it:\n  ./build/release/orangebrawl --settings %s --ca-file %s" %
          (os.path.join(folder, "settings.json"), cert), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
