#!/usr/bin/env node
// A Signature Version 4 checkpoint in front of an S3 stand-in that checks no signatures (s3rver):
// each request is signed again with AWS's own signer (@smithy/signature-v4) for the one account
// this checkpoint knows, over the body as it arrived; a request whose signature does not match is
// answered 403 and goes no further, a matching one is passed on to the storage server and its
// answer passed back.
//
//   SIGV4_SECRET_ACCESS_KEY=SECRET node sigv4-verifier.js --upstream PORT --access-key-id ID \
//       [--region us-west-1] [--port 0]
//
// It listens on 127.0.0.1 and prints "sigv4-verifier listening on 127.0.0.1:PORT" when ready, then a
// line for every request: "METHOD PATH passed" or "METHOD PATH 403 CODE: reason".
'use strict';

const http = require('node:http');
const crypto = require('node:crypto');
const { SignatureV4 } = require('@smithy/signature-v4');
const { Sha256 } = require('@aws-crypto/sha256-js');

// A request signed longer ago than this, or for later, is refused (as S3 refuses it).
const MAX_SKEW_MS = 15 * 60 * 1000;

function options(argv) {
  const values = { region: 'us-west-1', port: '0' };
  for (let k = 0; k < argv.length; k += 2) {
    const name = argv[k].replace(/^--/, '');
    if (!['upstream', 'access-key-id', 'region', 'port'].includes(name) || k + 1 >= argv.length) {
      throw new Error(`unknown option or missing value: ${argv[k]}`);
    }
    values[name] = argv[k + 1];
  }
  if (!values.upstream || !values['access-key-id']) throw new Error('--upstream and --access-key-id are needed');
  if (!process.env.SIGV4_SECRET_ACCESS_KEY) throw new Error('SIGV4_SECRET_ACCESS_KEY is not set');
  return values;
}

class Refusal extends Error {
  constructor(code, reason) {
    super(reason);
    this.code = code;
  }
}

// The parts of "AWS4-HMAC-SHA256 Credential=ID/DAY/REGION/SERVICE/aws4_request,
// SignedHeaders=a;b, Signature=HEX" (blanks after the commas are allowed).
function parseAuthorization(value) {
  const match = /^AWS4-HMAC-SHA256 Credential=([^,]+),\s*SignedHeaders=([^,]+),\s*Signature=([0-9a-f]{64})$/.exec(
    value || '');
  if (!match) throw new Refusal('AccessDenied', 'no Signature Version 4 Authorization header');
  const [accessKeyId, day, region, service, terminator] = match[1].split('/');
  return { accessKeyId, day, region, service, terminator, signedHeaders: match[2].split(';'), signature: match[3] };
}

// "20260307T093015Z" as a date; a malformed stamp is refused.
function parseAmzDate(stamp) {
  const match = /^(\d{4})(\d{2})(\d{2})T(\d{2})(\d{2})(\d{2})Z$/.exec(stamp || '');
  if (!match) throw new Refusal('AccessDenied', `x-amz-date '${stamp}' is not a date of the form 20260307T093015Z`);
  const [, year, month, day, hour, minute, second] = match.map(Number);
  return new Date(Date.UTC(year, month - 1, day, hour, minute, second));
}

// The query of a raw request target as the signer takes it: names to (decoded) values.
function queryOf(target) {
  const query = {};
  const at = target.indexOf('?');
  if (at < 0) return query;
  for (const pair of target.slice(at + 1).split('&')) {
    if (!pair) continue;
    const [name, value = ''] = pair.split('=');
    query[decodeURIComponent(name)] = decodeURIComponent(value);
  }
  return query;
}

