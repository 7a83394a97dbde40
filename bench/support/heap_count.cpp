#include "support/heap_count.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer owns malloc; nothing is counted in such a build.
namespace bench_support {
long heapAllocations() {
    return 0;
}
}  // namespace bench_support
#else

// glibc's allocator under its own names; the definitions below take the public ones.
extern "C" {
void* __libc_malloc(std::size_t n);
void* __libc_calloc(std::size_t count, std::size_t n);
void* __libc_realloc(void* p, std::size_t n);
void* __libc_memalign(std::size_t alignment, std::size_t n);
void __libc_free(void* p);
}

namespace {
std::atomic<long> g_allocations{0};

void counted() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

namespace bench_support {
long heapAllocations() {
    return g_allocations.load(std::memory_order_relaxed);
}
}  // namespace bench_support

extern "C" {

void* malloc(std::size_t n) {
    counted();
    return __libc_malloc(n);
}

void* calloc(std::size_t count, std::size_t n) {
    counted();
    return __libc_calloc(count, n);
}

void* realloc(void* p, std::size_t n) {
    counted();
    return __libc_realloc(p, n);
}

void free(void* p) {
    __libc_free(p);
}

void* memalign(std::size_t alignment, std::size_t n) {
    counted();
    return __libc_memalign(alignment, n);
}

void* aligned_alloc(std::size_t alignment, std::size_t n) {
    counted();
    return __libc_memalign(alignment, n);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t n) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    counted();
    void* p = __libc_memalign(alignment, n);
    if (!p && n) return ENOMEM;
    *out = p;
    return 0;
}

}  // extern "C"

#endif  // __SANITIZE_ADDRESS__
