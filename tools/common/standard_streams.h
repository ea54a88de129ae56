// The three standard streams made sure of before a tool opens anything:
// one started with, say, standard error closed would otherwise find its
// own output file given descriptor 2, and the first message it prints
// would be written into that file.
#pragma once

namespace tools {

// Opens each of standard input, output and error that is closed onto the
// null device, so that later files get descriptors above 2. Call first
// thing in main. Ends the program with status 1 in the unlikely case that
// the null device cannot be opened, since no message can be shown then.
void OpenStandardStreams();

}  // namespace tools
