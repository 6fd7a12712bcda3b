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
    std::size_t rawBlock = 0;  // the welder then takes this many bytes as they come, not as frames
    std::string note;          // what the log should say about this answer
};

// One line of text and its CR LF.
inline Reply replyLine(std::string text) {
    Reply reply;
    reply.pieces.push_back({std::move(text) + "\r\n"});
    return reply;
}

// The same line as a slow welder sends it: in three pieces with short quiet gaps between them.
inline Reply replyLineInPieces(const std::string& text) {
    using namespace std::chrono_literals;
    const std::string line = text + "\r\n";
    const std::size_t third = line.size() / 3;
    Reply reply;
    reply.pieces.push_back({line.substr(0, third)});
    reply.pieces.push_back({line.substr(third, third), 40ms});
    reply.pieces.push_back({line.substr(2 * third), 60ms});
    return reply;
}

} // namespace fdx::sim
