// A deliberate data race in our own code: the thread-sanitizer run expects this program's report, so the text
// stack's suppressions cannot quietly swallow every race.
#include <thread>

namespace {
int shared = 0;

__attribute__((noinline)) void bump() {
    ++shared;
}
} // namespace

int main() {
    std::thread other(bump);
    bump();
    other.join();
    return shared == 2 ? 0 : 1;
}
