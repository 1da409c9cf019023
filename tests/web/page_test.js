#!/usr/bin/env node
// A program's page in a real Chromium, a table of cases at a time:
//   page  what it shows (the report line, the prompt, the status), run again, opened from the
//         disk and from a server on 127.0.0.1, the requests it makes, what it keeps
//   keys  the key rule of the pause, row by row, in the browser's terms
// and, in page, what every learner needs of it: axe-core's checks at WCAG 2.2 AA, a dark scheme,
// forced colours, a touch screen, and the index that links the pages.
// Every case opens the page afresh; a case fails on any error or warning in the page's console.
//   page_test.js GROUP --site DIR --program NAME --report LINE --chromium PATH --playwright DIR
//                --axe DIR
// Prints a line per case, and exits 1 when one failed.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { accessibilityViolations, launch, open } = require("./browser.js");

const prompt = "Press any key to continue . . . ";

// A language's translations of the page's words, as its po/LANGUAGE.po has them: msgid and
// msgstr on a line each, as the project writes them.
function catalogue(language) {
  const text = fs.readFileSync(path.join(__dirname, "..", "..", "po", `${language}.po`), "utf8");
  const unquote = (quoted) => JSON.parse(quoted);
  const entries = {};
  for (const [, original, translation] of text.matchAll(/^msgid ("(?:[^"\\]|\\.)*")\nmsgstr ("(?:[^"\\]|\\.)*")$/gm)) {
    entries[unquote(original)] = unquote(translation);
  }
  return entries;
}

function parse(argv) {
  const [group, ...rest] = argv;
  const options = { group };
  for (let i = 0; i < rest.length; i += 2) {
    options[rest[i].replace(/^--/, "")] = rest[i + 1];
  }
  for (const name of ["site", "program", "report", "chromium", "playwright", "axe"]) {
    if (!options[name]) {
      console.error(`page_test.js: no --${name}`);
      process.exit(2);
    }
  }
  return options;
}
const options = parse(process.argv.slice(2));
const { program, report } = options;

// Keys as a page sees them: what each keydown was, and whether the page consumed it. Listened
// for on the window, which a keydown reaches after the page's own handlers.
function recordKeys() {
  window.keydowns = [];
  window.addEventListener("keydown", (event) => {
    window.keydowns.push({ key: event.key, repeat: event.repeat, prevented: event.defaultPrevented });
  });
  window.copies = 0;
  document.addEventListener("copy", () => {
    window.copies += 1;
  });
}

async function expectAccessible(page, when) {
  assert.deepEqual(await accessibilityViolations(page, options.axe), [], `axe-core, ${when}`);
}

async function state(page) {
  return page.evaluate(() => ({
    output: document.getElementById("output").textContent,
    status: document.getElementById("status").textContent,
    waiting: document.getElementById("console").classList.contains("waiting"),
    runs: document.getElementById("console").dataset.runs,
    againShown: !document.getElementById("again").hidden,
    focus: document.activeElement.id,
    keydowns: window.keydowns,
    copies: window.copies,
  }));
}

async function prompted(page) {
  await page.waitForFunction(() => document.getElementById("console").classList.contains("waiting"));
}

async function ended(page) {
  await page.waitForFunction(() => document.getElementById("status").textContent !== "");
}

// Long enough for anything the page does at an event to be done: a frame, and its tasks.
async function settle(page) {
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 50))));
}

const endedText = `${report}\n${prompt}\n`;
const waitingText = `${report}\n${prompt}`;
const endedStatus = `${program} ended with status 0.`;

// The wait is over, the program ended with status 0, once; the key that ended it, where one did,
// was consumed.
async function expectEnded(page, endingKey) {
  await ended(page);
  const now = await state(page);
  assert.equal(now.output, endedText);
  assert.equal(now.status, endedStatus);
  assert.equal(now.runs, "1");
  assert.equal(now.againShown, true);
  assert.equal(now.waiting, false, "the cursor is still shown");
  if (endingKey) {
    const downs = now.keydowns.filter((down) => down.key === endingKey && !down.repeat);
    assert.ok(downs.length > 0, `no keydown of ${endingKey}: ${JSON.stringify(now.keydowns)}`);
    assert.equal(downs[downs.length - 1].prevented, true, `${endingKey} was not consumed`);
  }
}

