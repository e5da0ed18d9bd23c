#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Serves the lab's web folder over HTTP, sending the gzip'd copy of a file to a browser that
takes gzip, as a school's web server would:

    serve.py FOLDER [ADDRESS] [PORT]

ADDRESS is 127.0.0.1 unless given (0.0.0.0: the class's network), PORT 8080 (0: any free one).
Prints the address to open, then serves until stopped."""

import functools
import http.server
import os
import sys


class LabHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript'}

    def send_head(self):
        path = self.translate_path(self.path)
        packed = path + '.gz'
        if ('gzip' in self.headers.get('Accept-Encoding', '') and os.path.isfile(path)
                and os.path.isfile(packed)):
            with open(packed, 'rb') as data:
                body = data.read()
            self.send_response(200)
            self.send_header('Content-Type', self.guess_type(path))
            self.send_header('Content-Encoding', 'gzip')
            self.send_header('Content-Length', str(len(body)))
            self.send_header('Cache-Control', 'no-cache')
            self.end_headers()
            if self.command != 'HEAD':
                self.wfile.write(body)
            return None
        return super().send_head()

    def log_message(self, format, *args):
        pass


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    address = sys.argv[2] if len(sys.argv) > 2 else '127.0.0.1'
    port = int(sys.argv[3]) if len(sys.argv) > 3 else 8080
    handler = functools.partial(LabHandler, directory=folder)
    with http.server.ThreadingHTTPServer((address, port), handler) as server:
        shown = 'localhost' if address == '127.0.0.1' else address
        print(f'http://{shown}:{server.server_address[1]}/', flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == '__main__':
    main()
