#!/usr/bin/env python3
"""A stand-in for the catalogue web service, for the client's tests only.

Listens on 127.0.0.1 at a free port (written to --port-file), over TLS unless --plain.
Each request reads the behaviour from --mode-file and appends one JSON line to --log with
the path, the query keys in order, the body, the headers and whether the signature
matches one recomputed here with hashlib.md5 and the secret from --secret-file.
"""

import argparse
import base64
import hashlib
import http.server
import json
import os
import ssl
import time
import urllib.parse

ALPHABET = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--plain", action="store_true")
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--mode-file", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--secret-file", required=True)
    args = parser.parse_args()

    with open(args.secret_file, "rb") as f:
        secret = f.read().rstrip(b"\r\n")

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *unused):
            pass

        def do_POST(self):
            length = int(self.headers.get("Content-Length", "0"))
            body = self.rfile.read(length) if length else b""
            url = urllib.parse.urlsplit(self.path)
            pairs = urllib.parse.parse_qsl(url.query, keep_blank_values=True)
            query = dict(pairs)
            expected = hashlib.md5(
                secret + b"access_token" + query.get("access_token", "").encode()
                + b"method" + query.get("method", "").encode()
                + b"nonce" + query.get("nonce", "").encode()
                + b"timestamp" + query.get("timestamp", "").encode()
                + body + secret).hexdigest().upper()
            nonce = query.get("nonce", "")
            entry = {
                "path": url.path,
                "keys": [k for k, _ in pairs],
                "query": query,
                "raw_query": url.query,
                "body": base64.b64encode(body).decode(),
                "content_type": self.headers.get("Content-Type", ""),
                "signature_ok": query.get("signature") == expected,
                "nonce_ok": len(nonce) == 10 and all(c in ALPHABET for c in nonce),
                "timestamp_skew": abs(int(query.get("timestamp", "0")) - int(time.time())),
            }
            with open(args.log, "a") as f:
                f.write(json.dumps(entry) + "\n")
            with open(args.mode_file) as f:
                mode = f.read().strip()
            try:
                self.answer(mode)
            except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
                pass

        def answer(self, mode):
            if mode.startswith("status:"):
                payload = b"nope"
                self.send_response(int(mode[7:]))
                self.send_header("Content-Length", str(len(payload)))
                self.end_headers()
                self.wfile.write(payload)
            elif mode == "chunked":
                pieces = [json.dumps({"ret": 0, "msg": "ok", "n": i}).encode() * 50 for i in range(40)]
                self.send_response(200)
                self.send_header("Transfer-Encoding", "chunked")
                self.end_headers()
                for piece in pieces:
                    self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
                    self.wfile.flush()
                self.wfile.write(b"0\r\n\r\n")
                with open(args.log + ".expected", "wb") as f:
                    f.write(b"".join(pieces))
            elif mode == "announce-huge":
                self.send_response(200)
                self.send_header("Content-Length", str(4 * 1024 ** 3))
                self.end_headers()
                self.wfile.write(b"x" * 1024)
            elif mode == "stream-20m":
                self.send_response(200)
                self.send_header("Transfer-Encoding", "chunked")
                self.end_headers()
                block = b"a" * 65536
                for _ in range(20 * 16):
                    self.wfile.write(b"%x\r\n%s\r\n" % (len(block), block))
                self.wfile.write(b"0\r\n\r\n")
            elif mode.startswith("file:"):
                with open(mode[5:], "rb") as f:
                    payload = f.read()
                self.send_response(200)
                self.send_header("Content-Length", str(len(payload)))
                self.end_headers()
                self.wfile.write(payload)
            elif mode == "silent":
                time.sleep(60)
            else:
                payload = json.dumps({"ret": 0, "msg": "成功", "data": []}, ensure_ascii=False).encode()
                self.send_response(200)
                self.send_header("Content-Type", "application/json")
                self.send_header("Content-Length", str(len(payload)))
                self.end_headers()
                self.wfile.write(payload)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if not args.plain:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    tmp = args.port_file + ".tmp"
    with open(tmp, "w") as f:
        f.write(str(server.server_address[1]))
    os.rename(tmp, args.port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
