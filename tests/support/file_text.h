#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// A file's whole text as bytes, and its lines without their line ends; empty for a file that
// cannot be read.
inline std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::vector<std::string> Lines(const std::string& file) {
    std::istringstream in(Read(file));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