// The wait goes on, and no key was consumed; then Enter still ends it.
async function expectWaiting(page) {
  await settle(page);
  const now = await state(page);
  assert.equal(now.output, waitingText);
  assert.equal(now.status, "", "an ending status while the program waits");
  assert.equal(now.againShown, false, "Run again offered while the program waits");
  assert.equal(now.waiting, true);
  for (const down of now.keydowns) {
    assert.equal(down.prevented, false, `${down.key} was consumed`);
  }
  await page.keyboard.press("Enter");
  await expectEnded(page, "Enter");
}

async function expectInterrupted(page) {
  await ended(page);
  const now = await state(page);
  assert.equal(now.output, `${waitingText}^C\n`);
  assert.equal(now.status, `${program} was interrupted (Ctrl+C).`);
  assert.ok(!now.status.includes("status 0"));
  assert.equal(now.waiting, false, "the cursor is still shown");
}

// A key as Chromium's input layer sends it, for what no US keyboard has: a layout's own
// characters, a dead key. Modifiers: Alt 1, Ctrl 2, Meta 4, Shift 8.
// More: the rest of the keydown's fields (windowsVirtualKeyCode, autoRepeat).
async function sendKey(page, key, code, text, modifiers = 0, more = {}) {
  const session = await page.context().newCDPSession(page);
  const down = { type: text ? "keyDown" : "rawKeyDown", key, code, modifiers, ...more };
  if (text) {
    down.text = text;
  }
  await session.send("Input.dispatchKeyEvent", down);
  await session.send("Input.dispatchKeyEvent", { type: "keyUp", key, code, modifiers });
  await session.detach();
}

function pressing(key) {
  return async ({ page }) => {
    await page.keyboard.press(key);
  };
}

const modifiers = ["Shift", "Control", "Alt", "Meta", "AltGraph", "CapsLock", "NumLock"];

