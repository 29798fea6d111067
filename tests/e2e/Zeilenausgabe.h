#pragma once

// How the test programs answer on standard output: one line at a time, whole, from any thread.

#include <iostream>
#include <mutex>
#include <string>

// Written from a worker while the process may already be ending, so it is never destroyed.
inline std::mutex& ausgabeSperre() {
    static auto* sperre = new std::mutex;
    return *sperre;
}

inline void ausgeben(const std::string& text) {
    std::lock_guard<std::mutex> halten(ausgabeSperre());
    std::cout << text << '\n' << std::flush;
}
