#!/usr/bin/env python3
"""A loopback asset server for the download tests: serves a folder over HTTP or HTTPS on a free
port and prints "PORT <n>" once it listens. --cut-first-pack sends only half of the first zip
it is asked for and then drops the connection; --silent accepts connections and never answers;
--rate slows every answer to that many bytes a second."""
import argparse
import functools
import http.server
import socket
import ssl
import sys
import threading
import time


class PackHandler(http.server.SimpleHTTPRequestHandler):
    cut_next_pack = False
    rate = 0
    lock = threading.Lock()

    def log_message(self, format, *args):
        sys.stderr.write("pack_server: " + (format % args) + "\n")

    def copyfile(self, source, outputfile):
        data = source.read()
        with PackHandler.lock:
            cut = PackHandler.cut_next_pack and self.path.endswith(".zip")
            if cut:
                PackHandler.cut_next_pack = False
        if cut:
            outputfile.write(data[: len(data) // 2])
            outputfile.flush()
            self.close_connection = True
            self.connection.shutdown(socket.SHUT_RDWR)
            return
        if PackHandler.rate <= 0:
            outputfile.write(data)
            return
        step = max(1, PackHandler.rate // 20)
        for start in range(0, len(data), step):
            outputfile.write(data[start : start + step])
            outputfile.flush()
            time.sleep(0.05)


def serve_silently(listener):
    held = []
    while True:
        connection, _ = listener.accept()
        held.append(connection)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=".")
    parser.add_argument("--cut-first-pack", action="store_true")
    parser.add_argument("--silent", action="store_true")
    parser.add_argument("--rate", type=int, default=0)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    options = parser.parse_args()

    if options.silent:
        listener = socket.socket()
        listener.bind(("127.0.0.1", 0))
        listener.listen(16)
        print("PORT", listener.getsockname()[1], flush=True)
        serve_silently(listener)
        return

    PackHandler.cut_next_pack = options.cut_first_pack
    PackHandler.rate = options.rate
    handler = functools.partial(PackHandler, directory=options.root)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    if options.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(options.cert, options.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print("PORT", server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
