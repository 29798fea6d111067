#pragma once
// The few POSIX calls that the shared test helpers (tests/konsole/Rohr.h) use, on Windows, where
// the C runtime offers them under other names. Included ahead of every source of the Windows
// builds of those tests.
#include <fcntl.h>
#include <io.h>
#include <unistd.h>

#include <csignal>

// An anonymous pipe with a buffer of 64 KiB, carrying bytes unchanged.
inline int pipe(int fds[2]) { return _pipe(fds, 1 << 16, _O_BINARY); }

// Windows has no SIGPIPE: writing to a pipe whose reader has gone fails with an error instead.
// The helpers only ignore the signal, so ignoring SIGTERM in its place keeps them as they are.
#ifndef SIGPIPE
#define SIGPIPE SIGTERM
#endif
