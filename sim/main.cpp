#include <cstdio>

int main()
{
    std::puts("appshell: the simulator is being built");
    return 0;
}
