// What the page tests share: a Chromium of this machine's, headless, driven by playwright-core;
// a web server on 127.0.0.1 for the site's folder; and a page opened from either, with every
// request it makes and every problem its console reports written down. Whatever starts here is
// stopped by close(), which the callers reach also when a test fails.
"use strict";

const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");
const { pathToFileURL } = require("node:url");

// Chromium's own traffic (updates, sync, the first run's pages) stays off: the pages are all
// that reach out. Root may not run Chromium's sandbox: playwright-core turns it off anyway. A
// container's /dev/shm is small: Chromium keeps its shared memory in /tmp instead.
const chromiumFlags = [
  "--disable-dev-shm-usage",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
};

// Serves the folder's files, and nothing above it; delays, a name each with its milliseconds,
// hold a file back, as a slow network would; missing names files it answers as if not there.
function serve(folder, delays = {}, missing = []) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://localhost").pathname).slice(1);
    const file = path.join(root, name);
    if (path.dirname(file) !== root || !fs.existsSync(file) || missing.includes(name)) {
      response.writeHead(404);
      response.end();
      return;
    }
    const send = () => {
      response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
      response.end(fs.readFileSync(file));
    };
    setTimeout(send, delays[name] || 0);
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => resolve(server));
  });
}

// What axe-core finds against WCAG 2.2 at level AA (target size among it) in the page as it is
// now: a line a rule broken, naming the rule and the elements that break it. It reads the
// styles the page has applied: fetching the stylesheets again is what the page's policy forbids.
async function accessibilityViolations(page, axeHome) {
  await page.evaluate(fs.readFileSync(path.join(path.resolve(axeHome), "axe.min.js"), "utf8"));
  return page.evaluate(async () => {
    const tags = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa"];
    const results = await window.axe.run(document, { runOnly: { type: "tag", values: tags }, preload: false });
    return results.violations.map((rule) => `${rule.id}: ${rule.nodes.map((node) => node.target.join(" ")).join(", ")}`);
  });
}

async function launch(playwrightHome, chromium) {
  const { chromium: browserType } = require(path.resolve(playwrightHome));
  return browserType.launch({ executablePath: chromium, headless: true, args: chromiumFlags });
}

// A page of the site, from the disk or from the server, in a context of its own; what it asked
// for is in requests, what its console said of errors and warnings in problems. Options: from
// ("disk" or "server"), delays and missing (the server's), context (playwright-core's options for it), init
// (a function run in the page before its own scripts), history (an empty page opened first, to
// go back to), early (return once the page has begun to load, not once it has loaded), languages
// (the reader's languages, best first, in place of the context's one locale).
async function open(browser, site, program, options = {}) {
  // The pages speak the reader's language: a case reads English unless it says otherwise,
  // whatever language the machine's own Chromium would take.
  const context = await browser.newContext({ locale: "en-US", ...options.context });
  if (options.init) {
    await context.addInitScript(options.init);
  }
  const page = await context.newPage();
  if (options.languages) {
    // As Chromium's language settings give them to the page: a context's locale is one tag, and
    // Chromium's --accept-lang keeps only its first.
    const session = await context.newCDPSession(page);
    await session.send("Emulation.setUserAgentOverride", {
      userAgent: await page.evaluate(() => navigator.userAgent),
      acceptLanguage: options.languages.join(","),
    });
  }
  if (options.history) {
    await page.goto("about:blank");
  }
  const requests = [];
  const problems = [];
  page.on("request", (request) => requests.push(request.url()));
  page.on("console", (message) => {
    if (message.type() === "error" || message.type() === "warning") {
      problems.push(`console ${message.type()}: ${message.text()}`);
    }
  });
  page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
  let base;
  let server = null;
  if (options.from === "server") {
    server = await serve(site, options.delays, options.missing);
    base = `http://127.0.0.1:${server.address().port}/`;
  } else {
    base = pathToFileURL(path.resolve(site)).href + "/";
  }
  const url = `${base}${program}.html`;
  await page.goto(url, { waitUntil: options.early ? "commit" : "load" });
  const close = async () => {
    await context.close();
    if (server) {
      await new Promise((resolve) => server.close(resolve));
    }
  };
  return { context, page, requests, problems, base, url, close };
}

module.exports = { accessibilityViolations, launch, open, serve };
