#pragma once
// The process under measurement: the real game, or an empty window opened the same way, taking one
// command a line on standard input and answering each with one line, as the test driver does. The
// game takes every driver command; both take the measuring commands below.
//
//   firstframe     the steady-clock time (ns) at which the first frame was fully drawn, and the
//                  resident memory (KiB) then
//   rss            the resident memory now, in KiB
//   record         starts timing every frame; "report" ends it and answers frames, then the 50th
//                  and 99th percentile and the maximum of logic plus draw submission, then of the
//                  whole frame, in ms
//   build          the last scene change in ms: the step that built the scene, the step that
//                  entered it and its first frame
//   still SECONDS  runs the real frame loop for that long and answers the share of one core it
//                  used, in percent, the frames it drew and the steps it ran; the process quits
//                  after it
//   animated SECONDS
//                  the same, on a screen that moves, and the commands go on after it
//   floor SECONDS  (the empty window) the same with one opaque full-screen picture drawn again
//                  every frame: the least an animated screen can cost

#include <string>

namespace bench {

// Runs the game on `dataDirectory` against the services at `serverAddress`; the exit code.
int runBenchedGame(const std::string& dataDirectory, const std::string& serverAddress);

// Runs an empty window; the exit code.
int runEmptyWindow();

} // namespace bench
