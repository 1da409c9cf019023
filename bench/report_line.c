/* The floor for the start-up benchmark: a static C program that only writes the report line,
   REPORT_LINE, which the build gives as the program measured declares it. */
#include <unistd.h>

int main(void)
{
    static const char line[] = REPORT_LINE "\n";
    return write(STDOUT_FILENO, line, sizeof line - 1) == (ssize_t)(sizeof line - 1) ? 0 : 1;
}
