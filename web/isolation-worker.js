// SPDX-License-Identifier: MIT
// Kalvex's service worker. It adds the two headers that make the page cross-origin isolated, for
// static hosts where nobody can set them: browsers give threads (SharedArrayBuffer) only to
// isolated pages, and the race needs two. And it keeps the site's files, so that a page once
// opened starts again with no network: each answer from the network is kept in this build's
// cache, and the cache answers when the network does not. The build writes its version (a digest
// of the site's files) and the files to keep into this file when it installs the site, so a new
// build is a new worker, which fetches its files afresh and drops the old build's cache.
"use strict";

const VERSION = "@KALVEX_SITE_VERSION@";
const FILES = [@KALVEX_OFFLINE_FILES@];
const CACHE = `kalvex-${VERSION}`;

function isolated(response) {
    if (response.status === 0)
        return response;
    const headers = new Headers(response.headers);
    headers.set("Cross-Origin-Opener-Policy", "same-origin");
    headers.set("Cross-Origin-Embedder-Policy", "require-corp");
    headers.set("Cross-Origin-Resource-Policy", "same-origin");
    return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}

self.addEventListener("install", (event) => {
    // kept as the page gets them, with the headers, fetched past the browser's own cache
    event.waitUntil(caches.open(CACHE)
        .then((cache) => Promise.all(FILES.map(async (file) => {
            const response = await fetch(new Request(file, { cache: "reload" }));
            if (!response.ok)
                throw new Error(`${file}: ${response.status}`);
            await cache.put(file, isolated(response));
        })))
        .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((name) => name.startsWith("kalvex-") && name !== CACHE)
            .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

// the network first, so an online page always has the host's newest files; the cache when offline
async function answer(event) {
    const request = event.request;
    const cache = await caches.open(CACHE);
    try {
        const response = isolated(await fetch(request));
        if (response.ok && request.method === "GET")
            event.waitUntil(cache.put(request, response.clone()));
        return response;
    } catch (offline) {
        const kept = await cache.match(request, { ignoreSearch: true });
        if (kept)
            return kept;
        throw offline;
    }
}

self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (new URL(request.url).origin !== self.location.origin)
        return;
    if (request.cache === "only-if-cached" && request.mode !== "same-origin")
        return;
    event.respondWith(answer(event));
});
