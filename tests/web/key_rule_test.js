#!/usr/bin/env node
// The console's key rule, keyAction, on a table of key presses: what each does to the wait.
//   key_rule_test.js CONSOLE_JS
"use strict";

const assert = require("node:assert/strict");
const path = require("node:path");
const { checkRows } = require("./rows.js");

const { keyAction } = require(path.resolve(process.argv[2]));

// A press of a key with nothing else held, as KeyboardEvent gives it, but what the row says.
function press(key, code, more = {}) {
  return {
    key,
    code,
    ctrlKey: false,
    altKey: false,
    metaKey: false,
    repeat: false,
    isComposing: false,
    textSelected: false,
    ...more,
  };
}

const rows = [
  ["a letter", press("a", "KeyA"), "ends"],
  ["a capital letter", press("A", "KeyA", { shiftKey: true }), "ends"],
  ["a character of a layout (é)", press("é", "Digit2"), "ends"],
  ["Enter", press("Enter", "Enter"), "ends"],
  ["an arrow", press("ArrowUp", "ArrowUp"), "ends"],
  ["a function key", press("F1", "F1"), "ends"],
  ["Escape", press("Escape", "Escape"), "ends"],
  ["Alt with a key", press("x", "KeyX", { altKey: true }), "ends"],
  ["Ctrl with another letter", press("v", "KeyV", { ctrlKey: true }), "ends"],
  ["a key Chromium cannot name", press("Unidentified", ""), "ends"],
  ...["Shift", "Control", "Alt", "AltGraph", "Meta", "CapsLock", "NumLock", "ScrollLock", "Fn", "OS"].map(
    (key) => [`${key} alone`, press(key, `${key}Left`), "passes"],
  ),
  ["a repeat of a held key", press("a", "KeyA", { repeat: true }), "passes"],
  ["a key while an input method composes", press("n", "KeyN", { isComposing: true }), "passes"],
  ["an input method's Process key", press("Process", "KeyN"), "passes"],
  ["a dead key", press("Dead", "Quote"), "passes"],
  ["Meta with a letter (Command+C)", press("c", "KeyC", { metaKey: true }), "passes"],
  ["Ctrl+C", press("c", "KeyC", { ctrlKey: true }), "interrupts"],
  ["Ctrl+Shift+C", press("C", "KeyC", { ctrlKey: true }), "interrupts"],
  ["Ctrl+C with text selected", press("c", "KeyC", { ctrlKey: true, textSelected: true }), "passes"],
  ["Ctrl+C on a Cyrillic layout (с at KeyC)", press("с", "KeyC", { ctrlKey: true }), "interrupts"],
  ["Ctrl+C on Dvorak (c at KeyI)", press("c", "KeyI", { ctrlKey: true }), "interrupts"],
  ["Ctrl with the key at KeyC on Dvorak (j)", press("j", "KeyC", { ctrlKey: true }), "ends"],
  ["AltGr+C (Ctrl and Alt) on a Polish layout", press("ć", "KeyC", { ctrlKey: true, altKey: true }), "ends"],
  ["Ctrl+Alt+C", press("c", "KeyC", { ctrlKey: true, altKey: true }), "ends"],
];

checkRows(rows, ([, given, expected]) => {
  assert.equal(keyAction(given), expected);
  return expected;
});