const keyCases = [
  { name: "a letter ends it", act: pressing("a"), expect: "ends", key: "a" },
  { name: "Enter ends it", act: pressing("Enter"), expect: "ends", key: "Enter" },
  { name: "Space ends it", act: pressing(" "), expect: "ends", key: " " },
  { name: "Escape ends it", act: pressing("Escape"), expect: "ends", key: "Escape" },
  { name: "Tab ends it, and keeps the focus", act: pressing("Tab"), expect: "ends", key: "Tab", focus: "keys" },
  { name: "an arrow ends it", act: pressing("ArrowDown"), expect: "ends", key: "ArrowDown" },
  { name: "Page Down ends it", act: pressing("PageDown"), expect: "ends", key: "PageDown" },
  { name: "a function key (F5) ends it and does not reload", act: pressing("F5"), expect: "ends", key: "F5" },
  { name: "Ctrl+R ends it and does not reload", act: pressing("Control+r"), expect: "ends", key: "r" },
  { name: "Backspace ends it", act: pressing("Backspace"), expect: "ends", key: "Backspace" },
  {
    name: "Alt+Left ends it and does not go back",
    history: true,
    act: pressing("Alt+ArrowLeft"),
    expect: "ends",
    key: "ArrowLeft",
  },
  {
    name: "it ends as the key goes down",
    act: async ({ page }) => {
      await page.keyboard.down("x");
      await ended(page);
      await page.keyboard.up("x");
    },
    expect: "ends",
    key: "x",
  },
  {
    name: "a key held down ends it once",
    act: async ({ page }) => {
      await page.keyboard.down("a");
      for (let repeat = 0; repeat < 5; repeat += 1) {
        await page.keyboard.down("a");
      }
      await page.keyboard.up("a");
    },
    expect: "ends",
    key: "a",
  },
  ...modifiers.map((key) => ({ name: `${key} alone does not end it`, act: pressing(key), expect: "waits" })),
  { name: "Command+C (Meta) is left to the browser", act: pressing("Meta+c"), expect: "waits" },
  { name: "Meta with a letter is left to the system", act: pressing("Meta+a"), expect: "waits" },
  {
    name: "a dead key waits for its character, which ends it",
    act: async ({ page }) => {
      await sendKey(page, "Dead", "Quote");
      await settle(page);
      assert.equal((await state(page)).waiting, true, "the dead key ended the wait");
      await sendKey(page, "é", "KeyE", "é");
    },
    expect: "ends",
    key: "é",
  },
  {
    name: "an input method ends it when it commits, not before",
    act: async ({ page }) => {
      const session = await page.context().newCDPSession(page);
      await session.send("Input.imeSetComposition", { text: "ni", selectionStart: 2, selectionEnd: 2 });
      await settle(page);
      assert.equal((await state(page)).waiting, true, "composing ended the wait");
      const composing = await page.evaluate(() => document.getElementById("keys").value);
      assert.equal(composing, "ni", "the input lost what the input method composes");
      await session.send("Input.insertText", { text: "你" });
      await session.detach();
    },
    expect: "ends",
  },
  {
    name: "the key that begins a composition (keyCode 229) does not end it",
    act: async ({ page }) => sendKey(page, "n", "KeyN", "", 0, { windowsVirtualKeyCode: 229 }),
    expect: "waits",
  },
  {
    name: "a composition cancelled does not end it",
    act: async ({ page }) => {
      const session = await page.context().newCDPSession(page);
      await session.send("Input.imeSetComposition", { text: "ni", selectionStart: 2, selectionEnd: 2 });
      await session.send("Input.imeSetComposition", { text: "", selectionStart: 0, selectionEnd: 0 });
      await session.detach();
    },
    expect: "waits",
  },
  {
    name: "text without a key (dictation) ends it, after a key held down has gone up",
    act: async ({ page }) => {
      await sendKey(page, "Shift", "ShiftLeft", "", 8, { autoRepeat: true });
      const session = await page.context().newCDPSession(page);
      await session.send("Input.insertText", { text: "dictated" });
      await session.detach();
    },
    expect: "ends",
  },
  {
    name: "text that arrives at once (a phone's keyboard) ends it once",
    act: async ({ page }) => {
      const session = await page.context().newCDPSession(page);
      await session.send("Input.insertText", { text: "several words at once" });
      await session.detach();
    },
    expect: "ends",
  },
  {
    name: "a paste ends it once",
    act: async ({ page }) => {
      await page.evaluate(() => {
        const data = new DataTransfer();
        data.setData("text/plain", "pasted\nlines");
        const paste = new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true });
        document.getElementById("keys").dispatchEvent(paste);
        window.pasteTaken = paste.defaultPrevented;
      });
      assert.equal(await page.evaluate(() => window.pasteTaken), true, "the paste was not consumed");
    },
    expect: "ends",
  },
  {
    name: "a tap on the console ends it",
    context: { hasTouch: true },
    act: async ({ page }) => {
      const box = await page.locator("#console").boundingBox();
      await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    },
    expect: "ends",
  },
  {
    name: "a mouse click on the console does not end it, and gives the keys back to it",
    act: async ({ page }) => {
      await page.evaluate(() => document.activeElement.blur());
      await page.locator("#console").click();
      assert.equal((await state(page)).focus, "keys", "the console did not take the keys");
    },
    expect: "waits",
  },
  { name: "Ctrl+C with nothing selected interrupts it", act: pressing("Control+c"), expect: "interrupted" },
  {
    name: "Ctrl+C on a Cyrillic layout interrupts it",
    act: async ({ page }) => sendKey(page, "с", "KeyC", "", 2),
    expect: "interrupted",
  },
  {
    name: "AltGr+C on a Polish layout types a character, which ends it",
    act: async ({ page }) => sendKey(page, "ć", "KeyC", "ć", 3),
    expect: "ends",
    key: "ć",
  },
  {
    name: "Ctrl+C with text selected copies it, and the wait goes on",
    act: async ({ page }) => {
      await page.evaluate(() => {
        const range = document.createRange();
        range.selectNodeContents(document.getElementById("output"));
        window.getSelection().removeAllRanges();
        window.getSelection().addRange(range);
      });
      await page.keyboard.press("Control+c");
      await settle(page);
      assert.equal((await state(page)).copies, 1, "nothing was copied");
      await page.evaluate(() => window.getSelection().removeAllRanges());
    },
    expect: "waits",
  },
];

