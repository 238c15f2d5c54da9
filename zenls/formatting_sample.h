// A small correct program in loose layout and mixed case, for the tests that compare
// formatting with the reformatted file zentar writes (the protocol tests and Neovim's).
#pragma once

namespace zentar::zenls::testing_client {

inline constexpr const char* kLooselyWrittenProgram =
    "CONSTANT max, 3f ;limit\n"
    "namereg s0,count\n"
    "start: load count,00\n"
    "loop: add count, 01  ; step\n"
    "compare count,max\n"
    "jump nz,loop\n"
    "; end\n"
    "jump start\n";

}  // namespace zentar::zenls::testing_client
