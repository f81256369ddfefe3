#include <cstdio>

int main() {
    std::puts("haulway");
    return 0;
}