// What the page shows before and after the key, from wherever it was opened, and what it asked
// for: its own files, and no more.
async function showsTheRun(opened, files) {
  const { page } = opened;
  await prompted(page);
  const before = await state(page);
  assert.equal(before.output, waitingText);
  assert.equal(before.status, "");
  assert.equal(before.againShown, false);
  assert.equal(before.focus, "keys", "the console does not have the focus");
  assert.equal(await page.locator("#output").getAttribute("role"), "log");
  const description = await page.locator('meta[name="description"]').getAttribute("content");
  assert.ok(description.startsWith(`${program} `) && description.includes(`"${report}"`), description);
  assert.equal(await page.locator("#touch-hint").isVisible(), false, "a touch hint without a touch screen");
  await page.keyboard.press("k");
  await expectEnded(page, "k");
  const own = new Set(files.map((file) => opened.base + file));
  for (const url of opened.requests) {
    // The page's icon is none: an empty data: address, which asks nothing of anyone.
    if (url === "data:,") {
      continue;
    }
    assert.ok(own.has(url), `the page asked for ${url}`);
  }
  for (const file of files) {
    assert.ok(opened.requests.includes(opened.base + file), `the page did not load ${file}`);
  }
  assert.deepEqual(await opened.context.cookies(), []);
  const kept = await page.evaluate(() => localStorage.length + sessionStorage.length);
  assert.equal(kept, 0, "the page stored something");
}

const pageFiles = [`${program}.html`, "console.css", "translations.js", "console.js", `${program}.js`];

// The page in the reader's language: the prompt, the status, the button and the labels, and
// the page's own lang; checked for the language's catalogue, or for English where none has one.
async function speaks(opened, language, words) {
  const { page } = opened;
  const say = (text, values = {}) =>
    (words[text] || text).replace(/\{(\w+)\}/g, (whole, name) => String(values[name] ?? whole));
  await prompted(page);
  assert.equal((await state(page)).output, `${report}\n${say(prompt)}`);
  assert.equal(await page.locator("html").getAttribute("lang"), language);
  assert.equal(await page.locator("#keys").getAttribute("aria-label"), say("Keys for {program}", { program }));
  assert.equal(await page.locator("#output").getAttribute("aria-label"), say("What {program} writes", { program }));
  await expectAccessible(page, `at its prompt, in ${language}`);
  await page.keyboard.press("k");
  await ended(page);
  const now = await state(page);
  assert.equal(now.status, say("{program} ended with status {status}.", { program, status: 0 }));
  assert.equal(await page.locator("#again").textContent(), say("Run again"));
}

