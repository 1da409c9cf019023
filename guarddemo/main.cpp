/*
 * Reports the area of a 50 by 40 window, 2000, then pauses.
 */
#include "cwin.h"
#include "platform/console.h"

int main()
{
    host::ignore_broken_pipe();

    CWin win;
    win.set_data('A', 50, 40);
    win.show_area();

    host::pause();
    return 0;
}
