#pragma once

#include <iostream>
#include <streambuf>
#include <string>

// Takes over std::cout while it lives and records what is written to it, with a
// flush_mark wherever the stream was flushed, so that tests see the flush as well as the text.
class StdoutCapture {
public:
    static constexpr const char* flush_mark = "<flush>";

    StdoutCapture() : previous(std::cout.rdbuf(&recorder)) {}
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;
    StdoutCapture(StdoutCapture&&) = delete;
    StdoutCapture& operator=(StdoutCapture&&) = delete;
    ~StdoutCapture() { std::cout.rdbuf(previous); }

    // Everything written since the last call.
    std::string take() { return recorder.take(); }

    // What one line written with std::endl looks like here: the text, a newline, a flush.
    static std::string line(const std::string& text) { return text + "\n" + flush_mark; }

private:
    class Recorder final : public std::streambuf {
    public:
        std::string take()
        {
            std::string taken;
            taken.swap(log);
            return taken;
        }

    protected:
        int_type overflow(int_type ch) override
        {
            if (!traits_type::eq_int_type(ch, traits_type::eof())) {
                log += traits_type::to_char_type(ch);
            }
            return traits_type::not_eof(ch);
        }

        std::streamsize xsputn(const char* text, std::streamsize count) override
        {
            log.append(text, static_cast<std::size_t>(count));
            return count;
        }

        int sync() override
        {
            log += flush_mark;
            return 0;
        }

    private:
        std::string log;
    };

    Recorder recorder;
    std::streambuf* previous;
};
