// What the Node.js tables share: each row checked by the function given, a line printed for
// each, and the process's exit status 1 when one failed.
"use strict";

function checkRows(rows, check) {
  let failed = 0;
  for (const row of rows) {
    const [name] = row;
    try {
      console.log(`ok - ${name}: ${check(row)}`);
    } catch (error) {
      failed += 1;
      console.log(`not ok - ${name}: ${error.message}`);
    }
  }
  console.log(`${rows.length - failed} of ${rows.length} rows passed`);
  process.exitCode = failed === 0 ? 0 : 1;
}

module.exports = { checkRows };
