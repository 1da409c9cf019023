// In a web page there is no command interpreter and no terminal: the page is the console, and
// its script (web/console.js) does the Windows console's "pause". The program hands it the
// prompt and sleeps until the page says the wait is over (how it sleeps: CMakeLists.txt beside this
// file).

#include "platform/console.h"
#include "platform/pause_prompt.h"

#include <emscripten.h>

#include <iostream>

namespace {

// The page's own function, in JavaScript: it shows the prompt and resolves at the key.
EM_ASYNC_JS(void, wait_in_page, (const char* prompt),
            { await Module.pauseHost(UTF8ToString(prompt)); });

} // namespace

namespace host {

// A page has no pipes.
void ignore_broken_pipe()
{
}

void pause()
{
    wait_in_page(pause_prompt);
    std::cout << std::endl;
}

} // namespace host
