// A small static web server for the browser build's folder, on 127.0.0.1
// only: for playing it locally (scripts/web/serve.sh) and for the browser
// test. WebAssembly needs its own type to be compiled while it downloads.
// As most web servers do, it sends everything but pictures gzipped to a
// browser that takes it so; the server counts the bytes it has sent
// (server.bytesSent), which is what a first visit costs.
//
//   node web/serve_folder.cjs FOLDER [PORT]
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const Types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
  '.zip': 'application/zip',
  '.webmanifest': 'application/manifest+json',
};
// Already compressed.
const Packed = new Set(['.png', '.zip']);

// Resolves to the listening server once it is bound.
function serveFolder(folder, port = 0) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    // Nothing outside the folder is served.
    const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
        return;
      }
      const headers = {
        'Content-Type': Types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        Vary: 'Accept-Encoding',
      };
      if (!Packed.has(path.extname(file)) && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        body = zlib.gzipSync(body, { level: zlib.constants.Z_BEST_COMPRESSION });
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      if (request.method === 'HEAD') {
        response.end();
      } else {
        server.bytesSent += body.length;
        response.end(body);
      }
    });
  });
  server.bytesSent = 0;
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = { serveFolder };

if (require.main === module) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    process.stderr.write('usage: node serve_folder.cjs FOLDER [PORT]\n');
    process.exit(2);
  }
  serveFolder(folder, Number(port || 8000)).then((server) => {
    process.stdout.write('Serving ' + folder + ' at http://127.0.0.1:' + server.address().port + '/\n');
  });
}
