#pragma once
#include <chrono>
#include <string>
#include <vector>

namespace fdx::sim {

struct Reply {
    struct Piece {
        std::string bytes;
        std::chrono::microseconds delay{0}; // the line stays quiet this long before the piece
    };
    std::vector<Piece> pieces; // sent one after the other
    bool report = false;       // a report, cut short by the next command
    bool hangUp = false;       // drop the line once everything before has gone out
    std::string note;          // what the log should say about this answer
};

// One line of text and its CR LF.
inline Reply replyLine(std::string text) {
    Reply reply;
    reply.pieces.push_back({std::move(text) + "\r\n"});
    return reply;
}

} // namespace fdx::sim
