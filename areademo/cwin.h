#pragma once

#include <iostream>
#include <limits>

// A window, described by a one-character identifier and two dimensions, that reports its
// area on standard output.
class CWin {
public:
    // Stores the three values exactly as given, zero and negative dimensions included.
    void set_data(char new_id, int new_width, int new_height)
    {
        id = new_id;
        width = new_width;
        height = new_height;
    }

    // Width times height. A product beyond the range of int wraps as 32-bit two's complement
    // arithmetic does, so that no pair of dimensions has undefined behaviour.
    [[nodiscard]] int area() const
    {
        return static_cast<int>(static_cast<unsigned>(width) * static_cast<unsigned>(height));
    }

    // Writes "Window <id>, area = <area>" and ends the line with a flush, so that the line
    // is out before the program hands over to the host.
    void show_area() const { std::cout << "Window " << id << ", area = " << area() << std::endl; }

private:
    static_assert(std::numeric_limits<int>::digits == 31, "the dimensions are 32-bit integers");

    // Zero until the first set_data, so that no call ever reads an indeterminate value.
    char id = '\0';
    int width = 0;
    int height = 0;
};
