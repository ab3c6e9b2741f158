#pragma once
// What the panel sends, cut at CR and recognised. The generator listens on address 05.

#include <string>
#include <string_view>
#include <vector>

namespace gensim {

enum class FrameKind {
    query,          // '%' "05" letter
    version_query,  // '%' '@' "05" "SR"
    set,            // '#' "05" letter and a five-character value
    action,         // '@' "05" start | stop | wr
    other_address,  // well formed, but for another device
    unknown,        // bytes that form no frame
};

struct Frame {
    FrameKind kind = FrameKind::unknown;
    std::string bytes;  // as received, CR included
    char letter = 0;    // query and set frames
    int value = 0;      // set frames
    std::string word;   // action frames
};

// Recognises one frame; line holds its bytes up to and including the CR.
Frame parse_frame(std::string_view line);

// Collects bytes into frames. Bytes before a CR that form no frame come out as one unknown
// frame; a run too long to be a frame is cut short and skipped up to the next CR.
class FrameReader {
  public:
    std::vector<Frame> feed(std::string_view bytes);

  private:
    static constexpr size_t longest = 64;
    std::string pending_;
    bool skipping_ = false;
};

}  // namespace gensim
