// Heap allocations counted at the malloc level: every malloc, calloc, realloc and
// aligned allocation of the process (C++ new, C libraries, SDL, SQLite alike), by
// replacing the C allocator's entry points and forwarding to glibc's own.
#pragma once

namespace bench_support {

long heapAllocations();  // calls since the program started, all threads

}  // namespace bench_support
