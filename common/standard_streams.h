// Descriptors 0, 1 and 2 open before anything else is: a program started with one of
// them closed would otherwise get its first file there, and console text would land in it.
#pragma once

namespace zentar {

// Opens /dev/null on each of the three that is closed.
void OpenStandardStreams();

// A console that closes (`zentar prog | head -3`) must not end the run part-way: writes
// to it fail quietly from then on and the run goes on to write its files. A program the
// run starts gets the usual SIGPIPE back.
void KeepRunningWhenConsoleCloses();

}  // namespace zentar
