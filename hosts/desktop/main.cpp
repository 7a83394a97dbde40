// Placeholder host: replaced by the real `bubble` host (window, --offscreen, --headless).
#include <cstdio>
int main() {
    std::puts("bubble: the host is not built yet");
    return 0;
}
