#!/usr/bin/env python3
"""A calendar server for tovak-ics's tests, on 127.0.0.1 and a free port.

It prints its port on the first line of its output, then serves until it is
ended (the test stops it by its process id), for five minutes at most.

  calendarserver.py [--cert FILE --key FILE] --calendar FILE

With --cert and --key it speaks HTTPS. The paths it answers:
  /calendar.ics     FILE as text/calendar, with an ETag and Last-Modified;
                    304 to a request that names them
  /plain.ics        FILE as text/plain
  /page             a login page (text/html)
  /untyped-page     the same page without a Content-Type
  /hop/N            a redirect to /hop/N-1, /hop/0 one to /calendar.ics
  /to-http          a redirect to the same server's address with http://
  /slow             a calendar's first line, then nothing for a minute
  /trickle          FILE, a little every tenth of a second for two seconds
  /endless          a calendar that never ends, with no length announced
  /huge             a length announced of 200 MB
  /status/NNN       that status
"""
import argparse
import email.utils
import hashlib
import http.server
import os
import ssl
import sys
import threading
import time

PAGE = b"<!DOCTYPE html>\n<html><head><title>Sign in</title></head><body>Sign in</body></html>\n"


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send_body(self, status, body, content_type=None, headers=()):
        self.send_response(status)
        if content_type:
            self.send_header("Content-Type", content_type)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def redirect(self, location):
        self.send_response(302)
        self.send_header("Location", location)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def do_GET(self):
        path = self.path.split("?")[0]
        with open(self.server.calendar, "rb") as calendar:
            body = calendar.read()
        etag = '"' + hashlib.sha256(body).hexdigest()[:16] + '"'
        modified = email.utils.formatdate(os.stat(self.server.calendar).st_mtime, usegmt=True)
        if path == "/calendar.ics":
            if self.headers.get("If-None-Match") == etag or (
                self.headers.get("If-None-Match") is None
                and self.headers.get("If-Modified-Since") == modified
            ):
                self.send_response(304)
                self.send_header("ETag", etag)
                self.end_headers()
                return
            self.send_body(200, body, "text/calendar; charset=utf-8",
                           [("ETag", etag), ("Last-Modified", modified)])
        elif path == "/plain.ics":
            self.send_body(200, body, "text/plain")
        elif path == "/page":
            self.send_body(200, PAGE, "text/html; charset=utf-8")
        elif path == "/untyped-page":
            self.send_body(200, PAGE)
        elif path.startswith("/hop/"):
            hops = int(path[5:])
            self.redirect("/calendar.ics" if hops == 0 else "/hop/%d" % (hops - 1))
        elif path == "/to-http":
            self.redirect("http://127.0.0.1:%d/calendar.ics" % self.server.server_port)
        elif path == "/slow":
            self.send_response(200)
            self.send_header("Content-Type", "text/calendar")
            self.send_header("Content-Length", "100000")
            self.end_headers()
            self.wfile.write(b"BEGIN:VCALENDAR\r\n")
            self.wfile.flush()
            time.sleep(60)
        elif path == "/trickle":
            self.send_response(200)
            self.send_header("Content-Type", "text/calendar")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            step = max(1, len(body) // 20)
            for start in range(0, len(body), step):
                self.wfile.write(body[start:start + step])
                self.wfile.flush()
                time.sleep(0.1)
        elif path in ("/endless", "/huge"):
            self.send_response(200)
            self.send_header("Content-Type", "text/calendar")
            if path == "/huge":
                self.send_header("Content-Length", "200000000")
            else:
                self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(b"BEGIN:VCALENDAR\r\n")
            line = b"X-FILL:" + b"x" * 65 + b"\r\n"
            chunk = line * 1024
            try:
                for _ in range(200000000 // len(chunk)):
                    self.wfile.write(chunk)
            except OSError:
                pass
            self.close_connection = True
        elif path.startswith("/status/"):
            self.send_body(int(path[8:]), b"")
        else:
            self.send_body(404, b"")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--calendar", required=True)
    arguments = parser.parse_args()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.calendar = arguments.calendar
    if arguments.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(arguments.cert, arguments.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_port, flush=True)
    # A test that dies leaves no server behind for long.
    threading.Timer(300, lambda: os._exit(0)).start()
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
