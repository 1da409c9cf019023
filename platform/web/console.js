// The console of a program's page: it shows what the program writes, as a console window does,
// and does the "pause" that the program hands it (platform/web/console.cpp): it shows the prompt
// and ends the wait at a key, as the Windows console's pause does, in the browser's terms.
// Loaded by the page before the program's own script; Node.js loads it too, for keyAction.
"use strict";

(function () {
  // The keys that only change what another key means: UI Events' modifier keys, and "OS",
  // Firefox's older name for Super. Alone, they do not end the wait.
  const modifierKeys = new Set([
    "Alt",
    "AltGraph",
    "CapsLock",
    "Control",
    "Fn",
    "FnLock",
    "Hyper",
    "Meta",
    "NumLock",
    "OS",
    "ScrollLock",
    "Shift",
    "Super",
    "Symbol",
    "SymbolLock",
  ]);

  // Ctrl+C is the key that types C, where the layout types Latin letters; elsewhere (Cyrillic,
  // Greek) it is the key where C is on a US keyboard, as the browsers' own shortcuts have it.
  function isC(key, code) {
    if (/^[a-z]$/i.test(key)) {
      return key.toLowerCase() === "c";
    }
    return code === "KeyC";
  }

  // What a key going down does to the wait:
  //   "ends"        the wait is over, and the key is consumed
  //   "interrupts"  Ctrl+C with nothing selected: the program is ended, as the Windows
  //                 console's Ctrl+C ends it
  //   "passes"      the key is left to the browser and the system, and the wait goes on
  // press: key and code (KeyboardEvent's), ctrlKey, altKey, metaKey, repeat, isComposing, and
  // textSelected, whether the page has text selected.
  function keyAction(press) {
    // A key held down is one press; an input method's keys, and a dead key, end the wait with
    // the character they commit, not before.
    if (press.repeat || press.isComposing || press.key === "Process" || press.key === "Dead") {
      return "passes";
    }
    // Command on a Mac, Windows' own key elsewhere: the system's and the browser's shortcuts.
    if (press.metaKey || modifierKeys.has(press.key)) {
      return "passes";
    }
    // AltGr is Control and Alt together on Windows: with it, C is just a character.
    if (press.ctrlKey && !press.altKey && isC(press.key, press.code)) {
      return press.textSelected ? "passes" : "interrupts";
    }
    return "ends";
  }

  // The catalogue for the first of the reader's languages (BCP 47 tags, best first, as
  // navigator.languages gives them) that has one, by gettext's names: "pt-BR" is pt_BR, and
  // "de-AT" has German's, de; nothing where none has one, and the page stays English. A script
  // subtag ("zh-Hans-CN") does not change the catalogue.
  function catalogueFor(languages, catalogues) {
    for (const tag of languages) {
      const parts = String(tag).split("-");
      const language = parts[0].toLowerCase();
      const region = parts.slice(1).find((part) => /^([a-z]{2}|[0-9]{3})$/i.test(part));
      const names = region ? [`${language}_${region.toUpperCase()}`, language] : [language];
      const name = names.find((candidate) => Object.hasOwn(catalogues, candidate));
      if (name) {
        return name;
      }
    }
    return null;
  }

  if (typeof module === "object" && module.exports) {
    module.exports = { keyAction, catalogueFor };
    return;
  }

  // The page's words in the reader's language: translations.js, made from the catalogues
  // when the site is built, maps each language to its translations of the English words here.
  const catalogues = window.demoTranslations || {};
  const language = catalogueFor(navigator.languages || [navigator.language], catalogues);
  const catalogue = language ? catalogues[language] : {};
  document.documentElement.lang = language ? language.replace("_", "-") : "en";

  // A text in the page's language, with each {name} in it the value of that name.
  function translated(text, values = {}) {
    const own = Object.hasOwn(catalogue, text) ? catalogue[text] : text;
    return own.replace(/\{(\w+)\}/g, (whole, name) =>
      Object.hasOwn(values, name) ? String(values[name]) : whole,
    );
  }

  // The page: a console (#output, the log that a screen reader reads as it grows, and #keys,
  // the input that takes the keys and what input methods and pastes commit), a status line,
  // and a button that runs the program again. <html data-program> names the program, whose
  // script defines the function that starts it.
  const program = document.documentElement.dataset.program;
  const screen = document.getElementById("console");
  const output = document.getElementById("output");
  const keys = document.getElementById("keys");
  const status = document.getElementById("status");
  const again = document.getElementById("again");
  const touchHint = document.getElementById("touch-hint");
  // TRANSLATORS: each {name} is replaced as it stands: {program} by the program's name
  // (areademo), {status} by its exit status, {error} by what went wrong.
  output.setAttribute("aria-label", translated("What {program} writes", { program }));
  keys.setAttribute("aria-label", translated("Keys for {program}", { program }));
  touchHint.textContent = translated("A tap on the console goes on, as a key does.");
  again.textContent = translated("Run again");

  let endWait = null; // while the prompt waits: what ends the wait
  let held = false; // whether the last key to go down is one held down since before
  let runs = 0;

  function write(text) {
    output.append(text);
  }

  function selectedText() {
    return String(window.getSelection());
  }

  function finish(text) {
    screen.classList.remove("waiting");
    status.textContent = text;
    again.hidden = false;
  }

  function pauseHost(prompt) {
    write(translated(prompt));
    // What was typed while the program started is not for this wait.
    keys.value = "";
    screen.classList.add("waiting");
    return new Promise((resolve) => {
      endWait = resolve;
    });
  }

  function keyEnds() {
    const resolve = endWait;
    endWait = null;
    keys.value = "";
    screen.classList.remove("waiting");
    resolve();
  }

  // The program is not resumed: it ends where it waits, as a process that a signal ends.
  function interrupt() {
    endWait = null;
    write("^C\n");
    finish(translated("{program} was interrupted (Ctrl+C).", { program }));
  }

  function run() {
    // How many times the program has run on this page, for whoever watches it (the tests).
    runs += 1;
    screen.dataset.runs = String(runs);
    output.textContent = "";
    status.textContent = "";
    again.hidden = true;
    const start = window[program];
    const line = (text) => write(`${text}\n`);
    Promise.resolve()
      .then(() => {
        // The program's script defines it: without it, that script is missing or did not load.
        if (typeof start !== "function") {
          throw new Error(`${program}.js did not load`);
        }
        return start({ print: line, printErr: line, pauseHost });
      })
      .then((instance) => instance.ccall("main", "number", [], [], { async: true }))
      .then((code) => finish(translated("{program} ended with status {status}.", { program, status: code })))
      .catch((error) => finish(translated("{program} could not run: {error}", { program, error })));
  }

  document.addEventListener("keydown", (event) => {
    held = event.repeat;
    if (!endWait) {
      return;
    }
    const action = keyAction({
      key: event.key,
      code: event.code,
      ctrlKey: event.ctrlKey,
      altKey: event.altKey,
      metaKey: event.metaKey,
      repeat: event.repeat,
      isComposing: event.isComposing || event.keyCode === 229,
      textSelected: selectedText() !== "",
    });
    if (action === "passes") {
      return;
    }
    event.preventDefault();
    if (action === "ends") {
      keyEnds();
    } else {
      interrupt();
    }
  });

  document.addEventListener("keyup", () => {
    held = false;
  });

  // An input method's character, once committed, ends the wait; so does what arrives without
  // a key of its own (a paste, a phone's keyboard), once, whatever its length; but not what a
  // key held down since before the prompt types.
  keys.addEventListener("compositionend", (event) => {
    if (endWait && event.data !== "") {
      keyEnds();
    }
  });
  keys.addEventListener("input", (event) => {
    if (endWait && !event.isComposing && !held) {
      keyEnds();
    }
    if (!event.isComposing) {
      keys.value = "";
    }
  });
  document.addEventListener("paste", (event) => {
    if (endWait) {
      event.preventDefault();
      keyEnds();
    }
  });

  // A tap goes on, for a touch screen without a keyboard; a click only brings the keys back to
  // the console, and leaves what it selected selected.
  screen.addEventListener("pointerup", (event) => {
    if (selectedText() !== "") {
      return;
    }
    if (event.pointerType === "mouse") {
      keys.focus();
    } else if (endWait) {
      keyEnds();
    }
  });

  again.addEventListener("click", () => {
    keys.focus();
    run();
  });

  document.addEventListener("DOMContentLoaded", () => {
    keys.focus();
    run();
  });
})();
