#pragma once

// The host-specific steps around a program's report. Each program calls
// ignore_broken_pipe() first and pause() last.
namespace host {

// Makes a write to a pipe whose reader has gone fail like any other failed write,
// instead of ending the process with a signal.
void ignore_broken_pipe();

// The console's "pause": waits for a key press when a person is at the terminal,
// and returns at once when nobody is (standard input redirected, or a background job).
void pause();

} // namespace host
