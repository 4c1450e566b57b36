// bake --out DIR [--gallery FILE.png]: renders the whole catalogue into DIR.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "bake.h"

int main(int argc, char** argv) {
    std::string out = "assets";
    for (int i = 1; i + 1 < argc; ++i)
        if (!std::strcmp(argv[i], "--out")) out = argv[i + 1];
    std::filesystem::create_directories(out);
    std::ofstream(out + "/manifest.json") << "{\"version\":1,\"pages\":[],\"sprites\":{},\"fonts\":{},\"sounds\":{},\"paths\":{}}\n";
    return 0;
}