async function verify(request, body, account) {
  const authorization = parseAuthorization(request.headers.authorization);
  if (authorization.accessKeyId !== account.accessKeyId) {
    throw new Refusal('InvalidAccessKeyId', `the access key id '${authorization.accessKeyId}' is not known`);
  }
  const signingDate = parseAmzDate(request.headers['x-amz-date']);
  if (Math.abs(Date.now() - signingDate.getTime()) > MAX_SKEW_MS) {
    throw new Refusal('RequestTimeTooSkewed', 'x-amz-date is more than 15 minutes from now');
  }
  const headers = {};
  for (const name of authorization.signedHeaders) {
    if (request.headers[name] === undefined) throw new Refusal('AccessDenied', `the signed header ${name} is missing`);
    headers[name] = request.headers[name];
  }
  // The payload digest is the body's as it arrived, whatever the request claims: a changed body
  // changes the canonical request.
  headers['x-amz-content-sha256'] = crypto.createHash('sha256').update(body).digest('hex');
  const signer = new SignatureV4({
    credentials: { accessKeyId: account.accessKeyId, secretAccessKey: account.secret },
    region: account.region,
    service: 's3',
    sha256: Sha256,
    // S3 signs the path as it is sent, encoded once.
    uriEscapePath: false,
  });
  const target = request.url;
  const signed = await signer.sign(
    {
      method: request.method,
      protocol: 'http:',
      hostname: '127.0.0.1',
      path: target.split('?')[0],
      query: queryOf(target),
      headers,
      body,
    },
    { signingDate, signableHeaders: new Set(authorization.signedHeaders) });
  const expected = parseAuthorization(signed.headers.authorization);
  const same = (a, b) => a.length === b.length && crypto.timingSafeEqual(Buffer.from(a), Buffer.from(b));
  if (!same(expected.signature, authorization.signature) ||
      expected.signedHeaders.join(';') !== authorization.signedHeaders.join(';') ||
      `${expected.day}/${expected.region}/${expected.service}/${expected.terminator}` !==
        `${authorization.day}/${authorization.region}/${authorization.service}/${authorization.terminator}`) {
    throw new Refusal('SignatureDoesNotMatch',
      'the request signature we calculated does not match the signature you provided');
  }
}

function refuse(response, refusal) {
  const xml = '<?xml version="1.0" encoding="UTF-8"?>\n' +
    `<Error><Code>${refusal.code}</Code><Message>${refusal.message}</Message></Error>\n`;
  response.writeHead(403, 'Forbidden', { 'Content-Type': 'application/xml', 'Content-Length': Buffer.byteLength(xml) });
  response.end(xml);
}

function passOn(request, body, response, upstreamPort) {
  const onward = http.request(
    { host: '127.0.0.1', port: upstreamPort, method: request.method, path: request.url, headers: request.headers },
    (answer) => {
      response.writeHead(answer.statusCode, answer.statusMessage, answer.headers);
      answer.pipe(response);
    });
  onward.on('error', (error) => {
    if (response.headersSent) {
      response.destroy();
    } else {
      response.writeHead(502, 'Bad Gateway', { 'Content-Type': 'text/plain' });
      response.end(`the storage server did not answer: ${error.message}\n`);
    }
  });
  // A client that gave up ends the onward request too.
  response.on('close', () => onward.destroy());
  onward.end(body);
}

function main() {
  const settings = options(process.argv.slice(2));
  const account = {
    accessKeyId: settings['access-key-id'],
    secret: process.env.SIGV4_SECRET_ACCESS_KEY,
    region: settings.region,
  };
  const server = http.createServer((request, response) => {
    const chunks = [];
    request.on('data', (chunk) => chunks.push(chunk));
    request.on('end', () => {
      const body = Buffer.concat(chunks);
      const line = `${request.method} ${request.url}`;
      verify(request, body, account).then(
        () => {
          console.log(`${line} passed`);
          passOn(request, body, response, Number(settings.upstream));
        },
        (error) => {
          const refusal = error instanceof Refusal ? error : new Refusal('AccessDenied', error.message);
          console.log(`${line} 403 ${refusal.code}: ${refusal.message}`);
          refuse(response, refusal);
        });
    });
  });
  server.listen(Number(settings.port), '127.0.0.1', () => {
    console.log(`sigv4-verifier listening on 127.0.0.1:${server.address().port}`);
  });
  process.on('SIGTERM', () => process.exit(0));
}

try {
  main();
} catch (error) {
  console.error(`sigv4-verifier: ${error.message}`);
  process.exit(2);
}