const pageCases = [
  {
    name: "in German (a browser set to de-DE): the prompt and the page's words from po/de.po",
    context: { locale: "de-DE" },
    act: (opened) => speaks(opened, "de", catalogue("de")),
  },
  {
    name: "in Brazilian Portuguese (pt-BR): po/pt_BR.po's words, and lang pt-BR",
    context: { locale: "pt-BR" },
    act: (opened) => speaks(opened, "pt-BR", catalogue("pt_BR")),
  },
  {
    name: "in a browser set to Dutch, then German (nl, de): the first with a catalogue, German",
    languages: ["nl", "de"],
    act: (opened) => speaks(opened, "de", catalogue("de")),
  },
  {
    name: "in US English (en-US): the page's own English words",
    context: { locale: "en-US" },
    act: (opened) => speaks(opened, "en", {}),
  },
  {
    name: "in a language without a catalogue (Swahili, sw-KE): English",
    context: { locale: "sw-KE" },
    act: (opened) => speaks(opened, "en", {}),
  },
  { name: "from the disk (file://): the report, the prompt, the status", act: (opened) => showsTheRun(opened, pageFiles) },
  {
    name: "from a server on 127.0.0.1: the same",
    from: "server",
    act: (opened) => showsTheRun(opened, pageFiles),
  },
  {
    name: "run again, by the button: the same, anew",
    act: async ({ page }) => {
      await prompted(page);
      await page.keyboard.press("Enter");
      await ended(page);
      await page.locator("#again").click();
      await prompted(page);
      let now = await state(page);
      assert.equal(now.output, waitingText);
      assert.equal(now.status, "");
      assert.equal(now.againShown, false);
      assert.equal(now.runs, "2");
      assert.equal(now.focus, "keys");
      await page.keyboard.press("Enter");
      await ended(page);
      now = await state(page);
      assert.equal(now.output, endedText);
      assert.equal(now.status, endedStatus);
    },
  },
  {
    name: "keys typed before the prompt shows do not end the wait",
    from: "server",
    early: true,
    delays: { [`${program}.js`]: 700 },
    act: async ({ page }) => {
      await page.waitForSelector("#keys");
      await page.keyboard.press("a");
      await page.keyboard.down("b");
      assert.equal((await state(page)).output, "", "the program ran before the keys");
      await prompted(page);
      await page.keyboard.down("b");
      await settle(page);
      const now = await state(page);
      assert.equal(now.output, waitingText);
      assert.equal(now.waiting, true);
      await page.keyboard.up("b");
      await page.keyboard.press("c");
      await expectEnded(page, "c");
    },
  },
  {
    name: "at its prompt and once it ended, it passes axe-core's checks (WCAG 2.2 AA)",
    act: async ({ page }) => {
      await prompted(page);
      await expectAccessible(page, "at the prompt");
      await page.keyboard.press("Enter");
      await ended(page);
      await expectAccessible(page, "once it ended");
    },
  },
  {
    name: "in a dark scheme: a dark page around the console as it is, and axe-core's checks",
    context: { colorScheme: "dark" },
    act: async ({ page }) => {
      await prompted(page);
      const colours = await page.evaluate(() => ({
        page: getComputedStyle(document.body).backgroundColor,
        console: getComputedStyle(document.getElementById("console")).backgroundColor,
      }));
      const [red, green, blue] = colours.page.match(/\d+/g).map(Number);
      assert.ok(red + green + blue < 3 * 64, `the page is not dark: ${colours.page}`);
      assert.equal(colours.console, "rgb(12, 12, 12)", "the console changed its look");
      await expectAccessible(page, "in a dark scheme");
    },
  },
  {
    name: "in forced colours: the console's text and its cursor in the system's colours",
    context: { forcedColors: "active" },
    act: async ({ page }) => {
      await prompted(page);
      const colours = await page.evaluate(() => {
        const output = document.getElementById("output");
        return {
          text: getComputedStyle(output).color,
          cursor: getComputedStyle(output, "::after").backgroundColor,
          console: getComputedStyle(document.getElementById("console")).backgroundColor,
        };
      });
      assert.equal(colours.cursor, colours.text, "the cursor is not in the text's colour");
      assert.notEqual(colours.text, colours.console, "the text is in the console's colour");
    },
  },
  {
    name: "on a touch screen: the page says a tap goes on, the prompt as it is",
    context: { hasTouch: true, isMobile: true },
    act: async ({ page }) => {
      await prompted(page);
      assert.equal(await page.locator("#touch-hint").isVisible(), true, "no word of the tap");
      assert.equal((await state(page)).output, waitingText);
      const box = await page.locator("#console").boundingBox();
      await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
      await ended(page);
      assert.equal(await page.locator("#touch-hint").isVisible(), false, "the hint outlived the wait");
    },
  },
  {
    name: "the index: a description, a link to the page, and axe-core's checks in either scheme",
    page: "index",
    act: async ({ page }) => {
      assert.ok(await page.locator('meta[name="description"]').getAttribute("content"));
      assert.equal(await page.locator(`a[href="${program}.html"]`).textContent(), program);
      await expectAccessible(page, "on the index");
      await page.emulateMedia({ colorScheme: "dark" });
      await expectAccessible(page, "on the index, in a dark scheme");
    },
  },
  {
    name: "a program whose script is missing says it could not run, and why",
    from: "server",
    missing: [`${program}.js`],
    problem: /404/,
    act: async ({ page }) => {
      await ended(page);
      const now = await state(page);
      assert.equal(now.output, "");
      assert.equal(now.status, `${program} could not run: Error: ${program}.js did not load`);
      assert.equal(now.waiting, false);
      assert.equal(now.againShown, true);
    },
  },
];

