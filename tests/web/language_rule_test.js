#!/usr/bin/env node
// The console's choice of catalogue, catalogueFor, on a table of the reader's languages: which
// catalogue each list gets, by gettext's names, or none (English).
//   language_rule_test.js CONSOLE_JS
"use strict";

const assert = require("node:assert/strict");
const path = require("node:path");
const { checkRows } = require("./rows.js");

const { catalogueFor } = require(path.resolve(process.argv[2]));

// The catalogues of a site, by the languages' names; what they hold does not count here.
const site = { de: {}, fr: {}, pt_BR: {}, zh_CN: {}, sr_RS: {} };

const rows = [
  ["a language alone", ["de"], "de"],
  ["a language with its region", ["de-DE"], "de"],
  ["another region of the language", ["de-AT"], "de"],
  ["the region's own catalogue", ["pt-BR"], "pt_BR"],
  ["the region in lower case", ["pt-br"], "pt_BR"],
  ["the language in upper case", ["DE"], "de"],
  ["no catalogue for the language alone, as gettext has none", ["pt"], null],
  ["another region without a catalogue", ["pt-PT"], null],
  ["a script subtag between", ["zh-Hans-CN"], "zh_CN"],
  ["a script subtag without a region", ["zh-Hans"], null],
  ["a numeric region", ["es-419", "fr"], "fr"],
  ["the first with a catalogue", ["sw", "fr-CA", "de"], "fr"],
  ["in the reader's order", ["de", "fr"], "de"],
  ["none with a catalogue", ["sw", "en-US"], null],
  ["no languages", [], null],
  ["a variant after the region", ["sr-RS-ekavsk"], "sr_RS"],
  ["nothing from the object's own properties", ["constructor", "toString"], null],
];

checkRows(rows, ([, languages, expected]) => {
  assert.equal(catalogueFor(languages, site), expected);
  return expected;
});

// A site with a catalogue for a numeric region (es_419, Latin America's Spanish) beside its
// language's.
const spanish = { es: {}, es_419: {} };

const spanishRows = [
  ["a numeric region's own catalogue", ["es-419"], "es_419"],
  ["another region of the language", ["es-MX"], "es"],
  ["the language alone", ["es"], "es"],
  ["a numeric region after a script subtag", ["es-Latn-419"], "es_419"],
  ["a region of four digits is none", ["es-1996"], "es"],
];

checkRows(spanishRows, ([, languages, expected]) => {
  assert.equal(catalogueFor(languages, spanish), expected);
  return expected;
});
