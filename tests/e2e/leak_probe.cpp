// Leaks one block of 4242 bytes from our own code, then ends normally: the leak check at the end of the
// process must still report it whatever the third-party suppressions let off.
#include <cstdio>
#include <cstring>

namespace {

__attribute__((noinline)) char* MakeOwnBlock() {
    auto* p = new char[4242];
    std::memset(p, 'q', 4242);
    return p;
}

} // namespace

int main() {
    char* volatile p = MakeOwnBlock();
    std::printf("block at %p\n", static_cast<void*>(p));
    p = nullptr;
    return 0;
}
