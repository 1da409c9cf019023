/* The floor for the start-up benchmark: a static C program that only writes the report line. */
#include <unistd.h>

int main(void)
{
    static const char line[] = "Window B, area = 7200\n";
    return write(STDOUT_FILENO, line, sizeof line - 1) == (ssize_t)(sizeof line - 1) ? 0 : 1;
}
