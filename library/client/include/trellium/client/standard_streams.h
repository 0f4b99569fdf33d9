// Standard input, output and error are descriptors 0, 1 and 2. A program started with one of them
// closed would give that number to the next file it opens (the library it loads, the days-off
// table), and a read of standard input or a write of an answer would then reach that file. Every
// program therefore fills the closed ones before it does anything else.
#pragma once

namespace trellium {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, the wrong way round for its
// use (standard input for writing, the other two for reading): the number is taken, and a read or
// write of the stream still fails, with EBADF, as on the closed descriptor.
void fillClosedStandardStreams();

}  // namespace trellium