async function runKeyCase(browser, row) {
  const opened = await open(browser, options.site, program, {
    context: row.context,
    init: recordKeys,
    history: row.history,
  });
  try {
    const { page } = opened;
    await prompted(page);
    await page.evaluate(() => {
      window.marker = "still this page";
    });
    await row.act(opened);
    if (row.expect === "ends") {
      await expectEnded(page, row.key);
      await settle(page);
      assert.equal((await state(page)).runs, "1", "the page ran the program again");
    } else if (row.expect === "waits") {
      await expectWaiting(page);
    } else {
      await expectInterrupted(page);
    }
    if (row.focus) {
      assert.equal((await state(page)).focus, row.focus);
    }
    assert.equal(await page.evaluate(() => window.marker), "still this page");
    assert.equal(page.url(), opened.url);
    assert.equal(await page.evaluate(() => window.scrollY), 0, "the page scrolled");
    assert.deepEqual(opened.problems, []);
  } finally {
    await opened.close();
  }
}

async function runPageCase(browser, row) {
  const opened = await open(browser, options.site, row.page || program, {
    context: row.context,
    languages: row.languages,
    from: row.from,
    delays: row.delays,
    missing: row.missing,
    early: row.early,
    init: recordKeys,
  });
  try {
    await row.act(opened);
    // What the row expects the console to report, once at least; nothing else.
    const expected = opened.problems.filter((problem) => row.problem && row.problem.test(problem));
    if (row.problem) {
      assert.ok(expected.length > 0, `the console did not report ${row.problem}`);
    }
    assert.deepEqual(
      opened.problems.filter((problem) => !expected.includes(problem)),
      [],
    );
  } finally {
    await opened.close();
  }
}

async function main() {
  const groups = {
    page: [pageCases, runPageCase],
    keys: [keyCases, runKeyCase],
  };
  if (!groups[options.group]) {
    console.error(`page_test.js: no group ${options.group}`);
    process.exit(2);
  }
  const [cases, runCase] = groups[options.group];
  const browser = await launch(options.playwright, options.chromium);
  let failed = 0;
  try {
    for (const row of cases) {
      try {
        await runCase(browser, row);
        console.log(`ok - ${program}: ${row.name}`);
      } catch (error) {
        failed += 1;
        console.log(`not ok - ${program}: ${row.name}\n  ${String(error.stack || error).replace(/\n/g, "\n  ")}`);
      }
    }
  } finally {
    await browser.close();
  }
  console.log(`${cases.length - failed} of ${cases.length} cases passed (${path.basename(options.site)})`);
  process.exitCode = failed === 0 ? 0 : 1;
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
